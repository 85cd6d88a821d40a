#include "stderrrunhost.h"

#include "stopsignal.h"

#include "core/app/clock.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace tavrel {

StderrRunHost::StderrRunHost(Clock &clock, bool quiet, OperatorAnswer presetAnswer)
    : m_clock(clock), m_quiet(quiet), m_presetAnswer(presetAnswer)
{
}

void StderrRunHost::setProgressMaximum(int maximum)
{
    m_maximum = maximum;
    m_lastTenth = -1;
}

void StderrRunHost::setProgressValue(int value)
{
    if (m_quiet || m_maximum <= 0 || value <= 0)
        return;
    const int tenth = value * 10 / m_maximum;
    if (tenth == m_lastTenth)
        return;
    m_lastTenth = tenth;
    std::fprintf(stderr, "progress %d/%d\n", value, m_maximum);
    std::fflush(stderr);
}

void StderrRunHost::setStatus(const QString &text)
{
    if (m_quiet || text.trimmed().isEmpty())
        return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool StderrRunHost::stopRequested() const
{
    return ctl::stopSignalled();
}

OperatorAnswer StderrRunHost::ask(const QString &question, int timeLimitMs)
{
    if (::isatty(STDIN_FILENO))
        return askOnTerminal(question, timeLimitMs);
    if (m_presetAnswer == OperatorAnswer::NoAnswer) {
        std::fprintf(stderr, "tavrelctl: %s: no answer (give --yes or --no)\n",
                     question.toLocal8Bit().constData());
    }
    return m_presetAnswer;
}

OperatorAnswer StderrRunHost::askOnTerminal(const QString &question, int timeLimitMs)
{
    std::fprintf(stderr, "tavrelctl: %s [y/n] ", question.toLocal8Bit().constData());
    std::fflush(stderr);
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
        line.clear();
        std::fprintf(stderr, "tavrelctl: answer y or n: ");
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");
    return OperatorAnswer::NoAnswer;
}

} // namespace tavrel
