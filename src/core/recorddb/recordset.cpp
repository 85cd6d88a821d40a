/*
 * Walks the rows of one table through a snapshot of row keys. open() checks the query against the
 * table definition, and load() then runs one SELECT of the key column alone. That SELECT applies
 * the filter and the order, which is the query's sort or one index's field, and its results fill
 * m_keys. m_pos indexes that list. Each move goes through settle()/loadRow(), which fetch the
 * fields of the row under m_pos fresh and drop keys whose rows have gone. edit() or addNew() opens
 * a buffer, setValue() fills it and update() converts and writes it. deleteRecord() removes the
 * key and leaves a gap state (m_onDeleted) that the next move clears.
 */
#include "core/recorddb/recordset.h"

#include "core/recorddb/dbconnection.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <utility>

namespace tavrel {

namespace {

// Maps each DbCompare to its SQL operator text. The two null tests take no operand, and load()
// emits them without a parameter. A value outside the enum yields the empty string below.
QString comparison(DbCompare compare)
{
    switch (compare) {
    case DbCompare::Equal: return QStringLiteral("=");
    case DbCompare::NotEqual: return QStringLiteral("<>");
    case DbCompare::Less: return QStringLiteral("<");
    case DbCompare::LessOrEqual: return QStringLiteral("<=");
    case DbCompare::Greater: return QStringLiteral(">");
    case DbCompare::GreaterOrEqual: return QStringLiteral(">=");
    case DbCompare::IsNull: return QStringLiteral("IS NULL");
    case DbCompare::IsNotNull: return QStringLiteral("IS NOT NULL");
    }
    return {};
}

} // namespace

Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&other) noexcept = default;
Recordset &Recordset::operator=(Recordset &&other) noexcept = default;

// Checks the query against the table definition before any SQL is built. A missing table, filter
// field or sort field fails with an error naming it. An index, when given, is kept in the
// definition's spelling, so later lookups by that name match.
Result<Recordset> Recordset::open(std::shared_ptr<DbConnection> connection, Type type,
                                    const DbQuery &query, const QString &indexName)
{
    Result<DbTableDef> def = connection->tableDef(query.table);
    if (!def)
        return dbError(dberr::TableNotFound, query.table);
    for (const DbCondition &condition : query.filter) {
        if (def->fieldIndex(condition.field) < 0)
            return dbError(dberr::ItemNotFound, condition.field);
    }
    for (const DbSortKey &key : query.sort) {
        if (def->fieldIndex(key.field) < 0)
            return dbError(dberr::ItemNotFound, key.field);
    }
    Recordset rs;
    rs.m_connection = std::move(connection);
    rs.m_type = type;
    rs.m_query = query;
    rs.m_fields = def->fields;
    // The key column goes into SQL unquoted. Its values are the keys and bookmarks.
    rs.m_keyColumn = rs.m_connection->keyColumn(query.table);
    if (!indexName.isEmpty()) {
        const int at = def->indexIndex(indexName);
        if (at < 0)
            return dbError(dberr::NotAnIndex, indexName);
        rs.m_index = def->indexes.at(at).name;
    }
    // load() runs the query and settles on the first row. On failure the half-built recordset is
    // dropped and only the error returns.
    if (Result<void> status = rs.load(); !status)
        return status.error();
    return rs;
}

// Move-assigning a default Recordset releases this holder's share of the connection and resets
// every field, so isOpen() turns false.
void Recordset::close()
{
    *this = Recordset();
}

// Linear search. When two names differ only in case, the first one in creation order wins.
int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Fails both for a closed recordset and for one whose connection was closed under it.
Result<void> Recordset::checkOpen() const
{
    if (!m_connection || !m_connection->isOpen())
        return dbError(dberr::ObjectInvalid);
    return {};
}

// Builds the key-only SELECT and replaces m_keys with its result; no field values are read here.
// Parameters are numbered only by the conditions that bind a value. For example, filters [A
// IsNull, B = 5, C < 3] give "A IS NULL AND B = ?1 AND C < ?2". Text columns compare and sort with
// COLLATE NOCASE.
Result<void> Recordset::load()
{
    QList<DbSortKey> sort = m_query.sort;
    if (!m_index.isEmpty()) {
        // The index is looked up again on every load, so an index dropped since open() fails here
        // with NotAnIndex.
        Result<DbTableDef> def = m_connection->tableDef(m_query.table);
        const int at = def ? def->indexIndex(m_index) : -1;
        if (at < 0)
            return dbError(dberr::NotAnIndex, m_index);
        // An index replaces the query's own sort with one ascending key on the index's field.
        sort = {DbSortKey{def->indexes.at(at).field, true}};
    }

    const QString table = DbConnection::quote(m_query.table);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_keyColumn, table);
    QStringList where;
    QVariantList parameters;
    for (const DbCondition &condition : m_query.filter) {
        // Filter fields were checked against the definition in open(), so this position is
        // expected to be found.
        const int field = fieldIndex(condition.field);
        const QString column = DbConnection::quote(m_fields.at(field).name);
        const QString op = comparison(condition.compare);
        if (condition.compare == DbCompare::IsNull || condition.compare == DbCompare::IsNotNull) {
            where << column + QLatin1Char(' ') + op;
            continue;
        }
        // The parameter's number is the list size after appending, which keeps ?n in step with the
        // bind loop below.
        parameters << condition.value;
        // Names go in by concatenation: a later arg() would rewrite a '%n' inside them.
        QString term = column + QLatin1Char(' ') + op + QLatin1String(" ?")
                       + QString::number(parameters.size());
        if (m_fields.at(field).type == DbFieldType::Text)
            term += QLatin1String(" COLLATE NOCASE"); // texts compare without regard to case
        where << term;
    }
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where.join(QLatin1String(" AND "));
    QStringList order;
    for (const DbSortKey &key : sort) {
        const int field = fieldIndex(key.field);
        // Sort keys from an index were not checked by open(), so they are checked here.
        if (field < 0)
            return dbError(dberr::ItemNotFound, key.field);
        QString term = DbConnection::quote(m_fields.at(field).name);
        if (m_fields.at(field).type == DbFieldType::Text)
            term += QLatin1String(" COLLATE NOCASE");
        order << term + (key.ascending ? QLatin1String(" ASC") : QLatin1String(" DESC"));
    }
    order << m_keyColumn + QLatin1String(" ASC"); // rows that sort alike keep stored order
    sql += QLatin1String(" ORDER BY ") + order.join(QLatin1String(", "));

    Result<DbStatement> statement = m_connection->prepare(sql);
    if (!statement)
        return statement.error();
    // SQL positional parameters start at 1, matching the ?n marks.
    for (int i = 0; i < parameters.size(); ++i)
        statement->bind(i + 1, parameters.at(i));
    QList<qint64> keys;
    while (statement->next())
        keys << statement->int64(0);
    // A stepping error reported after the loop fails the load. m_keys keeps its old contents
    // because it is only assigned after this point.
    if (Result<void> status = statement->error(m_query.table); !status)
        return status.error();

    // Dropping any edit and starting at 0 puts the recordset on the first row. settle(+1) then
    // skips leading rows that have vanished.
    m_keys = keys;
    m_mode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
    m_pos = 0;
    settle(+1);
    return {};
}

// Reads the key column plus every field for the key at m_pos; column 0 is the key, so field i sits
// at column i + 1. It returns false when prepare fails or no row has that key, and m_row is left
// as it was in that case. The caller must keep m_pos inside m_keys.
bool Recordset::loadRow()
{
    QStringList columns{m_keyColumn};
    for (const DbFieldDef &field : m_fields)
        columns << DbConnection::quote(field.name);
    Result<DbStatement> statement =
        m_connection->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                  .arg(columns.join(QLatin1String(", ")),
                                       DbConnection::quote(m_query.table), m_keyColumn));
    if (!statement)
        return false;
    statement->bind(1, m_keys.at(m_pos));
    if (!statement->next())
        return false;
    m_row.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        QVariant value = statement->value(i + 1);
        if (!value.isNull()) {
            // Integer fields come back as int and Text fields as QString, the types value()
            // documents.
            if (m_fields.at(i).type == DbFieldType::Integer && DbStatement::isInteger(value))
                value = QVariant(static_cast<int>(value.toLongLong()));
            else if (m_fields.at(i).type == DbFieldType::Text)
                value = QVariant(value.toString());
        }
        m_row << value;
    }
    return true;
}

// Clears the row and the gap state, then removes keys whose rows no longer load. With step +1 the
// next key slides into m_pos; with -1 m_pos steps back. For example, with keys [4,7,9], m_pos 1
// and row 7 gone, +1 leaves [4,9] on key 9 and -1 leaves [4,9] on key 4. Running off either end
// leaves m_pos at -1 or at the list size with no row.
void Recordset::settle(int step)
{
    m_onDeleted = false;
    m_row.clear();
    // A closed recordset has nothing to load.
    if (!m_connection)
        return;
    while (m_pos >= 0 && m_pos < m_keys.size()) {
        if (loadRow())
            return;
        // The row went away through another handle: it is no longer part of this recordset.
        m_keys.removeAt(m_pos);
        if (step < 0)
            --m_pos;
    }
    m_row.clear();
}

// Accepted only on table-type recordsets. The name is resolved before m_index changes, so a bad
// name leaves the ordering as it was. Success reloads the rows and moves to the first.
Result<void> Recordset::setIndex(const QString &indexName)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (m_type != Type::Table)
        return dbError(dberr::NotSupported);
    QString index;
    if (!indexName.isEmpty()) {
        Result<DbTableDef> def = m_connection->tableDef(m_query.table);
        const int at = def ? def->indexIndex(indexName) : -1;
        if (at < 0)
            return dbError(dberr::NotAnIndex, indexName);
        index = def->indexes.at(at).name;
    }
    m_index = index;
    return load();
}

// Re-reads the table definition so fields added or removed elsewhere show, then reloads the keys
// and moves to the first row.
Result<void> Recordset::requery()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    Result<DbTableDef> def = m_connection->tableDef(m_query.table);
    if (!def)
        return dbError(dberr::TableNotFound, m_query.table);
    m_fields = def->fields;
    return load();
}

// Stays false on a deleted gap even when the deleted row was the last. For example, deleting the
// only row of [3] leaves the list empty with m_pos 0 and the gap flag set, so eof() is false.
// moveNext() then clears the gap and eof() turns true.
bool Recordset::eof() const
{
    return !m_onDeleted && m_pos >= m_keys.size();
}

// An empty recordset counts as BOF whatever m_pos holds.
bool Recordset::bof() const
{
    return !m_onDeleted && (m_pos < 0 || m_keys.isEmpty());
}

bool Recordset::hasCurrent() const
{
    return !m_onDeleted && m_pos >= 0 && m_pos < m_keys.size();
}

// Any move discards a pending edit buffer. The empty case fails before that, so a buffer survives
// a refused move.
Result<void> Recordset::moveFirst()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (m_keys.isEmpty())
        return dbError(dberr::NoCurrentRecord);
    cancelUpdate();
    m_pos = 0;
    settle(+1);
    return {};
}

// Settles backwards, so vanished trailing rows lead toward the start rather than past the end.
Result<void> Recordset::moveLast()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (m_keys.isEmpty())
        return dbError(dberr::NoCurrentRecord);
    cancelUpdate();
    m_pos = static_cast<int>(m_keys.size()) - 1;
    settle(-1);
    return {};
}

// From BOF (m_pos -1) this lands on row 0. From a deleted gap it stays on m_pos, which already
// holds the following key.
Result<void> Recordset::moveNext()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (eof())
        return dbError(dberr::NoCurrentRecord);
    cancelUpdate();
    if (!m_onDeleted)
        ++m_pos; // after a delete the next row already sits at m_pos
    settle(+1);
    return {};
}

// From a deleted gap, m_pos holds the following key, so decrementing lands on the row before the
// deleted one. From EOF it lands on the last row.
Result<void> Recordset::movePrevious()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (bof())
        return dbError(dberr::NoCurrentRecord);
    cancelUpdate();
    --m_pos;
    settle(-1);
    return {};
}

int Recordset::absolutePosition() const
{
    return hasCurrent() ? m_pos : -1;
}

// If the target row has vanished, settle(+1) lands on the next surviving row instead.
Result<void> Recordset::setAbsolutePosition(int position)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (position < 0 || position >= m_keys.size())
        return dbError(dberr::InvalidArgument);
    cancelUpdate();
    m_pos = position;
    settle(+1);
    return {};
}

Result<qint64> Recordset::bookmark() const
{
    if (!hasCurrent())
        return dbError(m_onDeleted ? dberr::RecordDeleted : dberr::NoCurrentRecord);
    return m_keys.at(m_pos);
}

// Unlike the moves, a vanished target does not walk on. Its key is removed, the recordset sits in
// the gap at that position, and InvalidBookmark returns. For example, with keys [4,7,9] and row 7
// gone, the keys become [4,9] with m_pos 1. moveNext() then lands on 9 without incrementing.
Result<void> Recordset::setBookmark(qint64 bookmark)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const int at = static_cast<int>(m_keys.indexOf(bookmark));
    if (at < 0)
        return dbError(dberr::InvalidBookmark);
    cancelUpdate();
    m_pos = at;
    m_onDeleted = false;
    if (!loadRow()) {
        m_keys.removeAt(at);
        m_onDeleted = true;
        m_row.clear();
        return dbError(dberr::InvalidBookmark);
    }
    return {};
}

// While editing, the buffer answers even without a current row, as after addNew(). The size check
// refuses a row that was not filled for the present field list.
Result<QVariant> Recordset::value(const QString &field) const
{
    const int at = fieldIndex(field);
    if (at < 0)
        return dbError(dberr::ItemNotFound, field);
    if (m_mode != EditMode::None)
        return m_buffer.at(at);
    if (!hasCurrent() || m_row.size() != m_fields.size())
        return dbError(m_onDeleted ? dberr::RecordDeleted : dberr::NoCurrentRecord);
    return m_row.at(at);
}

// Errors and null values both come back as an empty string.
QString Recordset::text(const QString &field) const
{
    const Result<QVariant> v = value(field);
    return v ? v->toString() : QString();
}

// Reloads the row so the buffer starts from what is stored now, not from what was read on arrival.
// All change flags start false, so update() writes only fields passed to setValue().
Result<void> Recordset::edit()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (!hasCurrent())
        return dbError(m_onDeleted ? dberr::RecordDeleted : dberr::NoCurrentRecord);
    if (!loadRow()) // start from what the row holds now
        return dbError(dberr::RecordDeleted);
    m_buffer = m_row;
    m_changed = QList<bool>(m_fields.size(), false);
    m_mode = EditMode::Edit;
    return {};
}

// Needs no current row and leaves the position as it is. The buffer holds one null QVariant per
// field.
Result<void> Recordset::addNew()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    m_buffer = QVariantList(m_fields.size());
    m_changed = QList<bool>(m_fields.size(), false);
    m_mode = EditMode::AddNew;
    return {};
}

// Stores the value unconverted; convert() checks it in update(). Field names match without regard
// to case.
Result<void> Recordset::setValue(const QString &field, const QVariant &value)
{
    if (m_mode == EditMode::None)
        return dbError(dberr::UpdateWithoutEdit);
    const int at = fieldIndex(field);
    if (at < 0)
        return dbError(dberr::ItemNotFound, field);
    m_buffer[at] = value;
    m_changed[at] = true;
    return {};
}

// Null or invalid values store as null. Text length counts code points, via toUcs4, against
// textSize(). Any field that is not Text stores a 16-bit integer, taken from an integer kind, a
// double, a float or a trimmed numeric string. For example, "2.5" gives 2, "3.5" gives 4 and
// "32767.6" rounds to 32768, which overflows.
Result<QVariant> Recordset::convert(int field, const QVariant &value) const
{
    const DbFieldDef &def = m_fields.at(field);
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (def.type == DbFieldType::Text) {
        if (!value.canConvert<QString>())
            return dbError(dberr::ConversionError, def.name);
        const QString text = value.toString();
        if (text.toUcs4().size() > def.textSize())
            return dbError(dberr::FieldTooSmall, def.name);
        return QVariant(text);
    }

    double number = 0;
    if (DbStatement::isInteger(value)) {
        // Unsigned 64-bit values above the 16-bit maximum are refused before toLongLong() reads
        // them as signed.
        if (value.metaType().id() == QMetaType::ULongLong
            && value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint16>::max()))
            return dbError(dberr::NumericOverflow, def.name);
        number = static_cast<double>(value.toLongLong());
    } else if (value.metaType().id() == QMetaType::Double
               || value.metaType().id() == QMetaType::Float) {
        number = value.toDouble();
    } else if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return dbError(dberr::ConversionError, def.name);
    } else {
        return dbError(dberr::ConversionError, def.name);
    }
    // Refuses NaN and infinities, which a double or a parsed string can carry.
    if (!std::isfinite(number))
        return dbError(dberr::ConversionError, def.name);
    number = std::nearbyint(number); // halves go to the even neighbour, as the old engine did
    if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        return dbError(dberr::NumericOverflow, def.name);
    return QVariant(static_cast<int>(number));
}

// Converts only the changed fields. The first failing conversion returns with the mode and buffer
// intact for another try. An added row with no changed field uses DEFAULT VALUES. An edited row
// with no change writes nothing but still updates lastModified and reloads the row.
Result<void> Recordset::update()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (m_mode == EditMode::None)
        return dbError(dberr::UpdateWithoutEdit);

    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed.at(i))
            continue;
        Result<QVariant> stored = convert(i, m_buffer.at(i));
        if (!stored)
            return stored.error();
        columns << DbConnection::quote(m_fields.at(i).name);
        values << *stored;
    }
    const QString table = DbConnection::quote(m_query.table);

    if (m_mode == EditMode::AddNew) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 1; i <= values.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QLatin1String(", ")),
                           marks.join(QLatin1String(", ")));
        }
        if (Result<void> status = m_connection->exec(sql, values, m_query.table); !status)
            return status.error();
        // The new row's key joins the end of m_keys, so the row is reachable by moving even though
        // the SELECT order is not applied again.
        const qint64 key = m_connection->lastInsertRowId();
        // atEnd is computed before appending. For example, with keys [4,7] and m_pos 2 (EOF),
        // appending 12 moves m_pos to 3, still EOF rather than on the new row.
        const bool atEnd = !m_onDeleted && m_pos >= m_keys.size();
        m_keys.append(key);
        if (atEnd)
            m_pos = static_cast<int>(m_keys.size()); // still after the last row
        m_lastModified = key;
    } else {
        // Edit mode is entered only with a current row, and every move cancels it, so m_pos still
        // holds the edited row's key.
        const qint64 key = m_keys.at(m_pos);
        if (!columns.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < columns.size(); ++i)
                sets << columns.at(i) + QLatin1String(" = ?") + QString::number(i + 1);
            // The key follows the SET values, so two changed fields give "?1, ?2" with the key
            // bound at "?3".
            values << key;
            const QString sql = QLatin1String("UPDATE ") + table + QLatin1String(" SET ")
                                + sets.join(QLatin1String(", ")) + QLatin1String(" WHERE ")
                                + m_keyColumn + QLatin1String(" = ?")
                                + QString::number(values.size());
            if (Result<void> status = m_connection->exec(sql, values, m_query.table); !status)
                return status.error();
            // No row changed means the row was deleted elsewhere. The buffer is kept.
            if (m_connection->changes() == 0)
                return dbError(dberr::RecordDeleted);
        }
        m_lastModified = key;
        // Refreshes m_row so value() shows the converted, stored values.
        loadRow();
    }
    cancelUpdate();
    return {};
}

// Leaves the position and the current row untouched.
void Recordset::cancelUpdate()
{
    m_mode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// Any pending edit is dropped first, even when the delete then fails. After removal, m_pos holds
// the following key, and the gap flag makes hasCurrent(), eof() and bof() report the gap until the
// next move.
Result<void> Recordset::deleteRecord()
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    cancelUpdate();
    if (!hasCurrent())
        return dbError(m_onDeleted ? dberr::RecordDeleted : dberr::NoCurrentRecord);
    const Result<void> status = m_connection->exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
            .arg(DbConnection::quote(m_query.table), m_keyColumn),
        {m_keys.at(m_pos)}, m_query.table);
    if (!status)
        return status;
    m_keys.removeAt(m_pos);
    m_onDeleted = true;
    m_row.clear();
    return {};
}

} // namespace tavrel
