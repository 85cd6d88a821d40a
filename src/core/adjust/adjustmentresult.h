#pragma once

#include "core/adjust/adjustmentsteprecord.h"
#include "core/adjust/calcu.h"
#include "core/app/runreport.h"

#include <QList>
#include <QString>
#include <QStringList>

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

/// What an adjustment run did: how it ended, the message its end calls for, the clean-up of
/// an early end, the calculation memories, and one record per executed step. The run shows
/// nothing itself; the screen or tavrelctl decides what the technician sees.
struct AdjustmentResult {
    AdjustmentEnd end = AdjustmentEnd::NoData;
    /// The NG message of the step that ended the run (NG, and a unit failure that ended it).
    QString ngText;
    QString ngTitle;
    /// Why the run failed, for the technician; empty unless Failed.
    QString reason;
    /// True when the run ended early and undid what its steps had switched on.
    bool cleanedUp = false;
    /// What the clean-up did and what failed of it, one line each.
    QStringList cleanup;
    /// True when the clean-up failed: the camcorder may be left in sub page mode or
    /// write-enabled.
    bool unsafe = false;
    CalcMemory memories{};
    QList<AdjustmentStepRecord> steps;
    /// The same steps and failures in the shape every run engine reports.
    RunReport report;
};

/// "Ended", "NG", "Stopped", "Failed", "NoData": the texts of the report files.
QString adjustmentEndText(AdjustmentEnd end);

} // namespace tavrel
