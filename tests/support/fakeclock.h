#pragma once

#include "core/app/clock.h"

#include <functional>
#include <utility>

namespace tavrel::test {

/// A clock for tests: time stands still until a wait advances it, so waits run instantly.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0)))
        : m_now(std::move(start))
    {
    }
    QDateTime now() const override { return m_now; }
    void sleepMs(int ms) override
    {
        m_now = m_now.addMSecs(ms);
        m_slept += ms;
        if (m_action && m_slept >= m_actAfterMs) {
            auto act = std::exchange(m_action, nullptr);
            act();
        }
    }
    /// Runs action once, inside the wait that brings the waited total to ms or beyond: a
    /// test acts (presses a key, pulls a cable) while a run waits.
    void actAfter(qint64 ms, std::function<void()> action)
    {
        m_actAfterMs = ms;
        m_action = std::move(action);
    }
    void set(const QDateTime &t) { m_now = t; }
    void advanceMs(int ms) { m_now = m_now.addMSecs(ms); }
    /// Total milliseconds waited through sleepMs.
    qint64 sleptMs() const { return m_slept; }

private:
    QDateTime m_now;
    qint64 m_slept = 0;
    qint64 m_actAfterMs = 0;
    std::function<void()> m_action;
};

} // namespace tavrel::test
