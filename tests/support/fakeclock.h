#pragma once

#include "core/app/clock.h"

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
    }
    void set(const QDateTime &t) { m_now = t; }
    void advanceMs(int ms) { m_now = m_now.addMSecs(ms); }
    /// Total milliseconds waited through sleepMs.
    qint64 sleptMs() const { return m_slept; }

private:
    QDateTime m_now;
    qint64 m_slept = 0;
};

} // namespace tavrel::test
