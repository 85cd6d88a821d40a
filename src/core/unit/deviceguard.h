#pragma once

#include "core/unit/interfaceunit.h"
#include "core/unit/pagemodeswitch.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavrel {

/// What a device guard did at a run's end.
struct DeviceUndo {
    /// Each thing undone, and each that could not be undone followed by the unit's
    /// refusals, in the order tried.
    QStringList lines;
    /// Only what could not be undone, with the refusals.
    QStringList failed;
    /// True when something may have stayed on.
    bool unsafe() const { return !failed.isEmpty(); }
};

/// Leaves the camcorder safe however a run ends: it remembers what the run switched on (sub
/// page mode, write-enable bytes, a held command) and undoes it on every end the run calls
/// undo() for, and in its destructor on any other. Each undo is tried twice. Something the
/// unit took and that could not be undone is said to be left on; something it refused may
/// still have reached the camcorder, so that is said to be maybe left on.
class DeviceGuard {
public:
    explicit DeviceGuard(InterfaceUnit &unit);
    ~DeviceGuard();
    DeviceGuard(const DeviceGuard &) = delete;
    DeviceGuard &operator=(const DeviceGuard &) = delete;

    /// From now on the run ends in normal mode through modeSwitch, even when it never
    /// switched (the mode it started in is not known).
    void endInNormalMode(const PageModeSwitch &modeSwitch);
    /// Sends the camcorder to sub page mode (sub) or normal mode; the refused steps, empty
    /// when it took the switch. The run then ends in normal mode.
    QStringList switchMode(const PageModeSwitch &modeSwitch, bool sub);
    /// The run sent something to the sub page switch by itself (a Store step): the mode is
    /// no longer known, and the run ends in normal mode when a switch was given.
    void noteModeTouched();
    /// The switch noteModeTouched() returns with.
    void setModeSwitch(const PageModeSwitch &modeSwitch) { m_switch = modeSwitch; }

    /// Switches each byte on in order and remembers it, refused or not: the entries the unit
    /// refused, one line each; taken, when given, counts the ones it took.
    QStringList switchWriteEnable(const std::vector<UnitByte> &bytes, int *taken = nullptr);
    /// Page and address of the model's write-enable bytes, for noteWrite().
    void watchWriteEnable(QList<std::pair<int, int>> addresses);
    /// A byte the run wrote by itself; taken: the unit accepted it. A watched byte written
    /// other than 00 is on; only a 00 the unit took switches it off.
    void noteWrite(const UnitByte &byte, bool taken);
    /// The write-enable bytes still to be switched off, in the order first switched on.
    QList<std::pair<int, int>> writeEnableOn() const;

    /// Starts a command (NVorn_Cmd_Start) and holds it until stopCommand() or the end; the
    /// unit's result.
    VornResult startCommand(std::int16_t command, std::int16_t data);
    /// Stops a held command (NVorn_Cmd_Stop); once the unit took it, it is held no longer.
    VornResult stopCommand(std::int16_t command, std::int16_t data);

    /// Undoes in the reverse order of setting up — held commands stopped (the last started
    /// first), sub page mode left, write-enable switched off — and forgets it. The mode is
    /// always left before write-enable goes off: the write-enable bytes are normal-page
    /// bytes, and the switch back needs only its own fixed latch.
    DeviceUndo undo();
    /// Forgets everything without undoing it: for a run that ended as its steps meant, which
    /// leaves the camcorder as they made it.
    void release();

private:
    enum class Mode { Normal, Sub, Unknown };
    struct Entry {
        UnitByte byte;
        bool known = false; ///< the unit took it, so it is on
    };
    struct Command {
        std::int16_t command = 0;
        std::int16_t data = 0;
        bool known = false;
    };

    void stopCommands(DeviceUndo &done);
    void leaveSubPageMode(DeviceUndo &done);
    void switchWriteEnableOff(DeviceUndo &done);
    void remember(const UnitByte &byte, bool known);

    InterfaceUnit &m_unit;
    std::optional<PageModeSwitch> m_switch;
    bool m_modeGuarded = false;
    Mode m_mode = Mode::Unknown;
    QList<std::pair<int, int>> m_watched;
    QList<Entry> m_on;
    QList<Command> m_commands;
};

} // namespace tavrel
