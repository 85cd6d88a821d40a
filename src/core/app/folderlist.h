#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// Names of the subfolders of folder, without "." and "..", hidden folders and the names in
/// excludes (compared in upper case). Sorted by name, ignoring case, so lists come out the
/// same on every file system. Empty when folder is missing or has no subfolders.
QStringList folderNames(const QString &folder, const QStringList &excludes = {});

} // namespace tavrel
