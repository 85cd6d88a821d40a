#pragma once

#include "core/app/result.h"

#include <QString>

#include <memory>

namespace tavrel {

class DbConnection;
class RecordDatabase;

/// A group of changes to one record database that is kept whole or not at all: unless
/// commit() succeeds, everything changed through any handle of the file since begin() is
/// undone when the scope ends (an early return, an error on the way).
///
/// Scopes nest: each is a savepoint of the engine, so the layer's own grouped operations
/// (making a table with its indexes) work inside a screen's scope, and an inner scope that
/// rolls back undoes only its own part. What an inner scope commits is still undone when an
/// outer one rolls back. Scopes end in the reverse order of their beginning, as scopes on the
/// stack do.
class RecordTransaction {
public:
    /// Starts a scope on the open database.
    static Result<RecordTransaction> begin(const RecordDatabase &database);

    RecordTransaction() = default;
    ~RecordTransaction();
    RecordTransaction(RecordTransaction &&other) noexcept;
    RecordTransaction &operator=(RecordTransaction &&other) noexcept;
    RecordTransaction(const RecordTransaction &) = delete;
    RecordTransaction &operator=(const RecordTransaction &) = delete;

    /// Whether the scope still waits for commit() or rollback().
    bool isActive() const { return m_connection != nullptr; }
    /// Keeps the changes. When the engine refuses, they are undone and the error returned.
    Result<void> commit();
    /// Undoes the changes now.
    void rollback();

private:
    RecordTransaction(std::shared_ptr<DbConnection> connection, QString savepoint);

    std::shared_ptr<DbConnection> m_connection;
    QString m_savepoint;
};

} // namespace tavrel
