#pragma once

#include "core/transfer/pagetransfer.h"

namespace tavrel {

class AppContext;
class RunHost;

/// The data screen's WRITE with its guards: every page sent is read back and compared unless
/// [Write] Verify=0 in Tavrel.ini, and a WRITE of all pages first saves the camcorder's
/// contents in the destination's Backup folder. When that backup cannot be taken the
/// technician is asked whether to write without it. A failed link check is told here.
/// Nothing written (the answer was No, the backup was stopped or its link check failed)
/// comes back as LinkFailed: there is nothing more to tell and the camcorder was not changed.
CommandOutcome screenWrite(AppContext &ctx, PageTransfer &transfer, RunHost &host,
                           TransferScope scope, const CellEntry &entry);

} // namespace tavrel
