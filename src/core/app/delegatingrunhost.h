#pragma once

#include "core/app/runhost.h"

#include <type_traits>

namespace tavrel {

/// An engine's host interface (AdjustHost and the like) whose RunHost part is answered by
/// another run host: the screen's, or tavrelctl's on standard error. A class derived from it
/// writes only what is its own; it may still override a RunHost member and call base().
template <typename Host>
class DelegatingRunHost : public Host {
    static_assert(std::is_base_of_v<RunHost, Host>, "a host interface extends RunHost");

public:
    explicit DelegatingRunHost(RunHost &base) : m_base(base) {}

    void setProgressMaximum(int maximum) override { m_base.setProgressMaximum(maximum); }
    void setProgressValue(int value) override { m_base.setProgressValue(value); }
    void setStatus(const QString &text) override { m_base.setStatus(text); }
    void letEventsThrough() override { m_base.letEventsThrough(); }
    bool stopRequested() const override { return m_base.stopRequested(); }
    Clock &clock() override { return m_base.clock(); }
    OperatorAnswer ask(const QString &question, int timeLimitMs) override
    {
        return m_base.ask(question, timeLimitMs);
    }

protected:
    RunHost &base() const { return m_base; }

private:
    RunHost &m_base;
};

} // namespace tavrel
