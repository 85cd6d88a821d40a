#include "core/app/sharefolder.h"

#include <QDir>
#include <QFileInfo>

// The build names the way from the installed bin folder to share/tavrel; this default
// matches the usual layout.
#ifndef TAVREL_SHARE_FROM_BIN
#define TAVREL_SHARE_FROM_BIN "../share/tavrel"
#endif

namespace tavrel {

QString shareFolder(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TAVREL_SHARE_FROM_BIN)));
}

QString helpPagePath(const QString &home, const QString &shareFolder, const QString &page)
{
    const QString own = QDir(home).filePath(page);
    if (QFileInfo(own).isFile() || shareFolder.isEmpty())
        return own;
    const QString installed = QDir(shareFolder).filePath(QStringLiteral("help/") + page);
    return QFileInfo(installed).isFile() ? installed : own;
}

} // namespace tavrel
