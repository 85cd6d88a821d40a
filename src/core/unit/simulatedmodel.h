#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrel {

/// A byte of a model's write-enable list: writes to the adjustment memory take effect only
/// while every such byte holds its value. Pages are normal pages (0..F).
struct WriteEnableByte {
    int page = 0;
    int address = 0;
    int value = 0;
    friend bool operator==(const WriteEnableByte &, const WriteEnableByte &) = default;
};

/// The byte that switches the camcorder between normal and sub page mode. Without a sub page
/// line in the setting file the switch sits at page 0, address 00, and the value 00 selects
/// normal mode: that is what the transfers send for a model without sub pages.
struct SubPageSwitch {
    int page = 0;
    int address = 0;
    int subValue = 0x01;
    int normalValue = 0x00;
    friend bool operator==(const SubPageSwitch &, const SubPageSwitch &) = default;
};

/// What the simulated camcorder takes from a model setting file.
struct SimulatedModel {
    QList<WriteEnableByte> writeEnable;
    std::optional<SubPageSwitch> subPageSwitch;
};

/// Reads the write-enable list ("No4" and its entries; the first list when there are two)
/// and the sub page line ("No5") of a model setting file; nullopt when the file cannot be
/// read. Entries without ':' are skipped, as the transfers skip them.
std::optional<SimulatedModel> readSimulatedModel(const QString &settingFilePath);

} // namespace tavrel
