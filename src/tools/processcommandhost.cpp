/*
 * Adapts the callbacks of a process run to tavrelctl. Anything it does not override goes on to the
 * command's run host through DelegatingRunHost. It adds a stop on a time limit, status lines on
 * standard error, and answers to the operator from the terminal or from a preset. stepStarted
 * keeps the step's action, so that later timeLeft lines can name it.
 */
#include "processcommandhost.h"

#include "stderrline.h"
#include "terminalanswer.h"

#include "core/process/processstep.h"

#include <unistd.h>

namespace tavrel {

ProcessCommandHost::ProcessCommandHost(RunHost &base, bool quiet,
                                       std::optional<OperatorReply> presetReply,
                                       qint64 timeLimitMs)
    : DelegatingRunHost(base), m_quiet(quiet), m_presetReply(presetReply),
      m_timeLimit(base.clock(), timeLimitMs)
{
}

bool ProcessCommandHost::stopRequested() const
{
    // The run stops when the base host asks for it, which is Ctrl-C, or when the limit passed.
    return base().stopRequested() || timedOut();
}

void ProcessCommandHost::stepStarted(int, int, const ProcessStep &step)
{
    m_action = step.Action;
    // The status line names every step; one passed over is said so, as the screen shows it.
    if (!m_quiet && step.Run != QLatin1String("Yes"))
        ctl::printLine(QStringLiteral("  passed over: its Run is \"%1\"").arg(step.Run));
}

void ProcessCommandHost::timeLeft(int, const QString &shown)
{
    if (!m_quiet)
        ctl::printLine(QStringLiteral("  %1: %2 left").arg(m_action, shown));
}

OperatorReply ProcessCommandHost::askOperator(const QString &text)
{
    // A terminal is asked first, so --input-key is used only when standard input is not a
    // terminal.
    if (::isatty(STDIN_FILENO)) {
        // End of input closes the box without its OK: the run stops, as for Escape.
        const auto stopped = [this] { return stopRequested(); };
        // Answer 0 is "ok"; any other result, end of input included, stops the run. The stopped
        // callback lets a Ctrl-C or a timeout end the wait.
        return ctl::askOnTerminal(text, {"ok", "stop"}, stopped) == 0 ? OperatorReply::Ok
                                                                         : OperatorReply::Stop;
    }
    if (m_presetReply)
        return *m_presetReply;
    ctl::printLine(QStringLiteral("%1: no answer (give --input-key ok or stop); the run stops")
                       .arg(text));
    return OperatorReply::Stop;
}

void ProcessCommandHost::tell(const QString &text, const QString &title, MsgIcon)
{
    // A title, when there is one, is prefixed as "Title: text".
    const QString from = title.isEmpty() ? QString() : title + QStringLiteral(": ");
    ctl::printLine(from + text);
}

} // namespace tavrel
