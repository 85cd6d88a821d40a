#pragma once

#include "core/datahandling/writebackup.h"
#include "core/transfer/pagetransfer.h"

#include <functional>

namespace tavrel {

class RunHost;

/// What a WRITE guards itself with.
struct SafeWriteOptions {
    bool verify = true; ///< every page sent is read back and compared
    /// Every WRITE saves the pages it will change first: all pages of the model, or the one
    /// page of a WRITE of one page or one byte.
    bool backup = true;
    /// How long the backups stay.
    BackupRetention retention;
};

/// How a guarded WRITE ended.
struct SafeWriteResult {
    /// The WRITE's outcome; LinkFailed also when the backup's link check failed.
    CommandOutcome outcome = CommandOutcome::Failed;
    /// False when nothing was written: the backup could not be taken and the caller did not
    /// go on, its link check failed, or a stop came while it was taken.
    bool written = false;
    /// The backup, when one was tried.
    std::optional<BackupOutcome> backup;
    /// Why the link check of the backup or of the WRITE failed (LinkFailed), for the front
    /// end to tell.
    Error linkFailure;
};

/// The data screen's WRITE with its guards, for the screen and tavrelctl alike: before the
/// WRITE the pages it will change are saved (WriteBackup); when that fails, goOn(backup)
/// decides whether to write anyway. A stop asked for while the backup is taken ends the
/// command Stopped with nothing written, also when the backup was saved whole. The WRITE
/// itself verifies as options.verify says. The backup reads the transfer's camcorder.
SafeWriteResult safeWrite(PageTransfer &transfer, RunHost &host, TransferScope scope,
                          const CellEntry &entry,
                          const SafeWriteOptions &options,
                          const std::function<bool(const BackupOutcome &)> &goOn);

/// The question the screen asks, in language (1 Japanese, 2 English), when the backup could
/// not be taken: what failed, then whether to write without a backup.
QString backupFailedQuestion(int language, const BackupOutcome &backup);

} // namespace tavrel
