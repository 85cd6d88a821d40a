#pragma once

#include "core/process/actionentry.h"
#include "core/process/processstep.h"

#include <QList>

namespace tavrel::processdemo {

/// The action list of the demo home's process database: VCR and camera commands, both waits,
/// write-enable on and off (the demo models' 0:F0 = 5A, 0:F1 = A5) and a test byte (1:30)
/// written and judged.
QList<ActionEntry> actions();
/// Every row of its button step table, in ButtonNo then No order: buttons on pages 1 and 2 (a
/// write, wait and judge loop, commands, a judgement that fails, the operator, a step not
/// run); each button's title says how a run of it ends on the simulated camcorder.
QList<ProcessStep> buttonSteps();

} // namespace tavrel::processdemo
