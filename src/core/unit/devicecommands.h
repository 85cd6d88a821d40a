#pragma once

#include "core/unit/interfaceunit.h"

#include <QStringList>

#include <vector>

namespace tavrel {

/// Switches the camcorder's page mode: the fixed write-enable byte, then the switch byte
/// (page, address, value) and its commit, each sent even when the one before was refused.
/// The texts of the refused steps ("Error: WE  -3", "Error: Set = -4", "Error: Store = -2"),
/// empty when the camcorder took all three.
QStringList switchPageMode(InterfaceUnit &unit, int page, int address, int value);

/// Writes each write-enable byte in order: its value when on, 00 when off. The entries the
/// unit refused, one line each; taken, when given, counts the entries the camcorder took.
QStringList switchWriteEnable(InterfaceUnit &unit, const std::vector<UnitByte> &bytes, bool on,
                              int *taken = nullptr);

} // namespace tavrel
