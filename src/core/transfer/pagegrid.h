#pragma once

#include "core/transfer/storecell.h"

#include <QAbstractTableModel>

#include <array>

namespace tavrel {

/// The cells of one page grid as a table model for the screens: 16 x 16 data cells
/// (model row/column 0..15 = grid row/column 1..16), headers "00".."0F" across and
/// "00".."F0" down. A cell holds "", "xx" or two hex digits and may be marked as changed
/// by the technician (the screen shows that yellow). The grid's current cell is kept here too,
/// so transfers and file loads can move it without a screen.
class PageGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Role of a cell's "changed by the technician" mark (bool).
    static constexpr int MarkedRole = Qt::UserRole + 1;
    /// Role of a cell's "differs in the last comparison" mark (bool).
    static constexpr int ComparedRole = Qt::UserRole + 2;

    explicit PageGrid(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    StoreCell cell(int address) const;
    QString cellText(int address) const { return cell(address).text(); }
    void setCell(int address, StoreCell value);
    /// Sets all 256 cells at once (one change signal); the marks stay.
    void setCells(const std::array<StoreCell, 256> &cells);
    bool isMarked(int address) const;
    void setMarked(int address, bool marked);
    bool isCompared(int address) const;
    /// Marks the cells that differ in a comparison; the other cells lose the mark.
    void setCompared(const std::array<bool, 256> &compared);
    /// Empties every cell and removes every mark, the comparison's too (the grid's own
    /// clear).
    void clear();

    /// The current cell as an address 0..255.
    int currentAddress() const { return m_current; }
    void setCurrentAddress(int address);

    QModelIndex indexOfAddress(int address) const;
    static int addressOf(const QModelIndex &index);

signals:
    void currentAddressChanged(int address);

private:
    std::array<StoreCell, 256> m_cells{};
    std::array<bool, 256> m_marked{};
    std::array<bool, 256> m_compared{};
    int m_current = 0;
};

} // namespace tavrel
