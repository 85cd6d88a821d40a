#pragma once

#include "core/app/clock.h"
#include "core/app/runhost.h"

namespace tavrel {

/// A host that shows nothing, never stops and answers no question, for headless use.
class NullRunHost final : public RunHost {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setStatus(const QString &) override {}
    void letEventsThrough() override {}
    bool stopRequested() const override { return false; }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &, int) override { return OperatorAnswer::NoAnswer; }

private:
    SystemClock m_clock;
};

} // namespace tavrel
