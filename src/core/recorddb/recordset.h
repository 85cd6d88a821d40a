#pragma once

#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbquery.h"
#include "core/app/result.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace tavrel {

class DbConnection;

/// The rows of one table, walked one at a time: a table-type recordset (stored order, or
/// the order of an index) or a dynaset (filtered and sorted). The rows and their order are
/// fixed when the recordset opens or is requeried; rows it adds join at the end, rows it
/// deletes leave. Every field value is read fresh when the recordset moves to a row.
///
/// Bookmarks are the rows' numbers: a bookmark taken from one recordset finds the same row
/// in any later recordset of the table, also after the file was closed and opened again.
class Recordset {
public:
    enum class Type { Table, Dynaset };
    enum class EditMode { None, Edit, AddNew };

    Recordset() = default;
    ~Recordset();
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    /// Lets go of the rows; the database file closes with its last handle.
    void close();

    Type type() const { return m_type; }
    /// The table's stored name.
    QString tableName() const { return m_query.table; }
    /// The fields in the order of creation.
    const QList<DbFieldDef> &fields() const { return m_fields; }
    /// Position of a field, found without regard to case; -1 when missing.
    int fieldIndex(const QString &name) const;

    /// The name of the index that orders a table-type recordset; empty for stored order.
    QString index() const { return m_index; }
    /// Orders a table-type recordset by one of its table's indexes (empty: stored order)
    /// and moves to the first row.
    Result<void> setIndex(const QString &indexName);
    /// Reads the rows again (rows added or removed elsewhere show) and moves to the first.
    Result<void> requery();

    /// The number of rows, exact.
    int recordCount() const { return static_cast<int>(m_keys.size()); }
    /// True after moving past the last row, and on an empty recordset.
    bool eof() const;
    /// True after moving before the first row, and on an empty recordset.
    bool bof() const;
    /// Whether there is a row to read (not EOF, BOF or a row just deleted).
    bool hasCurrent() const;

    Result<void> moveFirst();
    Result<void> moveLast();
    Result<void> moveNext();
    Result<void> movePrevious();
    /// Position of the current row among the rows, from 0; -1 without a current row.
    int absolutePosition() const;
    Result<void> setAbsolutePosition(int position);

    /// The current row's bookmark.
    Result<qint64> bookmark() const;
    /// Makes the row of the bookmark current.
    Result<void> setBookmark(qint64 bookmark);
    /// Bookmark of the row last added or changed through this recordset; 0 when none.
    qint64 lastModified() const { return m_lastModified; }

    /// A field of the current row (of the edit buffer while editing): a null QVariant for a
    /// field without a value, an int for Integer fields, a QString for Text fields.
    Result<QVariant> value(const QString &field) const;
    /// The field as text; empty when it has no value or cannot be read.
    QString text(const QString &field) const;

    EditMode editMode() const { return m_mode; }
    /// Starts changing the current row.
    Result<void> edit();
    /// Starts a new row, every field without a value.
    Result<void> addNew();
    /// Sets a field in the edit buffer; checked when the row is stored.
    Result<void> setValue(const QString &field, const QVariant &value);
    /// Stores the edit buffer. A text too long for its field, an integer outside 16 bits or
    /// a value of the wrong kind is refused; the buffer stays for another try.
    Result<void> update();
    void cancelUpdate();
    /// Deletes the current row; there is no current row until the next move.
    Result<void> deleteRecord();

private:
    friend class RecordDatabase;

    static Result<Recordset> open(std::shared_ptr<DbConnection> connection, Type type,
                                    const DbQuery &query, const QString &indexName);
    Result<void> load();
    /// From the current position, walks in step (+1/-1) to the first row that still exists.
    void settle(int step);
    bool loadRow();
    Result<QVariant> convert(int field, const QVariant &value) const;
    Result<void> checkOpen() const;

    std::shared_ptr<DbConnection> m_connection;
    Type m_type = Type::Table;
    DbQuery m_query;
    QString m_index;
    QString m_keyColumn;
    QList<DbFieldDef> m_fields;
    QList<qint64> m_keys;
    // -1 before the first row, m_keys.size() after the last.
    int m_pos = 0;
    // The row at m_pos was deleted: "current" is the gap before m_keys[m_pos].
    bool m_onDeleted = false;
    QVariantList m_row;
    EditMode m_mode = EditMode::None;
    QVariantList m_buffer;
    QList<bool> m_changed;
    qint64 m_lastModified = 0;
};

} // namespace tavrel
