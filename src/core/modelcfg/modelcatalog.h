#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// The models, systems and destinations of the model folder, as every screen and tool lists
/// them: subfolders sorted by name, the shared folders (AutoAdj, Process, Keychk, SelfTest)
/// left out in any letter case, hidden folders left out. A model, system or destination that
/// is not a plain name (a typed path, "..") has nothing below it, so a name typed into a list
/// never reaches outside the model folder.
class ModelCatalog {
public:
    /// A catalog of modelRoot, the home's model folder (AppContext::modelRoot()).
    explicit ModelCatalog(QString modelRoot);

    /// The folders of the model folder that hold no model.
    static const QStringList &sharedFolders();
    /// True for a shared folder name, in any letter case.
    static bool isSharedFolder(const QString &name);

    QStringList models() const;
    QStringList systems(const QString &model) const;
    QStringList destinations(const QString &model, const QString &system) const;

    /// The model information text of a model in a language (1 Japanese, 2 English):
    /// <model folder>/<model>-<language>.dat; empty for a name that is not a plain name.
    QString informationFile(const QString &model, int language) const;
    /// The system to try when a model has no destinations under system: "PAL", or "NTSC"
    /// when system was "PAL".
    static QString otherSystem(const QString &system);

    QString modelRoot() const { return m_modelRoot; }

private:
    QString m_modelRoot;
};

} // namespace tavrel
