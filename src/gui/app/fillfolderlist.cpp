/*
 * Fills combo boxes and list widgets with folder names from folderNames or a given list, replacing
 * old items and selecting the first.
 */
#include "gui/app/fillfolderlist.h"

#include "core/app/folderlist.h"

#include <QComboBox>
#include <QListWidget>

namespace tavrel {

int FillFolderList(const QString &folder, QComboBox *list, const QStringList &excludes)
{
    return FillNameList(list, folderNames(folder, excludes));
}

int FillNameList(QComboBox *list, const QStringList &names)
{
    list->clear();
    list->addItems(names);
    if (!names.isEmpty())
        list->setCurrentIndex(0);
    // The count is returned as int; 0 means the list is left empty with nothing selected.
    return static_cast<int>(names.size());
}

int FillFolderList(const QString &folder, QListWidget *list, const QStringList &excludes)
{
    list->clear();
    const QStringList names = folderNames(folder, excludes);
    list->addItems(names);
    if (!names.isEmpty())
        list->setCurrentRow(0);
    return static_cast<int>(names.size());
}

} // namespace tavrel
