#pragma once

#include "core/transfer/pagetransfer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavrel {

class CurrentCamcorder;
class RunHost;
struct CurrentSelection;

/// What a backup before a WRITE came to.
struct BackupOutcome {
    /// LinkFailed: linkFailure says why; Failed or Stopped: no backup was saved and reason
    /// says why; Done: saved as path.
    CommandOutcome outcome = CommandOutcome::Failed;
    QString path;
    QString reason;
    /// Why the link check failed, for the front end to tell.
    Error linkFailure;
};

/// The camcorder's contents saved before a WRITE of all pages changes them, as a page data
/// file in the Backup folder beside the destination's Usr folder, named with model,
/// destination, date and time ("KQZ-J-20261213-181500.dat"). Only the newest Kept backups of
/// a model and destination stay; other files in the folder are never touched. Restoring one
/// is an ordinary Load of that file.
class WriteBackup {
public:
    static constexpr int Kept = 20;

    /// DestinationFolder/Backup.
    static QString folder(const CurrentSelection &selection);
    /// "<model>-<destination>-<yyyyMMdd>-<HHmmss>.dat".
    static QString fileName(const QString &model, const QString &destination,
                            const QDateTime &time);
    /// The backups of model and destination in folder, oldest first (by the time in their
    /// names; a second backup within the same second carries "-2", "-3" after it).
    static QStringList backups(const QString &folder, const QString &model,
                               const QString &destination);
    /// Removes the oldest backups of model and destination beyond keep; the names removed.
    static QStringList prune(const QString &folder, const QString &model,
                             const QString &destination, int keep = Kept);

    /// Reads all pages of the current model from the camcorder (READ with its link check and
    /// write-enable on and off) into a store of its own, so the grids keep what the
    /// technician is about to write, and saves them as a new backup; then prunes.
    static BackupOutcome take(const CurrentCamcorder &camcorder, RunHost &host);
};

} // namespace tavrel
