#pragma once

#include "core/transfer/pagetransfer.h"

#include <QString>

namespace tavrel {

class AppContext;
class RunHost;

/// How the data screen's WRITE ended.
struct ScreenWriteResult {
    /// Nothing written (the answer was No, the backup was stopped or its link check failed)
    /// comes back as LinkFailed: that was told already and the camcorder was not changed.
    CommandOutcome outcome = CommandOutcome::LinkFailed;
    /// The backup taken before it; empty when none was saved.
    QString backupPath;
};

/// The data screen's WRITE with its guards: every page sent is read back and compared unless
/// [Write] Verify=0 in Tavrel.ini, and the pages the WRITE changes are first saved in the
/// destination's Backup folder (kept as [Backup] of Tavrel.ini says). When that backup
/// cannot be taken the technician is asked whether to write without it. A failed link check
/// and a stop during the backup are told here.
ScreenWriteResult screenWrite(AppContext &ctx, PageTransfer &transfer, RunHost &host,
                              TransferScope scope, const CellEntry &entry);

/// Tells where the backup before the WRITE went, after the WRITE's own message; nothing
/// when no backup was saved.
void tellBackup(AppContext &ctx, const QString &backupPath);

} // namespace tavrel
