#include "gui/datahandling/screenwrite.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/messageservice.h"
#include "core/app/settings.h"
#include "core/datahandling/safewrite.h"
#include "core/unit/unitproblem.h"
#include "gui/app/unitmessages.h"

namespace tavrel {

CommandOutcome screenWrite(AppContext &ctx, PageTransfer &transfer, RunHost &host,
                           TransferScope scope, const CellEntry &entry)
{
    SafeWriteOptions options;
    options.verify = ctx.settings().verifyWrites();
    const SafeWriteResult result =
        safeWrite(transfer, host, scope, entry, options, [&ctx](BackupOutcome b) {
            // The unit's own reason (an image it cannot keep, say) says what to repair.
            b.reason = withUnitProblem(b.reason, ctx.unit());
            return ctx.messages().message(backupFailedQuestion(ctx.selection.Language, b),
                                          programTitle(), MsgIcon::Exclamation,
                                          MsgButtons::YesNo)
                   == MsgResult::Yes;
        });
    if (result.outcome == CommandOutcome::LinkFailed)
        showLinkFailure(ctx.messages(), result.linkFailure);
    return result.written ? result.outcome : CommandOutcome::LinkFailed;
}

} // namespace tavrel
