#pragma once

#include <QString>

namespace tavrel {

class AppContext;

/// The camcorder link check run before any screen talks to the camcorder: reopens the unit
/// at the selection's port and probes the camcorder by reading the byte of the first entry of
/// the model's write-enable list (from the model session, currentModel()). False when the
/// setting file cannot be read (no message) or the probe fails (message 5125 and what the
/// unit says is wrong with it, unit closed).
bool CheckLink(AppContext &ctx);

/// The interface unit's firmware version as text ("2.02"), read at the port stored in
/// Tavrel.ini. Empty when the unit does not open (it is then left as it is) or does not
/// report a version.
QString ReadInterfaceVersion(AppContext &ctx);

} // namespace tavrel
