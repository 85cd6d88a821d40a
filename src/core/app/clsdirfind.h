#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// Lists the folders below a root folder down to a depth limit. The result list holds the
/// root as passed at index 0 and the folders found at 1.., each parent before its subfolders,
/// folders of one level sorted by name ignoring case, hidden folders left out. Paths use '/'.
///
/// Unlike the old tool this never changes the process's current folder: the root is made
/// absolute instead, so callers find the working folder as they left it.
class ClsDirFind {
public:
    /// Root folder to list.
    QString DirParh;
    /// Depth limit: 0 lists the folders directly below the root, n down to n + 1 levels.
    int HierarchyValue = 0;
    /// Index of the last folder found by Execute; -1 when the root does not exist.
    int PathValue = 0;

    /// Empties the properties: HierarchyValue 0, DirParh "", PathValue 0.
    void Clear();

    /// Lists the folders below DirParh into folderList() and sets PathValue; does nothing
    /// when DirParh is empty.
    void Execute();

    /// Lists the folders below initialPath; returns the index of the last one found (0 when
    /// none) or -1 when initialPath is not an existing folder.
    int Y_EnumDir(const QString &initialPath);

    /// Appends the subfolders of pathName within the depth limit, and theirs in turn. Depths
    /// count from the root of the last Y_EnumDir.
    void Y_EnumSubDir(const QString &pathName);

    /// How often character occurs in text.
    static int LookForMoji(const QString &text, QChar character);

    /// The text before the first NUL character, or the whole text when there is none.
    static QString BufEdit(const QString &buffer);

    /// Result of the last listing: the root, then the folders found.
    const QStringList &folderList() const { return m_folders; }

private:
    QStringList m_folders{QString()};
    int m_rootDepth = 0;
};

} // namespace tavrel
