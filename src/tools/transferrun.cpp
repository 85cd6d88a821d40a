#include "transferrun.h"

#include "ctlexit.h"
#include "ctllink.h"
#include "ctlsession.h"
#include "stopsignal.h"

#include "core/transfer/transfermessage.h"
#include "core/unit/unitproblem.h"

namespace tavrel::ctl {

namespace {
int transferExit(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::Done:
        return ExitOk;
    case CommandOutcome::LinkFailed:
        return ExitLink;
    case CommandOutcome::Stopped:
        return ExitStopped;
    case CommandOutcome::Failed:
        break;
    }
    return ExitTransfer;
}

/// Prints the message the data screen would show for the command's end; its exit status.
int finish(CtlSession &session, bool writing, CommandOutcome outcome,
           const PageTransfer &transfer)
{
    if (outcome == CommandOutcome::LinkFailed)
        tellLinkFailure(session.context(), transfer.linkFailure());
    const TransferMessage m =
        transferMessage(writing, outcome, transfer.lastReport(), session.context().unit());
    if (m.show)
        session.context().messages().message(m.text, m.title, m.icon);
    // One page is sent or read whole: a stop that came meanwhile is seen only at its end.
    // It still ends the command as stopped, so a script never takes it for a run let be.
    if (outcome == CommandOutcome::Done && stopSignalled())
        return fail(ExitStopped, QStringLiteral("stopped: the stop came while the command "
                                                "could not be cut short, so it ran to its "
                                                "end"));
    return transferExit(outcome);
}
} // namespace

int runTransfer(CtlSession &session, bool writing, TransferScope scope, const CellEntry &entry,
                bool byteFallback)
{
    PageTransfer transfer(session.context().camcorder(), session.store(), session.tabs(),
                          session.host());
    transfer.setByteFallback(byteFallback);
    const CommandOutcome outcome = writing ? transfer.writeCommand(scope, entry)
                                           : transfer.readCommand(scope, entry);
    return finish(session, writing, outcome, transfer);
}

int runWrite(CtlSession &session, TransferScope scope, const CellEntry &entry,
             const SafeWriteOptions &options)
{
    PageTransfer transfer(session.context().camcorder(), session.store(), session.tabs(),
                          session.host());
    // Without a backup nothing is written: a terminal cannot stand in for the technician
    // who decides to go on without one.
    const SafeWriteResult result =
        safeWrite(transfer, session.host(), scope, entry, options, nullptr);
    if (result.backup && result.backup->outcome == CommandOutcome::Done) {
        fail(ExitOk, QStringLiteral("the camcorder's data before the write is in %1")
                         .arg(result.backup->path));
    }
    if (result.written)
        return finish(session, true, result.outcome, transfer);
    if (result.outcome == CommandOutcome::LinkFailed) {
        tellLinkFailure(session.context(), result.linkFailure);
        return ExitLink;
    }
    if (result.outcome == CommandOutcome::Stopped)
        return fail(ExitStopped, QStringLiteral("nothing was written: stopped while the "
                                                "camcorder's data was being saved to the "
                                                "Backup folder"));
    // The unit's own reason (an image it cannot keep, say) says what to repair.
    const QString reason = withUnitProblem(result.backup ? result.backup->reason : QString(),
                                           session.context().unit());
    return fail(ExitTransfer,
                QStringLiteral("nothing was written: the camcorder's data could not be saved "
                               "to the Backup folder first (--no-backup writes without it)%1")
                    .arg(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
}

} // namespace tavrel::ctl
