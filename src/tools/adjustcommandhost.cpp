#include "adjustcommandhost.h"

#include "stderrline.h"
#include "stopsignal.h"

#include "core/adjust/sequencestep.h"
#include "core/app/clock.h"

#include <QByteArray>

#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace tavrel {

namespace {
/// Slices of the terminal question, so Ctrl-C and the time limit are seen while it waits.
constexpr int PollSliceMs = 50;
} // namespace

AdjustCommandHost::AdjustCommandHost(RunHost &base, bool quiet,
                                     std::optional<KeyAnswer> presetKey, qint64 timeLimitMs)
    : m_base(base), m_quiet(quiet), m_presetKey(presetKey), m_timeLimitMs(timeLimitMs),
      m_start(base.clock().now())
{
}

bool AdjustCommandHost::timedOut() const
{
    return m_timeLimitMs > 0 && m_start.msecsTo(m_base.clock().now()) >= m_timeLimitMs;
}

bool AdjustCommandHost::stopRequested() const
{
    return m_base.stopRequested() || timedOut();
}

void AdjustCommandHost::line(const QString &text) const
{
    ctl::printLine(text);
}

void AdjustCommandHost::stepStarted(int, int, const SequenceStep &step)
{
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
    if (::isatty(STDIN_FILENO))
        return askOnTerminal(text);
    if (m_presetKey)
        return *m_presetKey;
    line(QStringLiteral("%1: no answer (give --input-key ok, ng or stop); the run stops")
             .arg(text));
    return KeyAnswer::Stop;
}

KeyAnswer AdjustCommandHost::askOnTerminal(const QString &text)
{
    ctl::printPrompt(text + QStringLiteral(" [OK/ng/stop]"));
    QByteArray typed;
    while (!stopRequested()) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, PollSliceMs) <= 0)
            continue;
        char c = 0;
        // End of input closes the box: its cancel button is NG.
        if (::read(STDIN_FILENO, &c, 1) != 1) {
            std::fputs("\n", stderr);
            return KeyAnswer::Ng;
        }
        if (c != '\n') {
            typed += c;
            continue;
        }
        const QByteArray answer = typed.trimmed().toLower();
        if (answer.isEmpty() || answer == "ok")
            return KeyAnswer::Ok;
        if (answer == "ng")
            return KeyAnswer::Ng;
        if (answer == "stop")
            return KeyAnswer::Stop;
        typed.clear();
        ctl::printPrompt(QStringLiteral("answer ok, ng or stop:"));
    }
    std::fputs("\n", stderr);
    return KeyAnswer::Stop;
}

} // namespace tavrel
