#pragma once

#include "core/process/actionentry.h"
#include "core/process/processstep.h"

#include <QList>

namespace tavrel::processdemo {

/// The action list of the demo home's process database.
QList<ActionEntry> actions();
/// Every row of its button step table, in ButtonNo then No order; each button's title says how
/// a run of it ends on the simulated camcorder.
QList<ProcessStep> buttonSteps();

} // namespace tavrel::processdemo
