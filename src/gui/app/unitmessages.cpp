/*
 * Turns interface unit, link and link-check failures into message boxes. Each function shows
 * nothing when its lookup gives no text or the failure is of another kind.
 */
#include "gui/app/unitmessages.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/unit/checklink.h"

namespace tavrel {

void ShowUnitError(MessageService &messages, int language, int code)
{
    const QString message = unitErrorText(language, code);
    if (!message.isEmpty())
        messages.message(message, programTitle(), MsgIcon::Critical, MsgButtons::Ok);
}

void ShowLinkError(MessageService &messages, int language, int code)
{
    const QString message = linkErrorText(language, code);
    if (!message.isEmpty())
        messages.message(message, programTitle(), linkErrorIcon(code), MsgButtons::Ok);
}

void showLinkFailure(MessageService &messages, const Error &failure)
{
    if (failure.is(ErrorKind::Link))
        messages.message(linkFailureText(failure), programTitle(), MsgIcon::Critical);
}

bool linkChecked(AppContext &ctx)
{
    // The result is true only when CheckLink succeeds; a failure that is not a link failure
    // returns false without a message.
    const Result<void> linked = CheckLink(ctx.camcorder());
    if (!linked)
        showLinkFailure(ctx.messages(), linked.error());
    return linked.ok();
}

} // namespace tavrel
