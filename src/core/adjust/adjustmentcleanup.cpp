/*
 * Tracks which of the model's write-enable bytes a run's writes left on, and after an early end
 * switches them back off. noteWrite keeps m_on as the listed bytes last sent non-zero, in the
 * order first switched on, and noteModeTouched marks that the sub page switch byte was sent. undo
 * then leaves sub page mode before writing 00 to every byte still in m_on, and each of the two
 * switches is retried once.
 */
#include "core/adjust/adjustmentcleanup.h"

#include "core/unit/devicecommands.h"

#include <vector>

namespace tavrel {

namespace {
// Page and address as uppercase hexadecimal, the address padded to two digits: page 1, address 0x5
// gives "1:05".
QString byteName(const std::pair<int, int> &b)
{
    return QString::number(b.first, 16).toUpper() + QLatin1Char(':')
           + QString::number(b.second, 16).toUpper().rightJustified(2, u'0');
}
} // namespace

AdjustmentCleanup::AdjustmentCleanup(QList<std::pair<int, int>> writeEnable,
                                     std::optional<PageModeSwitch> modeSwitch)
    : m_writeEnable(std::move(writeEnable)), m_switch(modeSwitch)
{
}

void AdjustmentCleanup::noteWrite(const UnitByte &byte, bool taken)
{
    const std::pair<int, int> at{byte.page, byte.address};
    // Bytes outside the model's write-enable list are not tracked at all.
    if (!m_writeEnable.contains(at))
        return;
    // A refused write may still have reached the camcorder: only a taken 00 counts as off.
    if (byte.value != 0) {
        // Appended only once, so m_on keeps the order in which each byte was first switched on.
        if (!m_on.contains(at))
            m_on.append(at);
    } else if (taken) {
        m_on.removeAll(at);
    }
}

QStringList AdjustmentCleanup::undo(InterfaceUnit &unit, bool &unsafe)
{
    QStringList lines;
    // Reverse order of setting up: leave sub page mode first (its switch needs the fixed
    // write-enable latch, not the model's bytes), then switch the model's bytes off.
    if (m_modeTouched && m_switch) {
        // A refused switch is tried once more, so only two refusals in a row count as a failure.
        QStringList refused =
            switchPageMode(unit, m_switch->page, m_switch->address, m_switch->normalValue);
        if (!refused.isEmpty())
            refused = switchPageMode(unit, m_switch->page, m_switch->address,
                                     m_switch->normalValue);
        if (refused.isEmpty()) {
            lines << QStringLiteral("The camcorder was returned to normal mode.");
        } else {
            // unsafe is only ever set here, never cleared, so the caller's starting value stands
            // when everything succeeds.
            unsafe = true;
            lines << QStringLiteral("The camcorder may be left in sub page mode: the switch "
                                    "back to normal mode failed.");
            lines += refused;
        }
    }
    // With nothing switched on, the lines hold at most the outcome of the mode switch.
    if (m_on.isEmpty())
        return lines;
    std::vector<UnitByte> bytes;
    QStringList names;
    for (const auto &b : std::as_const(m_on)) {
        // Each byte is sent with value 0, its page and address narrowed to int16.
        bytes.push_back(UnitByte{std::int16_t(b.first), std::int16_t(b.second), 0});
        names << byteName(b);
    }
    QStringList failed = switchWriteEnable(unit, bytes, false);
    if (!failed.isEmpty())
        failed = switchWriteEnable(unit, bytes, false);
    if (failed.isEmpty()) {
        lines << QStringLiteral("Write-enable switched off: %1.").arg(names.join(u", "));
        // Cleared only on success, so a later undo would try the same bytes again.
        m_on.clear();
    } else {
        unsafe = true;
        lines << QStringLiteral("The camcorder is left write-enabled: switching write-enable "
                                "off failed.");
        lines += failed;
    }
    return lines;
}

} // namespace tavrel
