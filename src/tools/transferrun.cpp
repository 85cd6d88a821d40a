#include "transferrun.h"

#include "ctlexit.h"
#include "ctlsession.h"

#include "core/transfer/transfermessage.h"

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
} // namespace

int runTransfer(CtlSession &session, bool writing, TransferScope scope, const CellEntry &entry,
                bool byteFallback)
{
    PageTransfer transfer(session.context(), session.store(), session.tabs(), session.host());
    transfer.setByteFallback(byteFallback);
    const CommandOutcome outcome = writing ? transfer.writeCommand(scope, entry)
                                           : transfer.readCommand(scope, entry);
    const TransferMessage m =
        transferMessage(writing, outcome, transfer.lastReport(), session.context().unit());
    if (m.show)
        session.context().messages().message(m.text, m.title, m.icon);
    return transferExit(outcome);
}

} // namespace tavrel::ctl
