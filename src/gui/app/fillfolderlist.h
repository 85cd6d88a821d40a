#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace tavrel {

/// Fills list with the subfolders of folder except the excluded names (compared in upper
/// case) and selects the first item when any was added. Returns the number of items.
int FillFolderList(const QString &folder, QComboBox *list, const QStringList &excludes = {});
int FillFolderList(const QString &folder, QListWidget *list,
                   const QStringList &excludes = {});
/// Fills list with names (as a catalog lists them) and selects the first; the number of items.
int FillNameList(QComboBox *list, const QStringList &names);

} // namespace tavrel
