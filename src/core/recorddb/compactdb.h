#pragma once

#include "core/recorddb/dberror.h"

#include <QString>

namespace tavrel {

/// Compacts the closed record database at path: the compacted copy is written to path + "BAK"
/// and takes the place of the file only once it is complete, so a failure leaves the file as
/// it was. The copy keeps the file's password. The program's databases are compacted through
/// RecordDatabaseOpener::compact, which gives the configured password.
Result<void> CompactDb(const QString &path, const QString &password);

} // namespace tavrel
