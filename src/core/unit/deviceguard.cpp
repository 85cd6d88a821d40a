/*
 * Tracks what a run switched on in the camcorder and undoes it: commands, sub page mode and
 * write-enable bytes. Each is kept with a flag telling whether the unit took it, and that flag
 * chooses "is left" or "may be left" in the failure text. undo() stops commands, then leaves the
 * page mode, then switches write-enable off, trying each step twice. Each step clears its own
 * record before or while it works, so a second undo(), such as the one the destructor makes,
 * resends nothing already handled. release() drops the records without sending anything.
 */
#include "core/unit/deviceguard.h"

#include "core/unit/devicecommands.h"

namespace tavrel {

namespace {
QString hexByte(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

/// "1:10": page without a leading zero, address with two digits.
QString byteName(const UnitByte &b)
{
    return QString::number(b.page, 16).toUpper() + QLatin1Char(':') + hexByte(b.address);
}

// known means the unit took the step, so a failed undo leaves it on for certain.
QString leftOrMaybe(bool known)
{
    return known ? QStringLiteral("is left") : QStringLiteral("may be left");
}
} // namespace

DeviceGuard::DeviceGuard(InterfaceUnit &unit) : m_unit(unit) {}

DeviceGuard::~DeviceGuard()
{
    // Only a run that ended without calling undo() (an exception) gets here with something
    // on: the camcorder is still left safe, though nobody hears how.
    try {
        undo();
    } catch (...) {
        // A destructor must not throw; whatever ended the run is already on its way.
    }
}

void DeviceGuard::endInNormalMode(const PageModeSwitch &modeSwitch)
{
    m_switch = modeSwitch;
    m_modeGuarded = true;
}

QStringList DeviceGuard::switchMode(const PageModeSwitch &modeSwitch, bool sub)
{
    // The switch is guarded before it is sent, so even a refused switch is undone at the end.
    endInNormalMode(modeSwitch);
    const QStringList refused =
        switchPageMode(m_unit, modeSwitch.page, modeSwitch.address,
                       sub ? modeSwitch.subValue : modeSwitch.normalValue);
    // A refused switch to sub mode, or a refused switch to normal mode from Sub or Unknown, may
    // have half-happened, so the mode becomes Unknown.
    if (refused.isEmpty())
        m_mode = sub ? Mode::Sub : Mode::Normal;
    else if (sub || m_mode != Mode::Normal)
        m_mode = Mode::Unknown; // a refused switch to normal mode cannot leave normal mode
    return refused;
}

void DeviceGuard::noteModeTouched()
{
    m_mode = Mode::Unknown;
    // Without a switch given earlier, there is nothing to send back and leaving the mode is not
    // guarded.
    m_modeGuarded = m_switch.has_value();
}

QStringList DeviceGuard::switchWriteEnable(const std::vector<UnitByte> &bytes, int *taken)
{
    QStringList refused;
    if (taken)
        *taken = 0;
    for (const UnitByte &b : bytes) {
        int took = 0;
        // Each byte is sent alone, so took is 0 or 1 for that byte only, and a refused byte is
        // remembered as only maybe on.
        refused += tavrel::switchWriteEnable(m_unit, {b}, true, &took);
        remember(b, took == 1);
        if (taken)
            *taken += took;
    }
    return refused;
}

void DeviceGuard::watchWriteEnable(QList<std::pair<int, int>> addresses)
{
    m_watched = std::move(addresses);
}

void DeviceGuard::remember(const UnitByte &byte, bool known)
{
    for (Entry &e : m_on) {
        if (e.byte.page == byte.page && e.byte.address == byte.address) {
            // The flag only rises: once a byte was taken, a later refused write does not make it
            // uncertain.
            e.known = e.known || known;
            return;
        }
    }
    m_on.append(Entry{byte, known});
}

void DeviceGuard::noteWrite(const UnitByte &byte, bool taken)
{
    // Writes to unwatched addresses are not tracked at all.
    if (!m_watched.contains(std::pair<int, int>{byte.page, byte.address}))
        return;
    // A refused write may still have reached the camcorder: only a taken 00 counts as off.
    if (byte.value != 0) {
        remember(byte, taken);
    } else if (taken) {
        // Removes the byte by page and address, whatever value switched it on.
        m_on.removeIf([&](const Entry &e) {
            return e.byte.page == byte.page && e.byte.address == byte.address;
        });
    }
}

QList<std::pair<int, int>> DeviceGuard::writeEnableOn() const
{
    QList<std::pair<int, int>> on;
    for (const Entry &e : m_on)
        on.append({e.byte.page, e.byte.address});
    return on;
}

VornResult DeviceGuard::startCommand(std::int16_t command, std::int16_t data)
{
    const VornResult r = m_unit.NVorn_Cmd_Start(command, data, 0, 0);
    // A failed start is held too, because the command may still be running; known records whether
    // the unit took it.
    m_commands.append(Command{command, data, r >= 0});
    return r;
}

VornResult DeviceGuard::stopCommand(std::int16_t command, std::int16_t data)
{
    const VornResult r = m_unit.NVorn_Cmd_Stop(command, data, 0, 0);
    if (r >= 0) {
        // Searches from the end, so of two identical starts the later one is dropped.
        for (qsizetype i = m_commands.size() - 1; i >= 0; --i) {
            if (m_commands.at(i).command == command && m_commands.at(i).data == data) {
                m_commands.removeAt(i);
                break;
            }
        }
    }
    return r;
}

DeviceUndo DeviceGuard::undo()
{
    DeviceUndo done;
    stopCommands(done);
    leaveSubPageMode(done);
    switchWriteEnableOff(done);
    return done;
}

void DeviceGuard::release()
{
    m_commands.clear();
    m_modeGuarded = false;
    m_on.clear();
}

void DeviceGuard::stopCommands(DeviceUndo &done)
{
    while (!m_commands.isEmpty()) {
        const Command c = m_commands.takeLast();
        // One retry: a command is stopped at most twice. It is taken off the list either way, so a
        // failed stop is reported only once.
        VornResult r = m_unit.NVorn_Cmd_Stop(c.command, c.data, 0, 0);
        if (r < 0)
            r = m_unit.NVorn_Cmd_Stop(c.command, c.data, 0, 0);
        if (r >= 0) {
            done.lines << QStringLiteral("Command %1 stopped.").arg(hexByte(c.command));
            continue;
        }
        const QString line = QStringLiteral("Command %1 %2 running: stopping it failed (%3).")
                                 .arg(hexByte(c.command), leftOrMaybe(c.known))
                                 .arg(r);
        done.lines << line;
        done.failed << line;
    }
}

void DeviceGuard::leaveSubPageMode(DeviceUndo &done)
{
    if (!m_modeGuarded || !m_switch)
        return;
    // Cleared before any send, so a later undo() does not try the switch again even when this one
    // failed.
    m_modeGuarded = false;
    const auto back = [this] {
        return switchPageMode(m_unit, m_switch->page, m_switch->address,
                              m_switch->normalValue);
    };
    QStringList refused = back();
    // The second try resends all three steps of the switch.
    if (!refused.isEmpty())
        refused = back();
    if (refused.isEmpty()) {
        if (m_mode != Mode::Normal)
            done.lines << QStringLiteral("The camcorder was returned to normal mode.");
        m_mode = Mode::Normal;
        return;
    }
    // A camcorder that was never sent to sub page mode is still in normal mode.
    if (m_mode == Mode::Normal)
        return;
    QStringList failed{QStringLiteral("The camcorder %1 in sub page mode: the switch back to "
                                      "normal mode failed.")
                           .arg(leftOrMaybe(m_mode == Mode::Sub))};
    failed += refused;
    done.lines += failed;
    done.failed += failed;
}

void DeviceGuard::switchWriteEnableOff(DeviceUndo &done)
{
    if (m_on.isEmpty())
        return;
    // The list is emptied before the writes, so failed bytes are reported once and never retried
    // by a later undo().
    const QList<Entry> on = std::exchange(m_on, {});
    QStringList names;
    for (const Entry &e : on)
        names << byteName(e.byte);
    // The second try sends every byte again: 00 twice does no harm.
    QStringList refused;
    QList<Entry> stayed;
    // The second pass runs only when the first had refusals; refused and stayed then hold the
    // second pass's result.
    for (int attempt = 0; attempt < 2 && (attempt == 0 || !refused.isEmpty()); ++attempt) {
        refused.clear();
        stayed.clear();
        for (const Entry &e : on) {
            const QStringList r = tavrel::switchWriteEnable(m_unit, {e.byte}, false);
            refused += r;
            if (!r.isEmpty())
                stayed << e;
        }
    }
    if (refused.isEmpty()) {
        done.lines << QStringLiteral("Write-enable switched off: %1.").arg(names.join(u", "));
        return;
    }
    // The text says "is left" when any byte that stayed on had been taken by the unit.
    bool known = false;
    for (const Entry &e : std::as_const(stayed))
        known = known || e.known;
    QStringList failed{QStringLiteral("The camcorder %1 write-enabled: switching write-enable "
                                      "off failed.")
                           .arg(leftOrMaybe(known))};
    failed += refused;
    done.lines += failed;
    done.failed += failed;
}

} // namespace tavrel
