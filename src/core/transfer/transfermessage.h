#pragma once

#include "core/app/messageservice.h"
#include "core/transfer/pagetransfer.h"

#include <QString>

namespace tavrel {

class InterfaceUnit;
class RunReport;

/// The message that ends a READ or WRITE of the data screen, worked out from the command's
/// outcome and report by whoever ran it (the screen, tavrelctl): "Data Write Completed." only
/// when everything was written, "Data Read Failed." / "Data Write Failed." with the failure
/// lines, the unit's own reason after them; nothing after a good read or a failed link check
/// (the link check said why).
struct TransferMessage {
    bool show = false;
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
};

TransferMessage transferMessage(bool writing, CommandOutcome outcome, const RunReport &report,
                                const InterfaceUnit &unit);

} // namespace tavrel
