#pragma once

#include "core/app/backupretention.h"
#include "core/transfer/pagetransfer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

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

/// The camcorder's pages saved before a WRITE changes them, as a page data file in the Backup
/// folder beside the destination's Usr folder, named with model, destination, date and time
/// ("KQZ-J-20261213-181500.dat"): all pages of the model before a WRITE of all pages, the one
/// page before a WRITE of one page or one byte. Every other page of a one-page backup is "@"
/// alone, so a Load of it fills only that page's grid and a WRITE of all pages after it sends
/// only that page's bytes (an empty cell leaves its address alone). Pruning keeps the backups
/// of a model and destination younger than the retention's days and at least its newest
/// count; other files in the folder are never touched.
class WriteBackup {
public:
    /// DestinationFolder/Backup.
    static QString folder(const CurrentSelection &selection);
    /// "<model>-<destination>-<yyyyMMdd>-<HHmmss>.dat".
    static QString fileName(const QString &model, const QString &destination,
                            const QDateTime &time);
    /// The backups of model and destination in folder, oldest first (by the time in their
    /// names; a second backup within the same second carries "-2", "-3" after it).
    static QStringList backups(const QString &folder, const QString &model,
                               const QString &destination);
    /// Removes the backups of model and destination that are retention.days old or older by
    /// the time in their names, as seen from now, except the newest retention.count and
    /// those of now's second; the names removed.
    static QStringList prune(const QString &folder, const QString &model,
                             const QString &destination, const BackupRetention &retention,
                             const QDateTime &now);

    /// Reads from the camcorder (READ with its link check and write-enable on and off) into a
    /// store of its own, so the grids keep what the technician is about to write, and saves
    /// it as a new backup; then prunes. page: only that page (0..1F, sub pages as 0x17);
    /// otherwise all pages of the current model.
    static BackupOutcome take(const CurrentCamcorder &camcorder, RunHost &host,
                              const BackupRetention &retention,
                              std::optional<int> page = std::nullopt);
};

} // namespace tavrel
