#pragma once

#include "core/recorddb/dberror.h"
#include "core/app/result.h"
#include "core/recorddb/dbstatement.h"
#include "core/recorddb/dbtabledef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

struct sqlite3;

namespace tavrel {

/// The one engine connection to one database file. It holds the file locked against other
/// processes while it lives; every handle of the file in this process shares it (DbWorkspace).
/// It keeps only a hash of the file password, never the password itself.
class DbConnection {
public:
    /// Name of the hidden row-number column of every table: stored order and bookmarks.
    /// Field names may not contain '!', so it never meets a field.
    static const QString KeyColumn;

    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    /// Opens an existing file; an empty password means none. A file without a password opens
    /// whatever password is given. readOnly: the file is only read and left byte for byte as
    /// it was (its journal mode is not switched), so a file a caller then refuses is
    /// unchanged.
    static Result<std::shared_ptr<DbConnection>> open(const QString &path,
                                                        const QString &password,
                                                        bool readOnly = false);
    /// Makes a new file, protected when password is not empty.
    static Result<std::shared_ptr<DbConnection>> create(const QString &path,
                                                          const QString &password);

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    bool isEncrypted() const { return !m_keyHash.isEmpty(); }
    bool passwordMatches(const QString &password) const;

    Result<DbStatement> prepare(const QString &sql) const;
    /// Runs one statement with its parameters bound in order.
    Result<void> exec(const QString &sql, const QVariantList &parameters = {},
                 const QString &subject = {}) const;
    qint64 lastInsertRowId() const;
    /// A savepoint name not used before on this connection.
    QString newSavepointName() { return QStringLiteral("tavrel_sp%1").arg(++m_savepoints); }
    int changes() const;

    /// The stored name of a table, looked up without regard to case.
    std::optional<QString> findTable(const QString &name) const;
    /// The tables in the order of creation, without the engine's own.
    QStringList tableNames() const;
    /// Fields and indexes of a table given by its stored name.
    Result<DbTableDef> tableDef(const QString &table) const;
    /// Indexes of a table: the engine's name of each and its definition.
    QList<std::pair<QString, DbIndexDef>> storedIndexes(const QString &table) const;
    /// The column that numbers the rows of a table in stored order.
    QString keyColumn(const QString &table) const;

    /// Copies the whole database into the new file (protected when password is not empty)
    /// and checks the copy; a failed copy is removed.
    Result<void> exportTo(const QString &file, const QString &password) const;
    /// Gives the file a new password, an empty one removing it. A file that changes between
    /// plain and protected is rewritten beside the old one and replaces it when complete.
    Result<void> changePassword(const QString &newPassword);

    /// The identifier in double quotes, inner quotes doubled.
    static QString quote(const QString &identifier);
    /// Names of tables, fields and indexes: 1..64 characters, no control characters, no
    /// '[', ']', '!' or '`', no leading blank, not reserved by the engine.
    static bool isValidName(const QString &name);

private:
    DbConnection(sqlite3 *db, QString path, QByteArray keyHash);
    static Result<sqlite3 *> openHandle(const QString &path, const QString &password,
                                          bool create, bool readOnly);
    static QByteArray hashOf(const QString &password);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QByteArray m_keyHash;
    quint64 m_savepoints = 0;
};

} // namespace tavrel
