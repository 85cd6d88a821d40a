#pragma once

#include "core/datahandling/writebackup.h"
#include "core/transfer/pagetransfer.h"

#include <functional>

namespace tavrel {

class RunHost;

/// What a WRITE guards itself with.
struct SafeWriteOptions {
    bool verify = true; ///< every page sent is read back and compared
    bool backup = true; ///< a WRITE of all pages saves the camcorder's contents first
};

/// How a guarded WRITE ended.
struct SafeWriteResult {
    /// The WRITE's outcome; LinkFailed also when the backup's link check failed.
    CommandOutcome outcome = CommandOutcome::Failed;
    /// False when nothing was written because the backup could not be taken and the
    /// caller did not go on (or its link check failed).
    bool written = false;
    /// The backup, when one was tried.
    std::optional<BackupOutcome> backup;
    /// Why the link check of the backup or of the WRITE failed (LinkFailed), for the front
    /// end to tell.
    Error linkFailure;
};

/// The data screen's WRITE with its guards, for the screen and tavrelctl alike: before a
/// WRITE of all pages the camcorder's contents are saved (WriteBackup); when that fails,
/// goOn(backup) decides whether to write anyway. The WRITE itself verifies as
/// options.verify says. The backup reads the transfer's camcorder.
SafeWriteResult safeWrite(PageTransfer &transfer, RunHost &host, TransferScope scope,
                          const CellEntry &entry,
                          const SafeWriteOptions &options,
                          const std::function<bool(const BackupOutcome &)> &goOn);

/// The question the screen asks, in language (1 Japanese, 2 English), when the backup could
/// not be taken: what failed, then whether to write without a backup.
QString backupFailedQuestion(int language, const BackupOutcome &backup);

} // namespace tavrel
