/*
 * Runs the data screen's WRITE through safeWrite with the verify and backup retention settings,
 * and reduces its result to what the screen needs: an outcome and the path of a saved backup. The
 * question about a failed backup and the messages for a failed link check or a stopped backup are
 * shown here, so the caller reports only the WRITE itself and then calls tellBackup.
 */
#include "gui/datahandling/screenwrite.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/messageservice.h"
#include "core/app/settings.h"
#include "core/app/texttable.h"
#include "core/datahandling/safewrite.h"
#include "core/datahandling/safewritetexts.h"
#include "core/unit/unitproblem.h"
#include "gui/app/unitmessages.h"

#include <QDir>

namespace tavrel {

ScreenWriteResult screenWrite(AppContext &ctx, PageTransfer &transfer, RunHost &host,
                              TransferScope scope, const CellEntry &entry)
{
    SafeWriteOptions options;
    options.verify = ctx.settings().verifyWrites();
    options.retention = ctx.settings().backupRetention();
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
    // A stop with nothing written is told here; when pages were written the outcome is passed on
    // for the caller to report.
    if (!result.written && result.outcome == CommandOutcome::Stopped) {
        ctx.messages().message(text(ctx.selection.Language, SafeWriteTexts, TxtBackupStopped),
                               programTitle(), MsgIcon::Exclamation);
    }
    ScreenWriteResult shown;
    // Nothing written comes back as LinkFailed, which the caller treats as already told.
    shown.outcome = result.written ? result.outcome : CommandOutcome::LinkFailed;
    // A backup that was attempted but did not end as Done leaves the path empty, and tellBackup
    // then says nothing.
    if (result.backup && result.backup->outcome == CommandOutcome::Done)
        shown.backupPath = result.backup->path;
    return shown;
}

void tellBackup(AppContext &ctx, const QString &backupPath)
{
    if (backupPath.isEmpty())
        return;
    ctx.messages().message(text(ctx.selection.Language, SafeWriteTexts, TxtBackupSavedIn)
                               + QLatin1Char('\n') + QDir::toNativeSeparators(backupPath),
                           programTitle(), MsgIcon::Information);
}

} // namespace tavrel
