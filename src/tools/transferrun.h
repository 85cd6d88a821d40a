#pragma once

#include "core/datahandling/safewrite.h"
#include "core/transfer/pagetransfer.h"

namespace tavrel::ctl {

class CtlSession;

/// Runs a READ or WRITE of the data screen for tavrelctl: prints the message the data screen
/// would show (a completed write, or what failed) and returns the exit status of the outcome.
int runTransfer(CtlSession &session, bool writing, TransferScope scope, const CellEntry &entry,
                bool byteFallback);

/// Runs the data screen's WRITE with its guards (SafeWrite): a backup that cannot be taken
/// stops the write (status 4) unless options leave the backup out; a byte that reads back
/// otherwise than written fails it (status 4). The backup's name goes to standard error.
int runWrite(CtlSession &session, TransferScope scope, const CellEntry &entry,
             const SafeWriteOptions &options);

} // namespace tavrel::ctl
