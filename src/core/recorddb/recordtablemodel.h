#pragma once

#include "core/app/result.h"
#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbquery.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tavrel {

/// The rows of a table or a query of a record database for a grid: one column per field,
/// headed by the field's name, and a current row for the edit boxes beside the grid.
///
/// The rows are read when the source is set and on refresh(); changes made elsewhere show
/// after refresh(). An editable model writes every change through to the file at once; a
/// value the field cannot hold (a text too long, an integer outside 16 bits) is refused with
/// the engine's error and the model stays as it was. New rows join at the end, as they do
/// in a recordset.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Access { ReadOnly, Editable };

    explicit RecordTableModel(QObject *parent = nullptr);

    /// Shows a table, or the rows of "SELECT * FROM table [WHERE …] [ORDER BY …]". On an error
    /// the model is left empty.
    Result<void> setSource(const RecordDatabase &database, const QString &source,
                           Access access = Access::ReadOnly);
    /// Shows the rows of a query.
    Result<void> setQuery(const RecordDatabase &database, const DbQuery &query,
                          Access access = Access::ReadOnly);
    /// Shows nothing and lets go of the file.
    void clear();
    /// Reads the rows again; the current row stays on its record while it is still there.
    Result<void> refresh();

    bool isEditable() const { return m_access == Access::Editable; }
    QString tableName() const { return m_recordset.tableName(); }
    const QList<DbFieldDef> &fields() const { return m_recordset.fields(); }
    /// The column of a field, found without regard to case; -1 when missing.
    int fieldColumn(const QString &field) const { return m_recordset.fieldIndex(field); }

    /// The row whose fields the edit boxes show; -1 for none. currentRowChanged() tells when
    /// another record becomes current, also when it moves into the same position.
    int currentRow() const { return m_currentRow; }
    /// Makes row current (-1: none); a row outside the model makes none current.
    void setCurrentRow(int row);

    /// The stored value: null, an int or a QString.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const;
    /// Writes one field of a row through to the file.
    Result<void> setValue(int row, int column, const QVariant &value);
    Result<void> setValue(int row, const QString &field, const QVariant &value);
    /// Appends a row with every field empty; its position on success.
    Result<int> appendRow();
    /// Deletes count rows from row on, all or none.
    Result<void> removeRecords(int row, int count = 1);
    /// Why the last change through setData(), insertRows() or removeRows() was refused.
    Error lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    /// Rows can only be added at the end.
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

signals:
    void currentRowChanged(int current, int previous);

private:
    struct Row {
        qint64 bookmark = 0;
        QVariantList values;
    };

    Result<void> open(const RecordDatabase &database, Result<Recordset> recordset,
                      Access access);
    /// The rows of the recordset, in its order.
    Result<QList<Row>> readRows();
    /// The record now stored under the bookmark.
    Result<Row> readRow(qint64 bookmark);
    Result<void> checkEditable() const;
    bool isCell(const QModelIndex &index) const;
    bool remember(const Result<void> &status);
    void placeCurrent(int row);

    RecordDatabase m_database;
    Recordset m_recordset;
    Access m_access = Access::ReadOnly;
    QList<Row> m_rows;
    int m_currentRow = -1;
    qint64 m_currentBookmark = 0;
    Error m_lastError;
};

} // namespace tavrel
