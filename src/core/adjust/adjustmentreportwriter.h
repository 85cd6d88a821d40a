#pragma once

#include "core/app/result.h"

#include <QByteArray>
#include <QString>

namespace tavrel {

struct AdjustmentResult;

/// Which sequence a report is about.
struct AdjustmentReportSource {
    QString database;   ///< path of the sequence database
    int button = 0;     ///< ButNo
    QString title;      ///< ButtonTitle
};

/// An adjustment run's report as JSON or CSV: the database and button, how the run ended,
/// the clean-up of an early end, the calculation memories and one record per executed step.
/// Writers only read the result: one that fails never changes how the run was judged.
class AdjustmentReportWriter {
public:
    /// {"database", "button", "title", "outcome", "verdict", "ngText", "ngTitle", "reason",
    /// "failures": [...], "cleanup": {"ran", "unsafe", "lines"}, "memories": [M1..M9],
    /// "steps": [{"no", "action", "attempts", "verdict", "value", "limits", "written",
    /// "unitError", "next", "time"}]}, times ISO 8601 with milliseconds.
    static QByteArray json(const AdjustmentResult &result, const AdjustmentReportSource &source);
    /// "key,value" lines for the run (database, button, title, outcome, verdict, reason,
    /// cleanup, unsafe, M1..M9), an empty line, then a header and one line per step (CR LF);
    /// fields with a comma, quote or line break are quoted.
    static QByteArray csv(const AdjustmentResult &result, const AdjustmentReportSource &source);
    /// Writes JSON (a path ending in .json) or CSV to path, whole or not at all.
    static Result<void> write(const AdjustmentResult &result,
                              const AdjustmentReportSource &source, const QString &path);
};

} // namespace tavrel
