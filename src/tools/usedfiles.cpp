/*
 * Keeps a command's output from landing on a file the command itself stands on. homeFiles lists
 * those files for a home and a selection, and refuseUsedOutput compares an output path against
 * each of them, both by canonical path and by device and inode.
 */
#include "usedfiles.h"

#include "ctlexit.h"

#include "core/app/currentselection.h"
#include "core/app/settings.h"
#include "core/unit/unitfactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tavrel::ctl {

namespace {
/// The path with its links and "..", as far as the file or its folder exists.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // For a file not yet made, the existing folder is resolved and the name appended, so a path
    // through ".." or a folder link still matches the real file; if the folder is missing too,
    // only the path text is cleaned.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

/// True when both paths name one existing file, also through a hard link.
bool sameFile(const QString &a, const QString &b)
{
    // stat follows symbolic links, and matching device and inode also catches a hard link that
    // canonical paths cannot see; a path that does not exist gives false.
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
} // namespace

QList<UsedFile> homeFiles(const QString &home, const CurrentSelection &selection)
{
    const QDir dir(home);
    const QString ini = dir.filePath(QStringLiteral("Tavrel.ini"));
    QList<UsedFile> files{{ini, QStringLiteral("the settings file")},
                          {dir.filePath(QStringLiteral("Tavrel.lock")),
                           QStringLiteral("the home's lock")}};
    if (!selection.SettingFilePath.isEmpty())
        files.append({selection.SettingFilePath, QStringLiteral("the model setting file")});
    // The unit configuration comes from this home's Tavrel.ini, so the simulated image's folder
    // follows that file's settings.
    const UnitConfig unit = readUnitConfig(Settings(ini), home);
    // The image is only listed for a simulated unit with a chosen model: model name M gives M.dat
    // in the unit's image folder.
    if (unit.kind == UnitConfig::Kind::Simulated && !selection.ModelName.isEmpty()) {
        files.append({QDir(unit.imageFolder).filePath(selection.ModelName + QStringLiteral(".dat")),
                      QStringLiteral("the simulated camcorder's image")});
    }
    return files;
}

int refuseUsedOutput(const QString &output, const QList<UsedFile> &used)
{
    // Standard output replaces no file, so it always passes.
    if (output.isEmpty() || output == QLatin1String("-"))
        return ExitOk;
    const QString target = canonical(output);
    for (const UsedFile &file : used) {
        // The first used file matched either way ends the check with ExitFile, naming that file by
        // its canonical path.
        if (target == canonical(file.path) || sameFile(output, file.path)) {
            return fail(ExitFile, QStringLiteral("%1 is %2 (%3) this command works on; give "
                                                 "another file")
                                      .arg(output, file.what,
                                           QDir::toNativeSeparators(canonical(file.path))));
        }
    }
    return ExitOk;
}

} // namespace tavrel::ctl
