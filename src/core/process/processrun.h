#pragma once

#include "core/process/processresult.h"
#include "core/process/processstep.h"
#include "core/unit/currentcamcorder.h"

#include <QList>

namespace tavrel {

class ProcessHost;

/// Runs the process of one button against the camcorder: the steps in rising No (numbered
/// 1..n for the run, so NextStep k is the k-th), each shown, and run when its Run is "Yes":
/// commands held, bytes written and judged, waits for time and for the operator. A step that
/// does not read, a refused command start or stop and a refused write are an "Execution
/// error" told to the host, and the run goes on; a failed judgement tells "NG" and goes on
/// at the step NextStep names (the next step when it names none). Stop is looked at before
/// each step and between the slices of every hold and wait; a held command is stopped before
/// the run ends; a step that comes round more than MaxPasses times ends the run as failed.
/// The run never switches the camcorder's page mode. Every end but a clean one
/// (past the last step without an execution error) stops what is still held and writes 00
/// to the write-enable bytes its own steps switched on, and the report says what it did.
class ProcessRun {
public:
    /// Holds and waits are cut into slices this long, so Stop acts within one.
    static constexpr int WaitSliceMs = 20;
    /// A step runs at most this often in one run: a loop that never passes ends as a failure.
    static constexpr int MaxPasses = 1000;

    /// steps: one button's rows in any order; camcorder: the unit, its port and language,
    /// and the model whose write-enable list the run watches.
    ProcessRun(QList<ProcessStep> steps, const CurrentCamcorder &camcorder, ProcessHost &host);

    /// Opens the unit at the selection's port and runs the steps once. A button without steps
    /// ends at once, without touching the unit.
    ProcessResult run();

    /// "0:1:15": a hold's seconds left as hours, minutes and seconds without leading zeros.
    static QString holdTimeText(int seconds);
    /// "15": a wait's seconds left, the seconds part only, as two digits.
    static QString waitTimeText(int seconds);

private:
    QList<ProcessStep> m_steps;
    CurrentCamcorder m_camcorder;
    ProcessHost &m_host;
};

} // namespace tavrel
