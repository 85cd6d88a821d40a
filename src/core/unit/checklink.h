#pragma once

#include "core/app/result.h"

#include <QString>

#include <cstdint>

namespace tavrel {

class CurrentCamcorder;
class InterfaceUnit;

/// The camcorder link check run before any screen talks to the camcorder: reopens the unit
/// at the selection's port and probes the camcorder by reading the byte of the first entry of
/// the model's write-enable list (from the model session). A setting file that cannot be
/// read fails with the session's reason and a file kind (nothing to tell: the screens that
/// check it opened only after it was read). A unit that did not open or a probe that failed
/// is ErrorKind::Link, the unit's code in engineCode, and in the text what failed as far as
/// the program knows and what the unit says is wrong with it; the unit is closed.
Result<void> CheckLink(const CurrentCamcorder &camcorder);

/// What a front end shows for a failed link check: message 5125 (in English whatever the
/// language), then why it failed in a paragraph of its own.
QString linkFailureText(const Error &failure);

/// The interface unit's firmware version as text ("2.02"), read at port (hex text, as stored
/// in Tavrel.ini). Empty when the unit does not open (it is then left as it is) or does not
/// report a version.
QString ReadInterfaceVersion(InterfaceUnit &unit, const QString &port);

} // namespace tavrel
