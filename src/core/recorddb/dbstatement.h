#pragma once

#include "core/recorddb/dberror.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace tavrel {

/// One prepared statement of the engine, finalized when it goes away. Values are bound as
/// parameters, never pasted into the SQL text.
class DbStatement {
public:
    DbStatement() = default;
    DbStatement(sqlite3 *db, sqlite3_stmt *statement) : m_db(db), m_statement(statement) {}
    ~DbStatement();
    DbStatement(DbStatement &&other) noexcept;
    DbStatement &operator=(DbStatement &&other) noexcept;
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    /// Binds parameter index (1-based): null, integer, floating point, bytes or text.
    void bind(int index, const QVariant &value);
    /// Steps to the next row: true while there is one; false at the end or on an error.
    bool next();
    /// Steps until the end; the error of the first failing step.
    Result<void> run(const QString &subject = {});
    /// The error of the last step, if it failed.
    Result<void> error(const QString &subject = {}) const;

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    /// Null, qint64, double, QByteArray or QString, as the engine holds the value.
    QVariant value(int column) const;
    qint64 int64(int column) const;
    QString text(int column) const;

    /// True when value holds a whole number of any width, signed or not (bool included).
    static bool isInteger(const QVariant &value);

    /// The error an engine result code stands for.
    static Error mapError(sqlite3 *db, int resultCode, const QString &subject = {});

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_lastResult = 0;
};

} // namespace tavrel
