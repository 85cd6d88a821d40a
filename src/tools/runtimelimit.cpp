/*
 * Checks a run's time limit against the given clock, its start taken once at construction; a limit
 * of zero or less never passes.
 */
#include "runtimelimit.h"

#include "core/app/clock.h"

namespace tavrel::ctl {

RunTimeLimit::RunTimeLimit(Clock &clock, qint64 limitMs)
    : m_clock(clock), m_limitMs(limitMs), m_start(clock.now())
{
}

bool RunTimeLimit::passed() const
{
    return m_limitMs > 0 && m_start.msecsTo(m_clock.now()) >= m_limitMs;
}

} // namespace tavrel::ctl
