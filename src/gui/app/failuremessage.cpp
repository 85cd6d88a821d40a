/*
 * Shows a core failure as a single box whose text combines what failed with the error's text.
 */
#include "gui/app/failuremessage.h"

#include "core/app/failuretext.h"

namespace tavrel {

void showFailure(MessageService &messages, const QString &what, const Error &why,
                 MsgIcon icon, const QString &title)
{
    messages.message(failureText(what, why.text), title, icon, MsgButtons::Ok);
}

} // namespace tavrel
