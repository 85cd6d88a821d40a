#pragma once

#include "core/app/runreportfact.h"

#include <QString>

namespace tavrel {

struct AdjustmentResult;

/// Which sequence a report is about.
struct AdjustmentReportSource {
    QString database;   ///< path of the sequence database
    int button = 0;     ///< ButNo
    QString title;      ///< ButtonTitle
};

/// What an adjustment run adds to its report file (RunReportWriter): the database, button
/// and title, how the run ended ("outcome", the NG message, the reason) and the calculation
/// memories M1..M9.
RunReportFacts adjustmentReportFacts(const AdjustmentResult &result,
                                     const AdjustmentReportSource &source);

} // namespace tavrel
