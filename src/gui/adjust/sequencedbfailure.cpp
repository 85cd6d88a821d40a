/*
 * Chooses how a sequence database failure is told, by its error kind.
 */
#include "gui/adjust/sequencedbfailure.h"

#include "core/app/messageservice.h"
#include "gui/app/failuremessage.h"

namespace tavrel {

void showSequenceDbFailure(MessageService &messages, const QString &what, const Error &why)
{
    // Refused shows why.text alone under "With Window"; what is then unused.
    if (why.is(ErrorKind::Refused))
        messages.message(why.text, QStringLiteral("With Window"), MsgIcon::Critical);
    else
        showFailure(messages, what, why);
}

} // namespace tavrel
