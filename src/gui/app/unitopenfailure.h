#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class InterfaceUnit;
class MessageService;

/// Opens the unit at port (openUnitAt) and, when it does not open, shows why as the code's
/// message followed by the unit's own reason in one box (OK button, title "Tavrel", error
/// icon), so the technician reads the reason with the failure. A code without a message and
/// a unit that names no reason show nothing. Returns what openUnitAt returned.
Result<void> openUnitOrSayWhy(MessageService &messages, InterfaceUnit &unit,
                              const QString &port, int language);

} // namespace tavrel
