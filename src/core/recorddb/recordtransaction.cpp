/*
 * Manages a nested savepoint of the engine as a move-only scope object. begin() sends SAVEPOINT
 * under a fresh name from the shared connection, commit() sends RELEASE, and rollback() sends
 * ROLLBACK TO and then RELEASE. Holding the connection pointer is what makes a scope active;
 * commit, rollback and a move all clear it, so the destructor only undoes a scope that has neither
 * committed nor rolled back.
 */
#include "core/recorddb/recordtransaction.h"

#include "core/recorddb/dbconnection.h"
#include "core/recorddb/recorddatabase.h"

#include <utility>

namespace tavrel {

RecordTransaction::RecordTransaction(std::shared_ptr<DbConnection> connection,
                                     QString savepoint)
    : m_connection(std::move(connection)), m_savepoint(std::move(savepoint))
{
}

Result<RecordTransaction> RecordTransaction::begin(const RecordDatabase &database)
{
    if (!database.isOpen())
        return dbError(dberr::ObjectInvalid);
    const std::shared_ptr<DbConnection> &connection = database.m_connection;
    const QString savepoint = connection->newSavepointName();
    // When the engine refuses the savepoint, no scope object is made, so nothing is undone later.
    if (Result<void> status = connection->exec(QLatin1String("SAVEPOINT ") + savepoint);
        !status)
        return status.error();
    return RecordTransaction(connection, savepoint);
}

RecordTransaction::~RecordTransaction()
{
    rollback();
}

// Nulling the source's connection leaves it inactive, so its destructor rolls nothing back.
RecordTransaction::RecordTransaction(RecordTransaction &&other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)),
      m_savepoint(std::move(other.m_savepoint))
{
}

RecordTransaction &RecordTransaction::operator=(RecordTransaction &&other) noexcept
{
    if (this != &other) {
        // An active scope that is overwritten is rolled back first rather than left open on the
        // connection.
        rollback();
        m_connection = std::exchange(other.m_connection, nullptr);
        m_savepoint = std::move(other.m_savepoint);
    }
    return *this;
}

Result<void> RecordTransaction::commit()
{
    if (!isActive())
        return dbError(dberr::ObjectInvalid);
    const Result<void> status = m_connection->exec(QLatin1String("RELEASE ") + m_savepoint);
    // A refused RELEASE still leaves the savepoint in place, so the scope is rolled back here
    // before the error is returned.
    if (!status) {
        rollback();
        return status;
    }
    m_connection.reset();
    return {};
}

void RecordTransaction::rollback()
{
    if (!isActive())
        return;
    // The engine may have undone the whole transaction itself after a failure (a full
    // disk); the savepoint is then gone and there is nothing left to undo.
    if (m_connection->isOpen()) {
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE must follow to remove
        // it; neither result is checked.
        m_connection->exec(QLatin1String("ROLLBACK TO ") + m_savepoint);
        m_connection->exec(QLatin1String("RELEASE ") + m_savepoint);
    }
    m_connection.reset();
}

} // namespace tavrel
