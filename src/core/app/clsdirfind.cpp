/*
 * Lists folders below a root depth-first into m_folders, root first. Execute hands DirParh to
 * Y_EnumDir, which measures the root's depth by counting '/' in its absolute path. Y_EnumSubDir
 * then stops recursing once a path lies HierarchyValue separators below that depth.
 */
#include "core/app/clsdirfind.h"

#include "core/app/mdlclass.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

namespace {

QStringList subfolders(const QString &path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                QDir::Name | QDir::IgnoreCase);
}

} // namespace

void ClsDirFind::Clear()
{
    HierarchyValue = 0;
    DirParh.clear();
    PathValue = 0;
}

void ClsDirFind::Execute()
{
    if (DirParh.isEmpty())
        return;
    PathValue = Y_EnumDir(DirParh);
}

int ClsDirFind::Y_EnumDir(const QString &initialPath)
{
    // The list is reset before the root is checked, so a failed call leaves only one empty entry
    // at index 0.
    m_folders = QStringList{QString()};
    const QFileInfo root(QDir::fromNativeSeparators(initialPath));
    if (initialPath.isEmpty() || !root.isDir())
        return -1;

    // Index 0 keeps the root as passed, while every folder found is built on the cleaned absolute
    // path.
    m_folders[0] = initialPath;
    QString base = QDir::cleanPath(root.absoluteFilePath());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    m_rootDepth = CountChar(base, QLatin1Char('/'));

    for (const QString &name : subfolders(base)) {
        m_folders.append(base + name);
        Y_EnumSubDir(base + name);
    }
    return static_cast<int>(m_folders.size()) - 1;
}

void ClsDirFind::Y_EnumSubDir(const QString &pathName)
{
    // With root "/a/" (two separators) and HierarchyValue 0, "/a/b" also has two, the difference
    // is 0, and so its subfolders are not listed.
    if (CountChar(pathName, QLatin1Char('/')) - m_rootDepth >= HierarchyValue)
        return;
    for (const QString &name : subfolders(pathName)) {
        const QString path = pathName + QLatin1Char('/') + name;
        m_folders.append(path);
        Y_EnumSubDir(path);
    }
}

int ClsDirFind::LookForMoji(const QString &text, QChar character)
{
    return CountChar(text, character);
}

QString ClsDirFind::BufEdit(const QString &buffer)
{
    const qsizetype nul = buffer.indexOf(QChar(u'\0'));
    return nul < 0 ? buffer : buffer.left(nul);
}

} // namespace tavrel
