/*
 * Splits a setting file's path into its folder, the system named by that folder's parent, and the
 * model and destination named in the file name. It also rebuilds, from those parts, the path a
 * save writes to.
 */
#include "core/editors/settingfilelocation.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

SettingFileLocation SettingFileLocation::fromPath(const QString &path)
{
    SettingFileLocation at;
    const QString clean = QDir::fromNativeSeparators(path); // the dialog's form on Windows
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    at.folder = slash < 0 ? QString() : clean.left(slash);
    const QString fileName = clean.mid(slash + 1);
    const QString folderName = QFileInfo(at.folder).fileName();
    // The system is the name of the folder two levels up: for a/NTSC/J/X-J.cfg the folder is
    // a/NTSC/J and the system is NTSC.
    at.system = QFileInfo(QFileInfo(at.folder).path()).fileName();
    if (at.folder.isEmpty())
        at.system.clear();

    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString tail = QLatin1Char('-') + folderName;
    // The name must be longer than the tail, so the model is never empty. With the folder E-2,
    // "KQZ-E-2" gives model KQZ and destination E-2, taken in the file name's own case.
    if (!folderName.isEmpty() && name.size() > tail.size()
        && name.endsWith(tail, Qt::CaseInsensitive)) {
        at.model = name.left(name.size() - tail.size());
        at.destination = name.right(folderName.size());
        return at;
    }
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    // Without a dash, the whole name is the model and the destination stays empty.
    at.model = dash < 0 ? name : name.left(dash);
    at.destination = dash < 0 ? QString() : name.mid(dash + 1);
    return at;
}

QString SettingFileLocation::filePathFor(const QString &modelName) const
{
    return folder + QLatin1Char('/') + modelName + QLatin1Char('-') + destination
           + QStringLiteral(".cfg");
}

} // namespace tavrel
