/*
 * Runs an adjustment sequence from the command line by forwarding to a base run host and adding a
 * time limit to its stop request. It prints step comments, retries and one countdown line per
 * second to standard error, all silenced by quiet, while tell always prints. InputKey questions go
 * to the terminal when standard input is one, else to the preset answer, else the run stops.
 */
#include "adjustcommandhost.h"

#include "stderrline.h"
#include "terminalanswer.h"

#include "core/adjust/sequencestep.h"
#include "core/app/clock.h"

#include <unistd.h>

namespace tavrel {

AdjustCommandHost::AdjustCommandHost(RunHost &base, bool quiet,
                                     std::optional<KeyAnswer> presetKey, qint64 timeLimitMs)
    : DelegatingRunHost(base), m_quiet(quiet), m_presetKey(presetKey),
      m_timeLimit(base.clock(), timeLimitMs)
{
}

bool AdjustCommandHost::timedOut() const
{
    return m_timeLimit.passed();
}

bool AdjustCommandHost::stopRequested() const
{
    return base().stopRequested() || timedOut();
}

void AdjustCommandHost::line(const QString &text) const
{
    ctl::printLine(text);
}

void AdjustCommandHost::stepStarted(int, int, const SequenceStep &step)
{
    // Resetting here lets the first whole second of this step's wait print even when it equals the
    // last second shown for the step before.
    m_lastSecondShown = -1;
    if (!m_quiet && !step.Comment.trimmed().isEmpty() && step.Action != u"InputKey")
        line(QStringLiteral("  ") + step.Comment.trimmed());
}

void AdjustCommandHost::attemptStarted(int attempt, int maxAttempts)
{
    if (!m_quiet && attempt > 1)
        line(QStringLiteral("  attempt %1 of %2").arg(attempt).arg(maxAttempts));
}

void AdjustCommandHost::waitLeft(int ms)
{
    // A countdown line per whole second, not per slice.
    const int second = ms / 1000;
    // For example, 2500 ms prints "waiting 2 s", a later 2100 ms (still second 2) prints nothing,
    // and anything under 1000 ms never prints.
    if (m_quiet || ms < 1000 || second == m_lastSecondShown)
        return;
    m_lastSecondShown = second;
    line(QStringLiteral("  waiting %1 s").arg(second));
}

void AdjustCommandHost::tell(const QString &text, const QString &title, MsgIcon)
{
    const QString from = title.isEmpty() ? QString() : title + QStringLiteral(": ");
    line(from + text);
}

KeyAnswer AdjustCommandHost::askKey(const QString &text)
{
    // askOnTerminal gives the index of the answer chosen, so 0 is ok and 1 is ng. Any other result
    // is Stop. The stopped callback lets Ctrl-C or the time limit end the wait.
    if (::isatty(STDIN_FILENO)) {
        // End of input closes the box: its cancel button is NG.
        const auto stopped = [this] { return stopRequested(); };
        switch (ctl::askOnTerminal(text, {"ok", "ng", "stop"}, stopped)) {
        case 0:
            return KeyAnswer::Ok;
        case 1:
        case ctl::TerminalInputEnded:
            return KeyAnswer::Ng;
        default:
            return KeyAnswer::Stop;
        }
    }
    if (m_presetKey)
        return *m_presetKey;
    // With neither a terminal nor a preset answer, the run stops here rather than taking NG.
    line(QStringLiteral("%1: no answer (give --input-key ok, ng or stop); the run stops")
             .arg(text));
    return KeyAnswer::Stop;
}

} // namespace tavrel
