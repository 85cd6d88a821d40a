#pragma once

#include "core/recorddb/dbquery.h"
#include "core/app/result.h"
#include "core/recorddb/dbtabledef.h"
#include "core/recorddb/recordset.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tavrel {

class DbConnection;

/// A handle of one record database file (sequence, process and switch check databases).
///
/// Every handle of a file in this process shares one connection, and the file stays locked
/// against other processes until the last handle (or recordset) of it goes. A handle opened
/// without a password therefore works on a protected file while a handle with the password
/// is open. Names of tables, fields and indexes are always quoted and values always bound, so
/// names and values taken from files or typed by the user never reach the engine as SQL.
/// Failures come back as errors with the engine's error numbers.
class RecordDatabase {
public:
    RecordDatabase() = default;

    /// Opens an existing file, exclusively and for writing. password empty: none; a file
    /// without a password opens whatever password is given.
    static Result<RecordDatabase> open(const QString &path, const QString &password = {});
    /// Opens an existing file only to read it: the file is left byte for byte as it was,
    /// whatever the caller then makes of it (a file that is refused stays untouched). A file
    /// already open in this process is shared as open() shares it; otherwise the handle has
    /// a connection of its own that nothing else shares, and writes through it fail.
    static Result<RecordDatabase> openReadOnly(const QString &path,
                                               const QString &password = {});
    /// Makes a new, empty file and opens it, protected when password is not empty. A path
    /// without an extension gets ".mdb". Errors: 3044 (folder missing or path not valid),
    /// 3204 (the file exists).
    static Result<RecordDatabase> create(const QString &path, const QString &password = {});
    /// Copies a closed database, without its unused space, into a new file; the copy keeps the
    /// source's password (or its lack of one). The source is not changed.
    static Result<void> compact(const QString &source, const QString &destination,
                           const QString &password = {});
    /// Renames a closed file. Errors: 53 (from missing), 58 (to exists), 75 (file open or
    /// the rename failed).
    static Result<void> renameFile(const QString &from, const QString &to);
    /// Whether a handle in this process holds the file open.
    static bool isOpenInProcess(const QString &path);

    bool isOpen() const;
    QString path() const;
    bool hasPassword() const;
    /// Lets go of this handle; the file closes with the last handle.
    void close();

    QStringList tableNames() const;
    bool hasTable(const QString &name) const;
    /// Error 3265 when there is no such table.
    Result<DbTableDef> tableDef(const QString &name) const;
    /// Makes a table with its fields and indexes. Errors: 3010 (exists), 3125 (a name that
    /// is not valid), 3191 (a field twice), 3259 (a text size outside 1..255), 3264 (no
    /// fields).
    Result<void> createTable(const DbTableDef &table);
    /// Error 3265 when there is no such table.
    Result<void> dropTable(const QString &name);
    /// Errors: 3265 (no such table), 3012 (the new name is taken), 3125.
    Result<void> renameTable(const QString &name, const QString &newName);
    /// Errors: 3265 (no such table), 3375 (the table has an index of that name), 3409 (no
    /// such field), 3125.
    Result<void> createIndex(const QString &table, const DbIndexDef &index);
    /// Error 3265 when the table or the index is missing.
    Result<void> dropIndex(const QString &table, const QString &index);

    /// A table-type recordset in stored order, or in the order of the named index.
    /// Errors: 3078 (no such table), 3800 (no such index).
    Result<Recordset> openTable(const QString &table, const QString &index = {}) const;
    /// A dynaset of the rows that meet the query's filter, in its sort order.
    Result<Recordset> openDynaset(const DbQuery &query) const;
    /// A data view's record source: a table name, or "SELECT * FROM table [ORDER BY …]".
    Result<Recordset> openRecordset(const QString &source) const;
    /// Runs one of the statements the table operations use: CREATE TABLE t (f SHORT,
    /// g TEXT[(n)], …), DROP TABLE t, DROP INDEX i ON t. Anything else is refused (3129).
    Result<void> execute(const QString &sql);
    /// Changes the file password from oldPassword to newPassword (empty: none). Error 3031
    /// when oldPassword is not the file's password.
    Result<void> setPassword(const QString &oldPassword, const QString &newPassword);

private:
    friend class RecordTransaction;

    explicit RecordDatabase(std::shared_ptr<DbConnection> connection);
    Result<void> checkOpen() const;

    std::shared_ptr<DbConnection> m_connection;
};

} // namespace tavrel
