/*
 * Turns a ProcessResult into the ordered boxes and terminal lines that end a run: at most one
 * first box, with an unopened unit taking precedence over a stop in a hold, then always the end
 * box.
 */
#include "core/process/processmessage.h"

#include "core/app/failuretext.h"
#include "core/process/processresult.h"

namespace tavrel {

ProcessMessage processMessage(const ProcessResult &result, const QString &title)
{
    ProcessMessage m;
    if (result.unitNotOpened)
        m.boxes.append({QStringLiteral("電源をいれてください。"), programTitle(), MsgIcon::None});
    else if (result.stoppedInHold)
        m.boxes.append({QStringLiteral("        Stop"), programTitle(), MsgIcon::None});

    ProcessMessageBox end{QStringLiteral("     Execution End"), title, MsgIcon::None};
    QStringList why;
    if (result.end == ProcessEnd::Failed)
        why << result.reason;
    // Clean-up lines of a safe camcorder go only to terminal lines.
    const QStringList &cleanup = result.report.cleanup();
    // A camcorder that may be unsafe is told in the message itself, where nobody misses it.
    if (result.report.unsafe())
        why += cleanup;
    else
        m.terminalLines = cleanup;
    if (!why.isEmpty()) {
        end.text = failureText(end.text, why.join(u'\n'));
        end.icon = MsgIcon::Exclamation;
    }
    m.boxes.append(end);
    return m;
}

} // namespace tavrel
