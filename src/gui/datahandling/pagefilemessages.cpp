/*
 * Shows the page data file messages built by PageFileMessage under the program title, with the
 * icon each message carries; the two public functions differ only in which message they build.
 */
#include "gui/datahandling/pagefilemessages.h"

#include "core/datahandling/pagefilemessage.h"

namespace tavrel {

namespace {
void show(MessageService &messages, const PageFileMessage &m)
{
    messages.message(m.text, programTitle(), m.icon);
}
} // namespace

void showPageFileProblem(MessageService &messages, int language, const Error &problem)
{
    show(messages, PageFileMessage::problem(language, problem));
}

void showPageFileNotSaved(MessageService &messages, int language, const Error &why)
{
    show(messages, PageFileMessage::notSaved(language, why));
}

} // namespace tavrel
