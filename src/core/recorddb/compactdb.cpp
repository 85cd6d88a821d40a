#include "core/recorddb/compactdb.h"

#include "core/recorddb/recorddatabase.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace tavrel {

Result<void> CompactDb(const QString &path, const QString &password)
{
    const QString copy = path + QStringLiteral("BAK");
    // A copy left behind by an interrupted compaction is only scratch.
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        return dbError(dberr::PathFileAccess, copy);
    if (Result<void> status = RecordDatabase::compact(path, copy, password); !status)
        return status.error();
    // One step, so the file is never missing: the old one is replaced, not deleted first.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(copy.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), failed);
    if (failed) {
        QFile::remove(copy);
        return dbError(dberr::PathFileAccess, path);
    }
    return {};
}

} // namespace tavrel
