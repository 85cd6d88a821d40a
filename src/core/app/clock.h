#pragma once

#include <QDateTime>

namespace tavrel {

/// Time of day and waiting. Every wait of the program goes through this, so tests of waits
/// and holds run instantly on a fake.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    /// Blocks for ms milliseconds (the fake advances its time instead).
    virtual void sleepMs(int ms) = 0;
};

/// The real clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    void sleepMs(int ms) override;
};

} // namespace tavrel
