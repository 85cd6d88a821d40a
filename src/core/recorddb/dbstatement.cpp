/*
 * Wraps one prepared engine statement. bind converts QVariant values into parameters, next steps
 * through rows and keeps the engine's last result code, and the column readers convert the current
 * row back. error and mapError turn a failing code into the layer's Error. The object owns its
 * statement handle and finalizes it when destroyed or moved onto; a moved-from object holds null
 * handles, for which next returns false at once.
 */
#include "core/recorddb/dbstatement.h"

#include "core/recorddb/dbsqlite.h"

#include <QByteArray>

#include <utility>

namespace tavrel {

DbStatement::~DbStatement()
{
    // The engine treats finalizing a null statement as a no-op, so moved-from objects are
    // destroyed without effect.
    sqlite3_finalize(m_statement);
}

DbStatement::DbStatement(DbStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_lastResult(other.m_lastResult)
{
}

DbStatement &DbStatement::operator=(DbStatement &&other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken, otherwise its handle
        // would be lost.
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_lastResult = other.m_lastResult;
    }
    return *this;
}

// index is the engine's 1-based parameter position. SQLITE_TRANSIENT makes the engine copy the
// bytes, which is needed because bytes and utf8 are locals freed when bind returns. Types without
// a case of their own, such as dates, bind as the UTF-8 text of toString.
void DbStatement::bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    if (isInteger(value)) {
        sqlite3_bind_int64(m_statement, index, value.toLongLong());
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Float:
    case QMetaType::Double:
        sqlite3_bind_double(m_statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(m_statement, index, bytes.constData(),
                            static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text64(m_statement, index, utf8.constData(),
                            static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return;
    }
    }
}

bool DbStatement::isInteger(const QVariant &value)
{
    // Bool and the char types count as integers, so true binds as 1.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// True only for a row; SQLITE_DONE and any failure both give false, and the code stays in
// m_lastResult for error().
bool DbStatement::next()
{
    if (!m_statement)
        return false;
    m_lastResult = sqlite3_step(m_statement);
    return m_lastResult == SQLITE_ROW;
}

Result<void> DbStatement::run(const QString &subject)
{
    // Rows are stepped past and dropped, so run suits statements executed for their effect.
    while (next()) {
    }
    return error(subject);
}

Result<void> DbStatement::error(const QString &subject) const
{
    if (m_lastResult == SQLITE_OK || m_lastResult == SQLITE_ROW || m_lastResult == SQLITE_DONE)
        return {};
    return mapError(m_db, m_lastResult, subject);
}

int DbStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString DbStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QString DbStatement::declaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_statement, column));
}

QVariant DbStatement::value(int column) const
{
    // Integers come back as qint64 whatever the column's declared type; text is read through
    // text().
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }
    default: return text(column);
    }
}

qint64 DbStatement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString DbStatement::text(int column) const
{
    // The pointer is fetched before the byte count, so the count measures the UTF-8 form, and a
    // text holding a zero byte is read whole.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

Error DbStatement::mapError(sqlite3 *db, int resultCode, const QString &subject)
{
    // Masking reduces an extended result code to its primary code, so every busy variant still
    // maps to FileInUse.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return dbError(dberr::FileInUse, subject);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: {
        // A damaged page is the file's damage, whatever statement met it: name the file.
        const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
        // Without a file name from the engine, the subject is named instead.
        return dbError(dberr::UnrecognizedFormat,
                       file && *file ? QString::fromUtf8(file) : subject);
    }
    // These texts have no '%1', so the subject is not passed.
    case SQLITE_FULL: return dbError(dberr::DiskFull);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return dbError(dberr::DiskError);
    case SQLITE_READONLY: return dbError(dberr::ReadOnly);
    case SQLITE_PERM: return dbError(dberr::CannotOpen, subject);
    default:
        // Codes without a number of their own carry the engine's words: the handle's last message
        // when there is a handle, otherwise the generic text for the code.
        return dbEngineError(db ? QString::fromUtf8(sqlite3_errmsg(db))
                                : QString::fromUtf8(sqlite3_errstr(resultCode)));
    }
}

} // namespace tavrel
