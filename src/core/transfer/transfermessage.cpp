/*
 * Builds the message that closes a data-screen READ or WRITE from the command's outcome and
 * report, with the unit's own reason added for failures.
 */
#include "core/transfer/transfermessage.h"

#include "core/app/runreport.h"
#include "core/unit/unitproblem.h"

namespace tavrel {

TransferMessage transferMessage(bool writing, CommandOutcome outcome, const RunReport &report,
                                const InterfaceUnit &unit)
{
    TransferMessage m;
    m.title = writing ? QStringLiteral("Data Write") : QStringLiteral("Data Read");
    switch (outcome) {
    case CommandOutcome::LinkFailed:
        return m;
    case CommandOutcome::Done:
        // A good read shows nothing, so only a completed write is announced.
        if (writing) {
            m.show = true;
            m.text = QStringLiteral("Data Write Completed.");
            m.icon = MsgIcon::Information;
        }
        return m;
    case CommandOutcome::Failed:
    // A stopped command is shown as a failure, and the report's lines say where it stopped.
    case CommandOutcome::Stopped:
        break;
    }
    // The headline goes first, with one failure line per report entry beneath it.
    m.show = true;
    // The unit's own reason (an image it cannot keep, say) says what to repair.
    m.text = withUnitProblem((writing ? QStringLiteral("Data Write Failed.")
                                      : QStringLiteral("Data Read Failed."))
                                 + QLatin1Char('\n') + report.failures().join(QLatin1Char('\n')),
                             unit);
    m.icon = MsgIcon::Critical;
    return m;
}

} // namespace tavrel
