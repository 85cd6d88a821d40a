#pragma once

#include "core/transfer/pagegrid.h"

namespace tavrel {

/// A page grid of the EVR data maker: a PageGrid that can also show the one digit typed so
/// far into a cell, until the second digit, Enter or a move completes the byte.
class EvrGrid : public PageGrid {
    Q_OBJECT
public:
    explicit EvrGrid(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /// The cell's text as shown: the typed digit while one is pending, else the cell.
    QString shownText(int address) const;
    /// Shows digit (one hex character) in the cell at address instead of its byte.
    void setPendingDigit(int address, QChar digit);
    /// The pending digit goes; the cell shows its byte again.
    void clearPendingDigit();
    /// The address with a pending digit; -1 when none.
    int pendingAddress() const { return m_pendingAddress; }
    QChar pendingDigit() const { return m_pendingDigit; }

private:
    int m_pendingAddress = -1;
    QChar m_pendingDigit;
};

} // namespace tavrel
