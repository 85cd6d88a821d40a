#include "core/unit/normalmodeguard.h"

#include "core/app/runreport.h"
#include "core/unit/devicecommands.h"

namespace tavrel {

NormalModeGuard::NormalModeGuard(InterfaceUnit &unit, const PageModeSwitch &modeSwitch,
                                 RunReport &report)
    : m_unit(unit), m_switch(modeSwitch), m_report(report)
{
}

NormalModeGuard::~NormalModeGuard()
{
    try {
        QStringList refused = switchTo(false);
        if (!refused.isEmpty())
            refused = switchTo(false);
        // A camcorder that was never sent to sub page mode is still in normal mode.
        if (refused.isEmpty() || !m_subSent)
            return;
        m_report.add(QStringLiteral("The camcorder is left in sub page mode: the switch back "
                                    "to normal mode failed."));
        m_report.add(refused);
    } catch (...) {
        // A destructor must not throw; the unit's own error was already the run's end.
    }
}

QStringList NormalModeGuard::switchTo(bool sub)
{
    if (sub)
        m_subSent = true;
    return switchPageMode(m_unit, m_switch.page, m_switch.address,
                          sub ? m_switch.subValue : m_switch.normalValue);
}

} // namespace tavrel
