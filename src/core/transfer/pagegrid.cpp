/*
 * Keeps one page grid's 256 cells, technician marks and comparison marks in arrays indexed by
 * address, and presents them as a 16 x 16 table model. Every translation between a model index and
 * an address goes through PageGridLayout, shifted by one because the model has no header row or
 * column. The setters ignore addresses outside 0..255 and unchanged values, and each emits
 * dataChanged only for the roles it touched, so a view repaints either the text or the marks.
 */
#include "core/transfer/pagegrid.h"

#include "core/transfer/pagegridlayout.h"

namespace tavrel {

namespace {
bool validAddress(int address)
{
    return address >= 0 && address < 256;
}
} // namespace

PageGrid::PageGrid(QObject *parent) : QAbstractTableModel(parent) {}

int PageGrid::rowCount(const QModelIndex &parent) const
{
    // A flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : 16;
}

int PageGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 16;
}

QVariant PageGrid::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that belong to another model or lie outside 16 x 16 before the arrays are
    // indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int address = addressOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(address);
    case MarkedRole:
        return m_marked[std::size_t(address)];
    case ComparedRole:
        return m_compared[std::size_t(address)];
    default:
        return {};
    }
}

QVariant PageGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= 16)
        return {};
    // The layout counts data rows from 1: section 10 down gives rowHeader(11), "A0".
    return orientation == Qt::Horizontal ? PageGridLayout::columnHeader(section + 1)
                                         : PageGridLayout::rowHeader(section + 1);
}

Qt::ItemFlags PageGrid::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable a view opens no editor; cells change only through setCell, setCells
    // and clear.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

StoreCell PageGrid::cell(int address) const
{
    return validAddress(address) ? m_cells[std::size_t(address)] : StoreCell();
}

void PageGrid::setCell(int address, StoreCell value)
{
    if (!validAddress(address) || m_cells[std::size_t(address)] == value)
        return;
    m_cells[std::size_t(address)] = value;
    const QModelIndex i = indexOfAddress(address);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void PageGrid::setCells(const std::array<StoreCell, 256> &cells)
{
    if (cells == m_cells)
        return;
    m_cells = cells;
    // Covers all 256 cells with one signal instead of one per changed cell.
    emit dataChanged(index(0, 0), index(15, 15), {Qt::DisplayRole, Qt::EditRole});
}

bool PageGrid::isMarked(int address) const
{
    return validAddress(address) && m_marked[std::size_t(address)];
}

void PageGrid::setMarked(int address, bool marked)
{
    if (!validAddress(address) || m_marked[std::size_t(address)] == marked)
        return;
    m_marked[std::size_t(address)] = marked;
    const QModelIndex i = indexOfAddress(address);
    emit dataChanged(i, i, {MarkedRole});
}

bool PageGrid::isCompared(int address) const
{
    return validAddress(address) && m_compared[std::size_t(address)];
}

void PageGrid::setCompared(const std::array<bool, 256> &compared)
{
    if (compared == m_compared)
        return;
    m_compared = compared;
    emit dataChanged(index(0, 0), index(15, 15), {ComparedRole});
}

void PageGrid::clear()
{
    m_cells.fill(StoreCell());
    m_marked.fill(false);
    m_compared.fill(false);
    // Emitted even when the grid was already empty, so views always redraw text and both marks.
    emit dataChanged(index(0, 0), index(15, 15),
                     {Qt::DisplayRole, Qt::EditRole, MarkedRole, ComparedRole});
}

void PageGrid::setCurrentAddress(int address)
{
    // Invalid addresses are ignored, so m_current always stays within 0..255.
    if (!validAddress(address) || address == m_current)
        return;
    m_current = address;
    emit currentAddressChanged(address);
}

QModelIndex PageGrid::indexOfAddress(int address) const
{
    if (!validAddress(address))
        return {};
    // Address 0xA5 (165) lies at layout row 11, column 6, which is model row 10, column 5.
    return index(PageGridLayout::rowOf(address) - 1, PageGridLayout::columnOf(address) - 1);
}

int PageGrid::addressOf(const QModelIndex &index)
{
    if (!index.isValid())
        return -1;
    // Model row 10, column 5 gives addressAt(11, 6) = 10 * 16 + 5 = 165.
    return PageGridLayout::addressAt(index.row() + 1, index.column() + 1);
}

} // namespace tavrel
