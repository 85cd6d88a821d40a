/*
 * Lists the subfolder names of a folder, leaving out the excluded names.
 */
#include "core/app/folderlist.h"

#include <QDir>

namespace tavrel {

QStringList folderNames(const QString &folder, const QStringList &excludes)
{
    // The excludes are upper-cased once, so each folder name needs just one upper-casing to
    // compare; "Temp" excludes both "TEMP" and "temp".
    QStringList upperExcludes;
    upperExcludes.reserve(excludes.size());
    for (const QString &e : excludes)
        upperExcludes.append(e.toUpper());

    const QDir dir(QDir::fromNativeSeparators(folder));
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name | QDir::IgnoreCase)) {
        if (!upperExcludes.contains(name.toUpper()))
            names.append(name);
    }
    return names;
}

} // namespace tavrel
