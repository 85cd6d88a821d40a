#pragma once

#include "core/app/result.h"

#include <QString>

#include <memory>

namespace tavrel {

class DbConnection;

/// The engine workspace: one connection per database file in this process, shared by every
/// handle of that file and closed with the last of them.
class DbWorkspace {
public:
    /// The connection of an existing file. When the file is already open here, the open
    /// connection is shared: without a password, or with the one the file was opened with.
    static Result<std::shared_ptr<DbConnection>> open(const QString &path,
                                                        const QString &password);
    /// A connection that only reads an existing file: the open one when the file is open
    /// here, else a read-only one of its own that is not shared.
    static Result<std::shared_ptr<DbConnection>> openReadOnly(const QString &path,
                                                                const QString &password);
    /// A connection to a new file, made and registered here.
    static Result<std::shared_ptr<DbConnection>> create(const QString &path,
                                                          const QString &password);
    /// Whether some handle in this process holds the file open.
    static bool isOpen(const QString &path);

private:
    static QString keyOf(const QString &path);
};

} // namespace tavrel
