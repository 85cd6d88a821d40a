/*
 * Answers every message-service request without a person. Each message, box or input prompt is
 * counted and printed as one standard-error line, and the choice returned is the one that leaves
 * things as they are. File and folder requests print nothing and return an empty path.
 */
#include "stderrmessageservice.h"

#include "stderrline.h"

namespace tavrel {

void StderrMessageService::print(const QString &title, const QString &text)
{
    // Every printed request counts, boxes and input prompts included, so count() tells how many
    // lines this service wrote.
    ++m_count;
    ctl::printLine((title.isEmpty() ? QString() : title + QStringLiteral(": ")) + text.trimmed());
}

MsgResult StderrMessageService::message(const QString &text, const QString &title, MsgIcon,
                                        MsgButtons buttons)
{
    print(title, text);
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        // YesNo has no cancel, so No is the answer that changes nothing.
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

int StderrMessageService::customBox(const CustomBox &box)
{
    print(box.title, box.text);
    // The box's own cancel button is returned, as if the person had cancelled it.
    return box.cancelButton;
}

std::optional<QString> StderrMessageService::inputBox(const QString &prompt, const QString &title,
                                                      const QString &)
{
    print(title, prompt);
    return std::nullopt;
}

QString StderrMessageService::openFileName(const FileRequest &)
{
    return {};
}

QString StderrMessageService::saveFileName(const FileRequest &)
{
    return {};
}

QString StderrMessageService::folderName(const QString &, const QString &)
{
    return {};
}

} // namespace tavrel
