/*
 * Lists the model folder's tree as model, then system, then destination subfolders through
 * folderNames, always leaving out the shared folders. Each name passed in is checked with
 * isPlainFileName before it becomes part of a path. A model that names a shared folder gives
 * nothing below it. informationFile builds a path without checking that the file exists.
 */
#include "core/modelcfg/modelcatalog.h"

#include "core/app/folderlist.h"
#include "core/app/plainfilename.h"

#include <QDir>

namespace tavrel {

ModelCatalog::ModelCatalog(QString modelRoot)
    : m_modelRoot(std::move(modelRoot))
{
}

const QStringList &ModelCatalog::sharedFolders()
{
    // Built once on first use and shared by every catalog.
    static const QStringList names{QStringLiteral("AutoAdj"), QStringLiteral("Process"),
                                   QStringLiteral("Keychk"), QStringLiteral("SelfTest")};
    return names;
}

bool ModelCatalog::isSharedFolder(const QString &name)
{
    // For example "autoadj" and "PROCESS" both count as shared folders.
    return sharedFolders().contains(name, Qt::CaseInsensitive);
}

QStringList ModelCatalog::models() const
{
    return folderNames(m_modelRoot, sharedFolders());
}

QStringList ModelCatalog::systems(const QString &model) const
{
    // A shared folder such as "Process" is not a model, so it has no systems.
    if (!isPlainFileName(model) || isSharedFolder(model))
        return {};
    return folderNames(QDir(m_modelRoot).filePath(model), sharedFolders());
}

QStringList ModelCatalog::destinations(const QString &model, const QString &system) const
{
    // The system is only checked for being a plain name; the model is also checked against the
    // shared folders.
    if (!isPlainFileName(model) || isSharedFolder(model) || !isPlainFileName(system))
        return {};
    return folderNames(QDir(m_modelRoot).filePath(model + QLatin1Char('/') + system),
                       sharedFolders());
}

QString ModelCatalog::informationFile(const QString &model, int language) const
{
    if (!isPlainFileName(model) || isSharedFolder(model))
        return {};
    // Model "X" with language 2 gives "<root>/X/X-2.dat".
    return QDir(m_modelRoot).filePath(model + QLatin1Char('/') + model + QLatin1Char('-')
                                      + QString::number(language) + QStringLiteral(".dat"));
}

QString ModelCatalog::otherSystem(const QString &system)
{
    // The comparison is case-sensitive: "NTSC", "pal" and an empty string all give "PAL".
    return system == QLatin1String("PAL") ? QStringLiteral("NTSC") : QStringLiteral("PAL");
}

} // namespace tavrel
