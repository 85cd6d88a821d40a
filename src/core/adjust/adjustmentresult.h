#pragma once

#include "core/adjust/calcu.h"
#include "core/app/runreport.h"

#include <QString>

namespace tavrel {

/// How an adjustment run ended.
enum class AdjustmentEnd {
    NoData,  ///< the sequence has no steps: no run ("Data is not set.")
    Ended,   ///< past the last step, or its last step judged OK ("     Execution End")
    Ng,      ///< a step judged NG without a step to go to (the NG message)
    Stopped, ///< Stop, Escape, Ctrl-C or STOP in an InputKey box ("        Stop")
    Failed,  ///< the run could not go on: a jump to a missing step, or a unit failure that
             ///< ended it (the NG message of that step is kept)
};

/// What an adjustment run did: how it ended and the message its end calls for, the
/// calculation memories, and its run report (one step per executed step, the failures, and
/// the clean-up of every end but the normal one). The run shows nothing itself:
/// adjustmentMessage() words the end for the screen and tavrelctl alike.
struct AdjustmentResult {
    AdjustmentEnd end = AdjustmentEnd::NoData;
    /// The NG message of the step that ended the run (NG, and a unit failure that ended it).
    QString ngText;
    QString ngTitle;
    /// Why the run failed, for the technician; empty unless Failed.
    QString reason;
    CalcMemory memories{};
    RunReport report;
};

/// "Ended", "NG", "Stopped", "Failed", "NoData": the texts of the report files.
QString adjustmentEndText(AdjustmentEnd end);

} // namespace tavrel
