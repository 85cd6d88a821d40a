#pragma once

#include <QDateTime>

namespace tavrel {
class Clock;
}

namespace tavrel::ctl {

/// The time limit of a run (--timeout), counted on the run's clock from when it is made.
class RunTimeLimit {
public:
    /// limitMs: 0 for none.
    RunTimeLimit(Clock &clock, qint64 limitMs);

    /// True once the limit passed.
    bool passed() const;

private:
    Clock &m_clock;
    qint64 m_limitMs;
    QDateTime m_start;
};

} // namespace tavrel::ctl
