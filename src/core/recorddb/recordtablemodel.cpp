/*
 * Presents a Recordset as a Qt table model. Opening reads every row into m_rows, each with its
 * bookmark and its values in field order, and the model serves views only from that copy. Cell
 * edits go to the recordset by bookmark and then read the stored row back. Appends and removals
 * run in one RecordTransaction and, on failure, roll back and requery without touching m_rows. The
 * current row is tracked by both index and bookmark and announced through currentRowChanged. The
 * bool-returning Qt overrides keep their Result in m_lastError, which appendRow() and
 * removeRecords() return.
 */
#include "core/recorddb/recordtablemodel.h"

#include "core/recorddb/dberror.h"
#include "core/recorddb/recordtransaction.h"

#include <utility>

namespace tavrel {

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent) {}

Result<void> RecordTableModel::setSource(const RecordDatabase &database, const QString &source,
                                         Access access)
{
    return open(database, database.openRecordset(source), access);
}

Result<void> RecordTableModel::setQuery(const RecordDatabase &database, const DbQuery &query,
                                        Access access)
{
    return open(database, database.openDynaset(query), access);
}

// Everything happens inside one model reset. On any failure both the recordset and the database
// are closed, so the model ends empty and closed. The current row is placed after the reset, on
// the first row or -1.
Result<void> RecordTableModel::open(const RecordDatabase &database, Result<Recordset> recordset,
                                    Access access)
{
    beginResetModel();
    m_database = database;
    m_access = access;
    m_rows.clear();
    Result<void> status;
    if (recordset) {
        m_recordset = std::move(*recordset);
        Result<QList<Row>> rows = readRows();
        if (rows)
            m_rows = std::move(*rows);
        else
            status = rows.error();
    } else {
        status = recordset.error();
    }
    if (!status) {
        m_recordset.close();
        m_database.close();
    }
    endResetModel();
    placeCurrent(m_rows.isEmpty() ? -1 : 0);
    return status;
}

void RecordTableModel::clear()
{
    // A failed Result sends open() down its failure path, which closes both handles and empties
    // the model.
    open(RecordDatabase(), Error{}, Access::ReadOnly);
}

// Re-reads every row. The current row is kept by bookmark; if that row is gone, the old index is
// clamped into range. For example, current row 5 of 6 deleted elsewhere becomes row 4 of 5. A read
// failure leaves the model empty with no current row and returns the error.
Result<void> RecordTableModel::refresh()
{
    if (!m_recordset.isOpen())
        return dbError(dberr::ObjectInvalid);
    const qint64 current = m_currentBookmark;
    const int previous = m_currentRow;
    beginResetModel();
    Result<QList<Row>> rows = readRows();
    m_rows = rows ? std::move(*rows) : QList<Row>();
    endResetModel();
    int row = -1;
    for (int i = 0; i < m_rows.size() && row < 0; ++i) {
        if (m_rows.at(i).bookmark == current)
            row = i;
    }
    if (row < 0 && !m_rows.isEmpty())
        row = qBound(0, previous, static_cast<int>(m_rows.size()) - 1);
    placeCurrent(row);
    if (!rows)
        return rows.error();
    return {};
}

// requery() puts the recordset on its first row, and moveNext() walks until there is no current
// row. Vanished rows are skipped by the recordset itself, and an unreadable field becomes a null
// value.
Result<QList<RecordTableModel::Row>> RecordTableModel::readRows()
{
    if (Result<void> status = m_recordset.requery(); !status)
        return status.error();
    QList<Row> rows;
    for (; m_recordset.hasCurrent(); m_recordset.moveNext()) {
        Row row;
        row.bookmark = *m_recordset.bookmark();
        for (const DbFieldDef &field : m_recordset.fields()) {
            const Result<QVariant> value = m_recordset.value(field.name);
            row.values << (value ? *value : QVariant());
        }
        rows << row;
    }
    return rows;
}

// Unlike readRows(), one unreadable field fails the whole row. This also moves the recordset's
// current row to the bookmark.
Result<RecordTableModel::Row> RecordTableModel::readRow(qint64 bookmark)
{
    if (Result<void> status = m_recordset.setBookmark(bookmark); !status)
        return status.error();
    Row row;
    row.bookmark = bookmark;
    for (const DbFieldDef &field : m_recordset.fields()) {
        Result<QVariant> value = m_recordset.value(field.name);
        if (!value)
            return value.error();
        row.values << *value;
    }
    return row;
}

void RecordTableModel::setCurrentRow(int row)
{
    // An out-of-range row clears the current row to -1.
    placeCurrent(row >= 0 && row < m_rows.size() ? row : -1);
}

void RecordTableModel::placeCurrent(int row)
{
    // Comparing the bookmark too means a different record arriving at the same index still
    // signals.
    const qint64 bookmark = row >= 0 ? m_rows.at(row).bookmark : 0;
    if (row == m_currentRow && bookmark == m_currentBookmark)
        return;
    const int previous = m_currentRow;
    m_currentRow = row;
    m_currentBookmark = bookmark;
    emit currentRowChanged(row, previous);
}

QVariant RecordTableModel::value(int row, int column) const
{
    // Out-of-range cells give a null QVariant; an unknown field name reaches here as column -1.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).values.size())
        return {};
    return m_rows.at(row).values.at(column);
}

QVariant RecordTableModel::value(int row, const QString &field) const
{
    return value(row, fieldColumn(field));
}

// A closed model fails with ObjectInvalid; otherwise isEditable() decides.
Result<void> RecordTableModel::checkEditable() const
{
    if (!m_recordset.isOpen())
        return dbError(dberr::ObjectInvalid);
    if (!isEditable())
        return dbError(dberr::ReadOnly);
    return {};
}

// Runs setBookmark, edit, setValue and update in order, stopping at the first failure and dropping
// the buffer. On success the row is read back, so the cell shows what convert() stored. Only this
// row is signalled.
Result<void> RecordTableModel::setValue(int row, int column, const QVariant &value)
{
    if (Result<void> status = checkEditable(); !status)
        return status;
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount())
        return dbError(dberr::InvalidArgument);
    const QString field = fields().at(column).name;
    Result<void> status = m_recordset.setBookmark(m_rows.at(row).bookmark);
    if (status)
        status = m_recordset.edit();
    if (status)
        status = m_recordset.setValue(field, value);
    if (status)
        status = m_recordset.update();
    if (!status) {
        m_recordset.cancelUpdate();
        return status;
    }
    // Shown as stored: a number typed as text, a rounded fraction.
    Result<Row> stored = readRow(m_rows.at(row).bookmark);
    if (!stored)
        return stored.error();
    m_rows[row] = *stored;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return {};
}

Result<void> RecordTableModel::setValue(int row, const QString &field, const QVariant &value)
{
    const int column = fieldColumn(field);
    if (column < 0)
        return dbError(dberr::ItemNotFound, field);
    return setValue(row, column, value);
}

Result<int> RecordTableModel::appendRow()
{
    // Appends one row at the end, then returns the new last index.
    if (!insertRows(rowCount(), 1))
        return m_lastError;
    return rowCount() - 1;
}

Result<void> RecordTableModel::removeRecords(int row, int count)
{
    if (!removeRows(row, count))
        return m_lastError;
    return {};
}

bool RecordTableModel::remember(const Result<void> &status)
{
    // Turns the Result into Qt's bool and keeps its error for appendRow() and removeRecords() to
    // hand back.
    m_lastError = status.error();
    return status.ok();
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields().size());
}

bool RecordTableModel::isCell(const QModelIndex &index) const
{
    // Views ask about the invalid index as a matter of course: no warning for it.
    return index.isValid()
           && checkIndex(index,
                         CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return {};
    // Display and edit roles both give the raw stored value.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return value(index.row(), index.column());
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers show field names; everything else goes to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < columnCount())
        return fields().at(section).name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Every cell is editable or none is, depending on the model as a whole.
    if (isEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole on a real cell is accepted.
    if (role != Qt::EditRole
        || !isCell(index))
        return remember(dbError(dberr::InvalidArgument));
    return remember(setValue(index.row(), index.column(), value));
}

// Only appending at the end is supported. Each new row is an addNew() plus update() with no
// values, so the table's defaults fill it, and it is read back by lastModified(). All rows commit
// together. The view hears of them only after the commit.
bool RecordTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (Result<void> status = checkEditable(); !status)
        return remember(status);
    if (parent.isValid() || row != rowCount() || count < 1)
        return remember(dbError(dberr::InvalidArgument));
    Result<RecordTransaction> scope = RecordTransaction::begin(m_database);
    if (!scope)
        return remember(scope.error());
    QList<Row> added;
    Result<void> status;
    for (int i = 0; i < count && status; ++i) {
        status = m_recordset.addNew();
        if (status)
            status = m_recordset.update();
        if (status) {
            Result<Row> stored = readRow(m_recordset.lastModified());
            if (stored)
                added << *stored;
            else
                status = stored.error();
        }
    }
    if (status)
        status = scope->commit();
    // Rolling back undoes the inserts, and requery() drops their keys from the recordset. m_rows
    // was never touched.
    if (!status) {
        m_recordset.cancelUpdate();
        scope->rollback();
        m_recordset.requery(); // forget the rows that were undone
        return remember(status);
    }
    beginInsertRows({}, row, row + count - 1);
    m_rows.append(added);
    endInsertRows();
    return remember({});
}

// Deletes a contiguous range by bookmark inside one transaction, and m_rows changes only after the
// commit. For example, in 10 rows with current row 7, removing rows 2 to 4 moves the current row
// to 4. A current row of 3, inside the range, moves to row 2, or to the last row when none
// follows.
bool RecordTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (Result<void> status = checkEditable(); !status)
        return remember(status);
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return remember(dbError(dberr::InvalidArgument));
    Result<RecordTransaction> scope = RecordTransaction::begin(m_database);
    if (!scope)
        return remember(scope.error());
    Result<void> status;
    for (int i = row; i < row + count && status; ++i) {
        status = m_recordset.setBookmark(m_rows.at(i).bookmark);
        if (status)
            status = m_recordset.deleteRecord();
    }
    if (status)
        status = scope->commit();
    if (!status) {
        scope->rollback();
        m_recordset.requery(); // the rows deleted on the way are back
        return remember(status);
    }
    const int current = m_currentRow;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    if (current >= row + count)
        placeCurrent(current - count);
    else if (current >= row)
        placeCurrent(m_rows.isEmpty() ? -1 : qMin(row, static_cast<int>(m_rows.size()) - 1));
    return remember({});
}

} // namespace tavrel
