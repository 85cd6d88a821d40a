#pragma once

#include "core/app/runreport.h"
#include "core/app/verdict.h"

#include <QString>

namespace tavrel {

/// How a process run ended.
enum class ProcessEnd {
    Ended,   ///< past the last step
    Stopped, ///< Stop, Escape, Ctrl-C, or Stop at a wait for the operator
    Failed,  ///< the unit did not open, or a judgement's read found the camcorder gone
};

/// What a process run did: how it ended, why when it failed, and its run report (one record
/// per pass of each executed step, every failure, and the clean-up of every end but a clean
/// one). The run shows nothing at its end: processMessage() words it for any front end.
struct ProcessResult {
    ProcessEnd end = ProcessEnd::Ended;
    /// The operator stopped the run while a command was held ("        Stop" comes first).
    bool stoppedInHold = false;
    /// The interface unit did not open: no step ran ("電源をいれてください。" comes first).
    bool unitNotOpened = false;
    /// Why the run failed, for the technician; empty unless Failed.
    QString reason;
    RunReport report;

    /// OK, NG, Stopped or Error (a step's execution error, a failure); NotSet when no step
    /// ran.
    Verdict verdict() const { return report.verdict(); }
};

/// "Ended", "Stopped", "Failed": the texts of the report files.
QString processEndText(ProcessEnd end);

} // namespace tavrel
