#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class InterfaceUnit;

/// Opens the unit at port (the port text, read as hex: "378"). A failed open returns
/// ErrorKind::Unit with the open's code as engineCode and unitOpenErrorText in language as
/// text (empty when the code has no message and the unit names no reason).
Result<void> openUnitAt(InterfaceUnit &unit, const QString &port, int language);

} // namespace tavrel
