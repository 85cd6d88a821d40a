/*
 * Keeps one process-wide registry of database connections, keyed by a normalized file path, so
 * that open, create and isOpen reach the same connection for one file however its path is spelled.
 * The registry holds only weak pointers: a connection lives as long as the handles sharing it, and
 * a key whose connection is gone reads as not open. Every lookup and registration runs under the
 * registry mutex, and open and create register a new connection while still holding it.
 * openReadOnly never registers what it opens.
 */
#include "core/recorddb/dbworkspace.h"

#include "core/recorddb/dbconnection.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace tavrel {

namespace {

struct Registry {
    QMutex mutex;
    QHash<QString, std::weak_ptr<DbConnection>> connections;
};

Registry &registry()
{
    // Built on first use; C++ runs this initialization once even when threads reach it together.
    static Registry instance;
    return instance;
}

void remember(Registry &reg, const QString &key, const std::shared_ptr<DbConnection> &connection)
{
    // Dead entries are swept at each registration, so they do not pile up; one that expires later
    // stays until the next registration.
    for (auto it = reg.connections.begin(); it != reg.connections.end();) {
        if (it.value().expired())
            it = reg.connections.erase(it);
        else
            ++it;
    }
    reg.connections.insert(key, connection);
}

} // namespace

QString DbWorkspace::keyOf(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a missing file, so a path that does not exist falls back to
    // the absolute path; Windows keys are lowercased because paths there ignore case.
    QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
#ifdef Q_OS_WIN
    key = key.toLower();
#endif
    return key;
}

Result<std::shared_ptr<DbConnection>> DbWorkspace::open(const QString &path,
                                                          const QString &password)
{
    Registry &reg = registry();
    const QString key = keyOf(path);
    QMutexLocker lock(&reg.mutex);
    // lock() gives null both for a missing key and for a connection that is gone, so both cases
    // open a new connection.
    if (std::shared_ptr<DbConnection> shared = reg.connections.value(key).lock()) {
        // An empty password always shares; a given one must match only on an encrypted file, so
        // any password shares an unprotected file.
        if (!password.isEmpty() && shared->isEncrypted() && !shared->passwordMatches(password))
            return dbError(dberr::InvalidPassword);
        return shared;
    }
    // Opened while the mutex is held, so a second thread opening the same file waits and then
    // finds this connection.
    Result<std::shared_ptr<DbConnection>> opened = DbConnection::open(path, password);
    if (opened)
        remember(reg, key, *opened);
    return opened;
}

Result<std::shared_ptr<DbConnection>> DbWorkspace::openReadOnly(const QString &path,
                                                                  const QString &password)
{
    Registry &reg = registry();
    QMutexLocker lock(&reg.mutex);
    if (std::shared_ptr<DbConnection> shared = reg.connections.value(keyOf(path)).lock()) {
        if (!password.isEmpty() && shared->isEncrypted() && !shared->passwordMatches(password))
            return dbError(dberr::InvalidPassword);
        return shared;
    }
    // Not registered: a writer opened later in this process must not be handed a connection
    // that cannot write.
    return DbConnection::open(path, password, true);
}

Result<std::shared_ptr<DbConnection>> DbWorkspace::create(const QString &path,
                                                            const QString &password)
{
    Registry &reg = registry();
    QMutexLocker lock(&reg.mutex);
    Result<std::shared_ptr<DbConnection>> created = DbConnection::create(path, password);
    // The key is taken after creation, when the file exists and keyOf gives its canonical path,
    // the same key a later open computes.
    if (created)
        remember(reg, keyOf(path), *created);
    return created;
}

bool DbWorkspace::isOpen(const QString &path)
{
    Registry &reg = registry();
    QMutexLocker lock(&reg.mutex);
    // A missing key yields a default weak_ptr, which counts as expired, so unknown paths report
    // false.
    return !reg.connections.value(keyOf(path)).expired();
}

} // namespace tavrel
