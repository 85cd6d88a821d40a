#pragma once

#include "core/unit/interfaceunit.h"
#include "core/unit/normalmodeguard.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace tavrel {

/// What a run's own steps switched on, so that a run ended early (Stop, a missing step, a
/// unit failure) can leave the camcorder in normal mode with those write-enable bytes off.
/// A run that ends normally or by NG leaves the camcorder as its steps made it.
class AdjustmentCleanup {
public:
    /// writeEnable: page and address of each write-enable byte of the model; modeSwitch: the
    /// model's sub page switch, none when the model has no sub pages.
    AdjustmentCleanup(QList<std::pair<int, int>> writeEnable,
                      std::optional<PageModeSwitch> modeSwitch);

    /// A byte a step sent; taken: the unit accepted it.
    void noteWrite(const UnitByte &byte, bool taken);
    /// A step sent a sub page switch byte: the mode is no longer known.
    void noteModeTouched() { m_modeTouched = true; }

    /// The write-enable bytes the run's steps left switched on, in the order first switched.
    const QList<std::pair<int, int>> &switchedOn() const { return m_on; }

    /// Returns the camcorder to normal mode (when a step may have left it) and writes 00 to
    /// the write-enable bytes switched on, each tried twice. What it did and what failed,
    /// one line each; unsafe is set when something stayed on.
    QStringList undo(InterfaceUnit &unit, bool &unsafe);

private:
    QList<std::pair<int, int>> m_writeEnable;
    std::optional<PageModeSwitch> m_switch;
    QList<std::pair<int, int>> m_on;
    bool m_modeTouched = false;
};

} // namespace tavrel
