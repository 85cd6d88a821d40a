#include "core/recorddb/dbconnection.h"

#include "core/recorddb/dbfirstpage.h"
#include "core/recorddb/dbsqlite.h"
#include "core/app/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace tavrel {

const QString DbConnection::KeyColumn = QStringLiteral("!row");

namespace {

const QByteArray PlainHeader("SQLite format 3\0", 16);
// Pages of a protected file; a file of another size cannot be one.
constexpr qint64 CipherPageSize = 1024;

void closeHandle(sqlite3 *db)
{
    sqlite3_close_v2(db);
}

Result<void> execRaw(sqlite3 *db, const char *sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Result<void>{} : DbStatement::mapError(db, rc);
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

void removeWithJournal(const QString &file)
{
    QFile::remove(file);
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

QString siblingName(const QString &path)
{
    QString candidate;
    do {
        candidate = path + QStringLiteral(".tmp")
                    + QString::number(QRandomGenerator::global()->generate(), 16);
    } while (QFileInfo::exists(candidate));
    return candidate;
}

} // namespace

DbConnection::DbConnection(sqlite3 *db, QString path, QByteArray keyHash)
    : m_db(db), m_path(std::move(path)), m_keyHash(std::move(keyHash))
{
}

DbConnection::~DbConnection()
{
    closeHandle(m_db);
}

QByteArray DbConnection::hashOf(const QString &password)
{
    if (password.isEmpty())
        return {};
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}

bool DbConnection::passwordMatches(const QString &password) const
{
    return hashOf(password) == m_keyHash;
}

Result<sqlite3 *> DbConnection::openHandle(const QString &path, const QString &password,
                                             bool create, bool readOnly)
{
    sqlite3 *db = nullptr;
    // The files a connection attaches (copies being written) take its flags, so it may
    // always create; open() has made sure the file itself exists.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // The engine takes file names in UTF-8 on every platform.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        closeHandle(db);
        return dbError(create ? dberr::InvalidPath : dberr::CannotOpen, path);
    }
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    }
    sqlite3_busy_timeout(db, 0);
    // Other processes stay out while the file is open: the lock taken below is kept until
    // the connection closes.
    Result<void> status = execRaw(db, "PRAGMA locking_mode=EXCLUSIVE");
    if (status && create)
        status = execRaw(db, "PRAGMA user_version=1"); // writes the first page
    if (status) {
        // A wrong key shows only here, at the first read.
        const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr,
                                       nullptr, nullptr);
        if (check != SQLITE_OK)
            status = DbStatement::mapError(db, check, path);
    }
    // Only read: the engine still opens the file for writing, as a file in write-ahead mode
    // cannot be read otherwise here, but nothing is written, not even the journal mode.
    if (status && readOnly)
        status = execRaw(db, "PRAGMA query_only = 1");
    if (status && !readOnly && !sqlite3_db_readonly(db, "main")) {
        // Write-ahead logging lets the many one-row updates of the table operations commit
        // without waiting for the disk each time; a crash can lose the last updates but not
        // damage the file. With the exclusive lock it needs no shared-memory file.
        status = execRaw(db, "PRAGMA journal_mode=WAL");
        if (status)
            status = execRaw(db, "PRAGMA synchronous=NORMAL");
        if (status)
            status = execRaw(db, "BEGIN EXCLUSIVE");
        if (status)
            status = execRaw(db, "COMMIT");
        if (status.engineCode() == dberr::FileInUse)
            status = dbError(dberr::FileInUse, path);
    }
    if (!status) {
        closeHandle(db);
        return status.error();
    }
    return db;
}

Result<std::shared_ptr<DbConnection>> DbConnection::open(const QString &path,
                                                           const QString &password,
                                                           bool readOnly)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return dbError(dberr::DatabaseFileNotFound, path);
    // A folder, a pipe or a link that leads nowhere is there, but is no file to open.
    if (const Result<void> readable = checkReadableFile(path); !readable)
        return Error{readable.error().text, readable.error().kind, dberr::CannotOpen};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return dbError(dberr::CannotOpen, path);
    const QByteArray firstPage = file.read(CipherPageSize);
    const QByteArray header = firstPage.left(PlainHeader.size());
    const qint64 size = file.size();
    file.close();
    if (size == 0)
        return dbError(dberr::UnrecognizedFormat, path);
    const bool plain = header == PlainHeader;
    if (!plain && password.isEmpty())
        return dbError(size % CipherPageSize == 0 ? dberr::InvalidPassword
                                                  : dberr::UnrecognizedFormat,
                       path);

    Result<sqlite3 *> handle = openHandle(path, plain ? QString() : password, false, readOnly);
    if (!handle) {
        Error error = handle.error();
        // A protected file and a file that is no database look alike to the engine: a size
        // that fits the page size makes a wrong password the likelier cause, unless the
        // password opens the first page and the damage lies behind it.
        if (error.engineCode == dberr::UnrecognizedFormat && !plain && size % CipherPageSize == 0) {
            error = passwordOpensFirstPage(firstPage, password)
                        ? Error{QStringLiteral("The database '%1' is damaged: the password is "
                                               "right, but its pages fail their check.")
                                    .arg(QDir::toNativeSeparators(path)),
                                ErrorKind::Database, dberr::UnrecognizedFormat}
                        : dbError(dberr::InvalidPassword);
        }
        // The engine cannot open a file it may not write beside (its journal) and calls that
        // a disk error.
        if (error.engineCode == dberr::DiskError && !info.isWritable()) {
            error = Error{QStringLiteral("Cannot open the database '%1': the file is read-only.")
                              .arg(QDir::toNativeSeparators(path)),
                          ErrorKind::Database, dberr::ReadOnly};
        }
        return error;
    }
    return std::shared_ptr<DbConnection>(
        new DbConnection(*handle, path, plain ? QByteArray() : hashOf(password)));
}

Result<std::shared_ptr<DbConnection>> DbConnection::create(const QString &path,
                                                             const QString &password)
{
    if (QFileInfo::exists(path))
        return dbError(dberr::DatabaseExists, path);
    Result<sqlite3 *> handle = openHandle(path, password, true, false);
    if (!handle) {
        removeWithJournal(path);
        return handle.error();
    }
    return std::shared_ptr<DbConnection>(new DbConnection(*handle, path, hashOf(password)));
}

Result<DbStatement> DbConnection::prepare(const QString &sql) const
{
    if (!m_db)
        return dbError(dberr::ObjectInvalid);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()),
                                      &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return DbStatement::mapError(m_db, rc);
    }
    return DbStatement(m_db, statement);
}

Result<void> DbConnection::exec(const QString &sql, const QVariantList &parameters,
                           const QString &subject) const
{
    Result<DbStatement> statement = prepare(sql);
    if (!statement)
        return statement.error();
    for (int i = 0; i < parameters.size(); ++i)
        statement->bind(i + 1, parameters.at(i));
    return statement->run(subject);
}

qint64 DbConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int DbConnection::changes() const
{
    return sqlite3_changes(m_db);
}

std::optional<QString> DbConnection::findTable(const QString &name) const
{
    Result<DbStatement> statement = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!statement)
        return std::nullopt;
    statement->bind(1, name);
    if (!statement->next())
        return std::nullopt;
    return statement->text(0);
}

QStringList DbConnection::tableNames() const
{
    QStringList names;
    Result<DbStatement> statement = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    if (!statement)
        return names;
    while (statement->next())
        names << statement->text(0);
    return names;
}

Result<DbTableDef> DbConnection::tableDef(const QString &table) const
{
    Result<DbStatement> statement =
        prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quote(table)));
    if (!statement)
        return dbError(dberr::ItemNotFound, table);
    DbTableDef def;
    def.name = table;
    for (int i = 0; i < statement->columnCount(); ++i) {
        const QString name = statement->columnName(i);
        if (name == KeyColumn)
            continue;
        const QString type = statement->declaredType(i).toUpper();
        if (type.startsWith(QLatin1String("VARCHAR("))) {
            const int size = type.mid(8, type.size() - 9).toInt();
            def.fields << DbFieldDef::text(name, size);
        } else if (type.contains(QLatin1String("INT"))) {
            def.fields << DbFieldDef::integer(name);
        } else {
            def.fields << DbFieldDef::text(name);
        }
    }
    for (const auto &stored : storedIndexes(table))
        def.indexes << stored.second;
    return def;
}

QList<std::pair<QString, DbIndexDef>> DbConnection::storedIndexes(const QString &table) const
{
    QList<std::pair<QString, DbIndexDef>> indexes;
    Result<DbStatement> statement = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
        "AND sql IS NOT NULL ORDER BY rowid"));
    if (!statement)
        return indexes;
    statement->bind(1, table);
    QStringList stored;
    while (statement->next())
        stored << statement->text(0);
    for (const QString &name : stored) {
        // The engine's index names are unique over the file; ours only per table, so the
        // stored name is the index name, '#' and a serial.
        const int mark = name.lastIndexOf(QLatin1Char('#'));
        DbIndexDef def{mark < 0 ? name : name.left(mark), {}};
        Result<DbStatement> info =
            prepare(QStringLiteral("PRAGMA index_info(%1)").arg(quote(name)));
        if (info && info->next())
            def.field = info->text(2);
        indexes.append({name, def});
    }
    return indexes;
}

QString DbConnection::keyColumn(const QString &table) const
{
    Result<DbStatement> statement =
        prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quote(table)));
    if (statement) {
        for (int i = 0; i < statement->columnCount(); ++i) {
            if (statement->columnName(i) == KeyColumn)
                return quote(KeyColumn);
        }
    }
    return QStringLiteral("rowid");
}

Result<void> DbConnection::exportTo(const QString &file, const QString &password) const
{
    if (!m_db)
        return dbError(dberr::ObjectInvalid);
    Result<void> status = exec(QStringLiteral("ATTACH DATABASE ?1 AS tavrel_copy KEY ?2"),
                               {file, password}, file);
    if (!status) {
        removeWithJournal(file);
        return status.engineCode() == dberr::DiskError ? dbError(dberr::InvalidPath, file)
                                                        : status;
    }
    status = exec(QStringLiteral("SELECT sqlcipher_export('tavrel_copy')"));
    if (status) // an empty database copies nothing; this makes the copy a file all the same
        status = exec(QStringLiteral("PRAGMA tavrel_copy.user_version = 1"));
    if (status) {
        Result<DbStatement> check = prepare(QStringLiteral("PRAGMA tavrel_copy.quick_check"));
        if (!check || !check->next() || check->text(0) != QLatin1String("ok"))
            status = dbError(dberr::UnrecognizedFormat, file);
    }
    // The copy is complete only when every table holds as many rows as the original.
    const QStringList tables = tableNames();
    for (const QString &table : tables) {
        if (!status)
            break;
        Result<DbStatement> count = prepare(
            QStringLiteral("SELECT (SELECT count(*) FROM main.%1), "
                           "(SELECT count(*) FROM tavrel_copy.%1)")
                .arg(quote(table)));
        if (!count || !count->next() || count->int64(0) != count->int64(1))
            status = dbEngineError(QStringLiteral("the copy of '%1' is incomplete").arg(table));
    }
    exec(QStringLiteral("DETACH DATABASE tavrel_copy"));
    if (!status)
        removeWithJournal(file);
    return status;
}

Result<void> DbConnection::changePassword(const QString &newPassword)
{
    if (!m_db)
        return dbError(dberr::ObjectInvalid);
    if (isEncrypted() && !newPassword.isEmpty()) {
        const QByteArray key = newPassword.toUtf8();
        const int rc = sqlite3_rekey(m_db, key.constData(), static_cast<int>(key.size()));
        if (rc != SQLITE_OK)
            return DbStatement::mapError(m_db, rc, m_path);
        m_keyHash = hashOf(newPassword);
        return {};
    }
    if (!isEncrypted() && newPassword.isEmpty())
        return {};

    // The engine cannot encrypt a plain file (or decrypt one) in place.
    const QString copy = siblingName(m_path);
    if (Result<void> status = exportTo(copy, newPassword); !status)
        return status.error();
    std::error_code failed;
    std::filesystem::rename(fsPath(copy), fsPath(m_path), failed);
    if (failed) {
        removeWithJournal(copy);
        return dbError(dberr::PathFileAccess, m_path);
    }
    closeHandle(m_db);
    m_db = nullptr;
    Result<sqlite3 *> handle = openHandle(m_path, newPassword, false, false);
    if (!handle)
        return handle.error();
    m_db = *handle;
    m_keyHash = hashOf(newPassword);
    return {};
}

QString DbConnection::quote(const QString &identifier)
{
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool DbConnection::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' ')))
        return false;
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('[') || c == QLatin1Char(']')
            || c == QLatin1Char('!') || c == QLatin1Char('`'))
            return false;
    }
    return true;
}

} // namespace tavrel
