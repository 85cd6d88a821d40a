/*
 * Turns record-database requests into engine SQL over a shared connection. Static functions get
 * connections from DbWorkspace. Members check that the handle is open, resolve names through
 * findTable, validate them with isValidName and build SQL with every name quoted. Multi-step
 * changes run in a RecordTransaction whose commit is reached only after every step succeeds. Each
 * index is stored in the engine under a generated name, which dropIndex finds again through
 * storedIndexes.
 */
#include "core/recorddb/recorddatabase.h"

#include "core/recorddb/dbconnection.h"
#include "core/recorddb/dbsqlparser.h"
#include "core/recorddb/dbworkspace.h"
#include "core/recorddb/recordtransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tavrel {

namespace {

Result<void> destinationError(const QString &file)
{
    // An empty path or a missing parent folder is reported as InvalidPath before existence is
    // checked, so a path into a missing folder never gives DatabaseExists.
    if (file.isEmpty() || !QFileInfo(file).absoluteDir().exists())
        return dbError(dberr::InvalidPath, file);
    if (QFileInfo::exists(file))
        return dbError(dberr::DatabaseExists, file);
    return {};
}

QString columnClause(const DbFieldDef &field)
{
    const QString name = DbConnection::quote(field.name);
    // Integer fields become SMALLINT and every other type VARCHAR of textSize(); a text field
    // whose textSize() is 50 gives its quoted name followed by VARCHAR(50).
    if (field.type == DbFieldType::Integer)
        return name + QLatin1String(" SMALLINT");
    return name + QLatin1String(" VARCHAR(") + QString::number(field.textSize())
           + QLatin1Char(')');
}

} // namespace

RecordDatabase::RecordDatabase(std::shared_ptr<DbConnection> connection)
    : m_connection(std::move(connection))
{
}

Result<RecordDatabase> RecordDatabase::open(const QString &path, const QString &password)
{
    Result<std::shared_ptr<DbConnection>> connection = DbWorkspace::open(path, password);
    if (!connection)
        return connection.error();
    return RecordDatabase(*connection);
}

Result<RecordDatabase> RecordDatabase::openReadOnly(const QString &path,
                                                    const QString &password)
{
    Result<std::shared_ptr<DbConnection>> connection = DbWorkspace::openReadOnly(path, password);
    if (!connection)
        return connection.error();
    return RecordDatabase(*connection);
}

Result<RecordDatabase> RecordDatabase::create(const QString &path, const QString &password)
{
    QString file = path;
    // An empty path is left for destinationError to refuse; any suffix is kept, so data.db stays
    // as it is while data becomes data.mdb.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QLatin1String(".mdb");
    if (Result<void> status = destinationError(file); !status)
        return status.error();
    Result<std::shared_ptr<DbConnection>> connection = DbWorkspace::create(file, password);
    if (!connection)
        return connection.error();
    return RecordDatabase(*connection);
}

Result<void> RecordDatabase::compact(const QString &source, const QString &destination,
                                const QString &password)
{
    // A source open in this process is refused; the source is then opened through the workspace
    // only for the export and released on return.
    if (DbWorkspace::isOpen(source))
        return dbError(dberr::FileInUse, source);
    if (Result<void> status = destinationError(destination); !status)
        return status.error();
    Result<std::shared_ptr<DbConnection>> connection = DbWorkspace::open(source, password);
    if (!connection)
        return connection.error();
    const std::shared_ptr<DbConnection> &db = *connection;
    // An unprotected source gets an empty password for the copy even when one was passed, so the
    // copy keeps the source's protection.
    return db->exportTo(destination, db->isEncrypted() ? password : QString());
}

Result<void> RecordDatabase::renameFile(const QString &from, const QString &to)
{
    if (!QFileInfo::exists(from))
        return dbError(dberr::FileNotFound, from);
    if (QFileInfo::exists(to))
        return dbError(dberr::FileExists, to);
    // isOpen is checked before the rename, so a file is not moved away from a connection that
    // holds it.
    if (DbWorkspace::isOpen(from) || !QFile::rename(from, to))
        return dbError(dberr::PathFileAccess, from);
    return {};
}

bool RecordDatabase::isOpenInProcess(const QString &path)
{
    return DbWorkspace::isOpen(path);
}

bool RecordDatabase::isOpen() const
{
    // A default-constructed or closed handle has no connection.
    return m_connection && m_connection->isOpen();
}

QString RecordDatabase::path() const
{
    return m_connection ? m_connection->path() : QString();
}

bool RecordDatabase::hasPassword() const
{
    return m_connection && m_connection->isEncrypted();
}

void RecordDatabase::close()
{
    // Drops only this handle's share; the connection closes once no other handle or recordset
    // holds it.
    m_connection.reset();
}

Result<void> RecordDatabase::checkOpen() const
{
    // The members returning Result check this first, directly or through openTable and
    // openDynaset.
    return isOpen() ? Result<void>{} : dbError(dberr::ObjectInvalid);
}

QStringList RecordDatabase::tableNames() const
{
    return isOpen() ? m_connection->tableNames() : QStringList();
}

bool RecordDatabase::hasTable(const QString &name) const
{
    return isOpen() && m_connection->findTable(name).has_value();
}

Result<DbTableDef> RecordDatabase::tableDef(const QString &name) const
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    // findTable matches without regard to case and yields the name as stored, which the following
    // engine calls use.
    const std::optional<QString> table = m_connection->findTable(name);
    if (!table)
        return dbError(dberr::ItemNotFound, name);
    return m_connection->tableDef(*table);
}

Result<void> RecordDatabase::createTable(const DbTableDef &table)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    if (!DbConnection::isValidName(table.name))
        return dbError(dberr::InvalidName, table.name);
    if (table.fields.isEmpty())
        return dbError(dberr::NoFieldDefined);
    // Every table gets this row key column ahead of its own fields.
    QStringList columns{DbConnection::quote(DbConnection::KeyColumn)
                        + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (int i = 0; i < table.fields.size(); ++i) {
        const DbFieldDef &field = table.fields.at(i);
        if (!DbConnection::isValidName(field.name))
            return dbError(dberr::InvalidName, field.name);
        // fieldIndex returns the first case-insensitive match, so for fields Name and name, i is 1
        // but fieldIndex gives 0 and DuplicateField is reported.
        if (table.fieldIndex(field.name) != i)
            return dbError(dberr::DuplicateField, field.name);
        // Text sizes from 0 to DefaultTextSize pass; integer fields skip the check whatever size
        // they carry.
        if (field.type == DbFieldType::Text
            && (field.size < 0 || field.size > DbFieldDef::DefaultTextSize))
            return dbError(dberr::InvalidFieldType, field.name);
        columns << columnClause(field);
    }
    // Indexes are validated before anything is written, and each must name one of the new fields.
    for (int i = 0; i < table.indexes.size(); ++i) {
        const DbIndexDef &index = table.indexes.at(i);
        if (!DbConnection::isValidName(index.name))
            return dbError(dberr::InvalidName, index.name);
        if (table.fieldIndex(index.field) < 0)
            return dbError(dberr::InvalidIndexField, index.field);
        if (table.indexIndex(index.name) != i)
            return dbError(dberr::IndexExists, index.name);
    }
    // Existence is checked after validation, so a bad definition reports its own error even when
    // the table exists.
    if (m_connection->findTable(table.name))
        return dbError(dberr::TableExists, table.name);

    // The table and its indexes appear together or not at all.
    Result<RecordTransaction> transaction = RecordTransaction::begin(*this);
    if (!transaction)
        return transaction.error();
    Result<void> status = m_connection->exec(
        QLatin1String("CREATE TABLE ") + DbConnection::quote(table.name) + QLatin1String(" (")
            + columns.join(QLatin1String(", ")) + QLatin1Char(')'),
        {}, table.name);
    // Each createIndex sees the table made just before inside the same transaction; the loop stops
    // at the first failure.
    for (const DbIndexDef &index : table.indexes) {
        if (!status)
            break;
        status = createIndex(table.name, index);
    }
    // Returning on failure skips the commit, which the all-or-nothing rule above relies on.
    if (!status)
        return status;
    return transaction->commit();
}

Result<void> RecordDatabase::dropTable(const QString &name)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> table = m_connection->findTable(name);
    if (!table)
        return dbError(dberr::ItemNotFound, name);
    return m_connection->exec(QLatin1String("DROP TABLE ") + DbConnection::quote(*table), {},
                              *table);
}

Result<void> RecordDatabase::renameTable(const QString &name, const QString &newName)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> table = m_connection->findTable(name);
    if (!table)
        return dbError(dberr::ItemNotFound, name);
    if (!DbConnection::isValidName(newName))
        return dbError(dberr::InvalidName, newName);
    const std::optional<QString> taken = m_connection->findTable(newName);
    // taken equal to table means newName differs from the stored name only in letter case, or not
    // at all; another table under newName is a clash.
    if (taken && *taken != *table)
        return dbError(dberr::ObjectExists, newName);
    if (*table == newName)
        return {};
    const auto rename = [this](const QString &from, const QString &to) {
        return m_connection->exec(QLatin1String("ALTER TABLE ") + DbConnection::quote(from)
                                      + QLatin1String(" RENAME TO ") + DbConnection::quote(to),
                                  {}, from);
    };
    // No table under newName, so one ALTER TABLE does it.
    if (!taken)
        return rename(*table, newName);

    // Only the letter case changes: the engine sees the same name, so go through another.
    QString between;
    // Eight zero-padded hex digits from a random 32-bit value, so 0x1a2b gives
    // tavrel_rename_00001a2b; a new value is drawn while a table of that name exists.
    do {
        between = QStringLiteral("tavrel_rename_%1")
                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (m_connection->findTable(between));
    // The commit is reached only after both renames succeed, so the table is not left committed
    // under the temporary name.
    Result<RecordTransaction> transaction = RecordTransaction::begin(*this);
    if (!transaction)
        return transaction.error();
    Result<void> status = rename(*table, between);
    if (status)
        status = rename(between, newName);
    if (!status)
        return status;
    return transaction->commit();
}

Result<void> RecordDatabase::createIndex(const QString &tableName, const DbIndexDef &index)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> table = m_connection->findTable(tableName);
    if (!table)
        return dbError(dberr::ItemNotFound, tableName);
    if (!DbConnection::isValidName(index.name))
        return dbError(dberr::InvalidName, index.name);
    Result<DbTableDef> def = m_connection->tableDef(*table);
    if (!def)
        return def.error();
    // Checked against the table's current definition, with case-insensitive names.
    const int field = def->fieldIndex(index.field);
    if (field < 0)
        return dbError(dberr::InvalidIndexField, index.field);
    // indexIndex compares defined names, not the stored engine names.
    if (def->indexIndex(index.name) >= 0)
        return dbError(dberr::IndexExists, index.name);

    // Index names are unique per table here but per file in the engine.
    QString stored;
    bool free = false;
    while (!free) {
        // The stored name is the index name, '#', and the random value in unpadded lowercase hex,
        // so idx with 0xff gives idx#ff; the probe looks in sqlite_master for any object of that
        // name, ignoring case.
        stored = index.name + QLatin1Char('#')
                 + QString::number(QRandomGenerator::global()->generate(), 16);
        Result<DbStatement> probe = m_connection->prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"));
        if (!probe)
            return probe.error();
        probe->bind(1, stored);
        // No row means no object of that name, which ends the loop.
        free = !probe->next();
    }
    const DbFieldDef &column = def->fields.at(field);
    QString sql = QLatin1String("CREATE INDEX ") + DbConnection::quote(stored)
                  + QLatin1String(" ON ") + DbConnection::quote(*table) + QLatin1String(" (")
                  + DbConnection::quote(column.name);
    // Text columns get COLLATE NOCASE, so the index orders text without regard to letter case.
    if (column.type == DbFieldType::Text)
        sql += QLatin1String(" COLLATE NOCASE");
    return m_connection->exec(sql + QLatin1Char(')'), {}, *table);
}

Result<void> RecordDatabase::dropIndex(const QString &tableName, const QString &index)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> table = m_connection->findTable(tableName);
    if (!table)
        return dbError(dberr::ItemNotFound, tableName);
    // Each stored pair holds the engine name first and the definition second; the first definition
    // matching index in any case is dropped by its engine name.
    for (const auto &stored : m_connection->storedIndexes(*table)) {
        if (stored.second.name.compare(index, Qt::CaseInsensitive) == 0)
            return m_connection->exec(QLatin1String("DROP INDEX ")
                                          + DbConnection::quote(stored.first),
                                      {}, *table);
    }
    return dbError(dberr::ItemNotFound, index);
}

Result<Recordset> RecordDatabase::openTable(const QString &table, const QString &index) const
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> stored = m_connection->findTable(table);
    // Unlike most members, a missing table here is TableNotFound.
    if (!stored)
        return dbError(dberr::TableNotFound, table);
    return Recordset::open(m_connection, Recordset::Type::Table, DbQuery{*stored, {}, {}},
                           index);
}

Result<Recordset> RecordDatabase::openDynaset(const DbQuery &query) const
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    const std::optional<QString> stored = m_connection->findTable(query.table);
    if (!stored)
        return dbError(dberr::TableNotFound, query.table);
    // The copy carries the table name as stored, with the query's other parts unchanged.
    DbQuery resolved = query;
    resolved.table = *stored;
    return Recordset::open(m_connection, Recordset::Type::Dynaset, resolved, {});
}

Result<Recordset> RecordDatabase::openRecordset(const QString &source) const
{
    // Only text starting, after optional whitespace, with SELECT and a whitespace is parsed, so "
    // select * from Seq" is parsed while "Selection" opens as a table.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!select.match(source).hasMatch())
        return openTable(source);
    Result<DbSqlStatement> statement = DbSqlParser::parse(source);
    if (!statement)
        return statement.error();
    // Only the parsed query is used.
    return openDynaset(statement->query);
}

Result<void> RecordDatabase::execute(const QString &sql)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    Result<DbSqlStatement> statement = DbSqlParser::parse(sql);
    if (!statement)
        return statement.error();
    switch (statement->kind) {
    case DbSqlStatement::Kind::Select:
        return dbError(dberr::CannotExecuteSelect);
    case DbSqlStatement::Kind::CreateTable:
        // Parsed fields only: a table made this way has no indexes.
        return createTable(DbTableDef{statement->table, statement->fields, {}});
    case DbSqlStatement::Kind::DropTable:
        // Checked here so a missing table reports TableDoesNotExist rather than dropTable's
        // ItemNotFound.
        if (!hasTable(statement->table))
            return dbError(dberr::TableDoesNotExist, statement->table);
        return dropTable(statement->table);
    case DbSqlStatement::Kind::DropIndex:
        if (!hasTable(statement->table))
            return dbError(dberr::TableDoesNotExist, statement->table);
        return dropIndex(statement->table, statement->index);
    }
    // Reached for any kind the switch does not return from.
    return dbError(dberr::InvalidSql);
}

Result<void> RecordDatabase::setPassword(const QString &oldPassword, const QString &newPassword)
{
    if (Result<void> status = checkOpen(); !status)
        return status.error();
    // An encrypted file needs its password; an unprotected one accepts only an empty old password.
    const bool oldMatches = m_connection->isEncrypted()
                                ? m_connection->passwordMatches(oldPassword)
                                : oldPassword.isEmpty();
    if (!oldMatches)
        return dbError(dberr::InvalidPassword);
    return m_connection->changePassword(newPassword);
}

} // namespace tavrel
