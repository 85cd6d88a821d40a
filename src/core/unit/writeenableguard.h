#pragma once

#include "core/unit/interfaceunit.h"

#include <QStringList>

#include <vector>

namespace tavrel {

class RunReport;

/// Switches the model's write-enable bytes on for its lifetime and off again at its end,
/// however the run in between ends. Switching off is tried twice; a camcorder that kept any
/// write-enable byte on is reported (added to the report) as left write-enabled.
class WriteEnableGuard {
public:
    /// problems: entries of the model's list that are no camcorder byte; they are reported
    /// with the switch on and count as write-enable not taken.
    WriteEnableGuard(InterfaceUnit &unit, std::vector<UnitByte> bytes, RunReport &report,
                     const QStringList &problems = {});
    ~WriteEnableGuard();
    WriteEnableGuard(const WriteEnableGuard &) = delete;
    WriteEnableGuard &operator=(const WriteEnableGuard &) = delete;

    /// True when some write-enable byte was not taken.
    bool onFailed() const { return m_onFailed; }

private:
    void switchOff();

    InterfaceUnit &m_unit;
    std::vector<UnitByte> m_bytes;
    RunReport &m_report;
    int m_taken = 0;
    bool m_onFailed = false;
};

} // namespace tavrel
