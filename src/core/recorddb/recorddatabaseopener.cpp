/*
 * Passes the database password of the settings to the RecordDatabase factories and to CompactDb.
 * Only a pointer to the Settings is kept, so they must outlive the opener, and the password is
 * read at each call.
 */
#include "core/recorddb/recorddatabaseopener.h"

#include "core/app/settings.h"
#include "core/recorddb/compactdb.h"

namespace tavrel {

RecordDatabaseOpener::RecordDatabaseOpener(const Settings &settings) : m_settings(&settings) {}

Result<RecordDatabase> RecordDatabaseOpener::open(const QString &path) const
{
    return RecordDatabase::open(path, m_settings->databasePassword());
}

Result<RecordDatabase> RecordDatabaseOpener::openReadOnly(const QString &path) const
{
    return RecordDatabase::openReadOnly(path, m_settings->databasePassword());
}

Result<RecordDatabase> RecordDatabaseOpener::create(const QString &path) const
{
    return RecordDatabase::create(path, m_settings->databasePassword());
}

Result<RecordDatabase> RecordDatabaseOpener::createUnprotected(const QString &path) const
{
    return RecordDatabase::create(path);
}

Result<void> RecordDatabaseOpener::protect(RecordDatabase &db) const
{
    // A file already protected counts as done without checking that its password is the settings'
    // one.
    if (db.hasPassword())
        return {};
    // An empty old password matches because the file has none.
    return db.setPassword(QString(), m_settings->databasePassword());
}

Result<void> RecordDatabaseOpener::compact(const QString &path) const
{
    return CompactDb(path, m_settings->databasePassword());
}

} // namespace tavrel
