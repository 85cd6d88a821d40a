#pragma once

#include <QString>

namespace tavrel {

/// Where a model setting file sits and what its path says: <system>/<destination folder>/
/// <model>-<destination>.cfg below a model folder.
struct SettingFileLocation {
    QString folder;      ///< the folder holding the file ('/' separators)
    QString system;      ///< the name of that folder's parent folder ("NTSC", "PAL")
    QString model;
    QString destination; ///< empty when the file name has no "-"

    /// Takes a setting file's path apart. The model name may itself hold "-": when the file
    /// name ends in "-" and the name of its folder, that name is the destination (so "E-2"
    /// in KQZ-E-2.cfg in the folder E-2 stays whole); otherwise the name is split at its
    /// last "-".
    static SettingFileLocation fromPath(const QString &path);

    /// folder/<model>-<destination>.cfg: where a Save writes the model again.
    QString filePathFor(const QString &modelName) const;

    friend bool operator==(const SettingFileLocation &, const SettingFileLocation &) = default;
};

} // namespace tavrel
