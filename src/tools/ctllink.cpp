#include "ctllink.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/unit/checklink.h"

namespace tavrel::ctl {

void tellLinkFailure(AppContext &context, const Error &failure)
{
    // A screen says nothing of a setting file it read before it opened; a command says why
    // it stopped.
    const QString text = failure.is(ErrorKind::Link) ? linkFailureText(failure) : failure.text;
    if (!text.isEmpty())
        context.messages().message(text, programTitle(), MsgIcon::Critical);
}

bool linkChecked(AppContext &context)
{
    const Result<void> linked = CheckLink(context.camcorder());
    if (!linked)
        tellLinkFailure(context, linked.error());
    return linked.ok();
}

} // namespace tavrel::ctl
