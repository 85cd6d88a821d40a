#pragma once

#include "core/transfer/pagetransfer.h"

namespace tavrel::ctl {

class CtlSession;

/// Runs a READ or WRITE of the data screen for tavrelctl: prints the message the data screen
/// would show (a completed write, or what failed) and returns the exit status of the outcome.
int runTransfer(CtlSession &session, bool writing, TransferScope scope, const CellEntry &entry,
                bool byteFallback);

} // namespace tavrel::ctl
