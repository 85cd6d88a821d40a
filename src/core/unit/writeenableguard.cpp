#include "core/unit/writeenableguard.h"

#include "core/app/runreport.h"
#include "core/unit/devicecommands.h"

namespace tavrel {

WriteEnableGuard::WriteEnableGuard(InterfaceUnit &unit, std::vector<UnitByte> bytes,
                                   RunReport &report, const QStringList &problems)
    : m_unit(unit), m_bytes(std::move(bytes)), m_report(report)
{
    const QStringList failed = problems + switchWriteEnable(m_unit, m_bytes, true, &m_taken);
    m_onFailed = !failed.isEmpty();
    m_report.add(failed);
}

WriteEnableGuard::~WriteEnableGuard()
{
    try {
        switchOff();
    } catch (...) {
        // A destructor must not throw; the unit's own error was already the run's end.
    }
}

void WriteEnableGuard::switchOff()
{
    QStringList failed = switchWriteEnable(m_unit, m_bytes, false);
    if (!failed.isEmpty())
        failed = switchWriteEnable(m_unit, m_bytes, false);
    // When nothing was switched on, nothing can have stayed on.
    if (failed.isEmpty() || m_taken == 0)
        return;
    m_report.add(QStringLiteral("The camcorder is left write-enabled: switching write-enable "
                                "off failed."));
    m_report.add(failed);
}

} // namespace tavrel
