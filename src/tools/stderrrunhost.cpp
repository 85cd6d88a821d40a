/*
 * Turns run-host calls into standard-error output and terminal questions. setProgressMaximum and
 * setProgressValue only record the count; setStatus keeps the latest meaningful label, and show()
 * combines them into one progress line through ctl::printProgress, which skips a line equal to the
 * last. Stop requests come from the shared stop-signal flag, which ask() also checks while it
 * waits for y or n.
 */
#include "stderrrunhost.h"

#include "stderrline.h"
#include "stopsignal.h"

#include "core/app/clock.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace tavrel {

StderrRunHost::StderrRunHost(Clock &clock, bool quiet, OperatorAnswer presetAnswer)
    : m_clock(clock), m_quiet(quiet), m_terminal(::isatty(STDERR_FILENO)),
      m_presetAnswer(presetAnswer)
{
}

void StderrRunHost::setProgressMaximum(int maximum)
{
    m_maximum = maximum;
    // A new maximum starts the count over, so a value left from the last run is never shown
    // against it.
    m_value = 0;
}

void StderrRunHost::setProgressValue(int value)
{
    m_value = value;
    // Elsewhere than on a terminal the status lines alone tell the pages: one line each.
    if (m_terminal)
        show();
}

void StderrRunHost::setStatus(const QString &text)
{
    const QString status = text.trimmed();
    // A label whose page is not known yet ("Writing: ") says nothing.
    if (status.isEmpty() || status.endsWith(QLatin1Char(':')))
        return;
    m_status = status;
    show();
}

void StderrRunHost::show() const
{
    if (m_quiet || m_status.isEmpty())
        return;
    // The count is added only on a terminal and once a page has begun: status "Reading: 3", value
    // 3, maximum 10 gives "Reading: 3 (3/10)"; otherwise the bare status.
    if (m_terminal && m_maximum > 0 && m_value > 0)
        ctl::printProgress(QStringLiteral("%1 (%2/%3)").arg(m_status).arg(m_value).arg(m_maximum));
    else
        ctl::printProgress(m_status);
}

bool StderrRunHost::stopRequested() const
{
    return ctl::stopSignalled();
}

OperatorAnswer StderrRunHost::ask(const QString &question, int timeLimitMs)
{
    if (::isatty(STDIN_FILENO))
        return askOnTerminal(question, timeLimitMs);
    // Without a terminal on standard input the preset from --yes or --no is the answer; when there
    // is none, the question is printed so the output shows what went unanswered.
    if (m_presetAnswer == OperatorAnswer::NoAnswer)
        ctl::printLine(question + QStringLiteral(": no answer (give --yes or --no)"));
    return m_presetAnswer;
}

OperatorAnswer StderrRunHost::askOnTerminal(const QString &question, int timeLimitMs)
{
    ctl::printPrompt(question + QStringLiteral(" [y/n]"));
    // The time limit counts from when the prompt is shown, on the run's clock; a limit of zero or
    // less ends the wait at once unanswered.
    const QDateTime deadline = m_clock.now().addMSecs(timeLimitMs);
    QByteArray line;
    while (!ctl::stopSignalled()) {
        const qint64 left = m_clock.now().msecsTo(deadline);
        if (left <= 0)
            break;
        // Short slices, so Ctrl-C is seen while the question waits.
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, int(std::min<qint64>(left, 200))) <= 0)
            continue;
        char c = 0;
        // End of input or a read error ends the wait unanswered.
        if (::read(STDIN_FILENO, &c, 1) != 1)
            break;
        if (c != '\n') {
            line += c;
            continue;
        }
        const QByteArray answer = line.trimmed().toLower();
        if (answer == "y" || answer == "yes")
            return OperatorAnswer::Yes;
        if (answer == "n" || answer == "no")
            return OperatorAnswer::No;
        // Any other line is dropped and the question asked again; the deadline stays where it was.
        line.clear();
        ctl::printPrompt(QStringLiteral("answer y or n:"));
    }
    // Ends the open prompt line so later output starts on a line of its own.
    std::fprintf(stderr, "\n");
    return OperatorAnswer::NoAnswer;
}

} // namespace tavrel
