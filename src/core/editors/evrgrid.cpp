/*
 * Overlays one pending hex digit on a single cell of the PageGrid model, emitting dataChanged for
 * that cell so views redraw.
 */
#include "core/editors/evrgrid.h"

namespace tavrel {

EvrGrid::EvrGrid(QObject *parent) : PageGrid(parent) {}

QVariant EvrGrid::data(const QModelIndex &index, int role) const
{
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && m_pendingAddress >= 0
        && index.isValid() && addressOf(index) == m_pendingAddress)
        return QString(m_pendingDigit);
    return PageGrid::data(index, role);
}

QString EvrGrid::shownText(int address) const
{
    return address == m_pendingAddress ? QString(m_pendingDigit) : cellText(address);
}

void EvrGrid::setPendingDigit(int address, QChar digit)
{
    // Addresses outside 0..255 are ignored, leaving any pending digit as it is.
    if (address < 0 || address > 255)
        return;
    // Clearing first redraws the old cell when the digit moves to another address.
    clearPendingDigit();
    m_pendingAddress = address;
    m_pendingDigit = digit.toUpper();
    const QModelIndex i = indexOfAddress(address);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void EvrGrid::clearPendingDigit()
{
    if (m_pendingAddress < 0)
        return;
    // The index is taken before the address is reset, since it must name the cell that showed the
    // digit.
    const QModelIndex i = indexOfAddress(m_pendingAddress);
    m_pendingAddress = -1;
    m_pendingDigit = QChar();
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

} // namespace tavrel
