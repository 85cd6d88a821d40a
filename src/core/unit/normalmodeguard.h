#pragma once

#include <QStringList>

namespace tavrel {

class InterfaceUnit;
class RunReport;

/// The model's sub page switch byte and its values for the two modes.
struct PageModeSwitch {
    int page = 0;
    int address = 0;
    int subValue = 0;
    int normalValue = 0;
};

/// Returns the camcorder to normal mode when a run ends, however it ends. The run switches
/// modes through it, so it knows whether the camcorder ever left normal mode: the switch back
/// is tried twice, and only a camcorder that was sent to sub page mode and did not come back
/// is reported (added to the report), never hidden.
class NormalModeGuard {
public:
    NormalModeGuard(InterfaceUnit &unit, const PageModeSwitch &modeSwitch, RunReport &report);
    ~NormalModeGuard();
    NormalModeGuard(const NormalModeGuard &) = delete;
    NormalModeGuard &operator=(const NormalModeGuard &) = delete;

    /// Sends the camcorder to sub page mode (sub) or normal mode; the refused steps, empty
    /// when it took the switch.
    QStringList switchTo(bool sub);

private:
    InterfaceUnit &m_unit;
    PageModeSwitch m_switch;
    RunReport &m_report;
    bool m_subSent = false;
};

} // namespace tavrel
