#pragma once

#include <QString>

namespace tavrel {

class InterfaceUnit;

/// text, then what the unit says is wrong with it (InterfaceUnit::lastProblem) in a paragraph
/// of its own; text alone when the unit names nothing.
QString withUnitProblem(const QString &text, const InterfaceUnit &unit);

/// The message of a failed Vorn_Open (the error code's text, -1..-10) followed by the unit's
/// own reason; empty when there is neither.
QString unitOpenErrorText(const InterfaceUnit &unit, int language, int code);

} // namespace tavrel
