#pragma once

#include "core/app/result.h"

#include <QByteArray>
#include <QString>

namespace tavrel {

class RunReport;

/// The run report as JSON and as CSV, for listeners and files. They only read the report: a
/// writer that fails never changes what the run was judged.
class RunReportWriter {
public:
    /// {"verdict", "stopped", "failures": [...], "steps": [{"number", "action", "attempts",
    /// "verdict", "value", "limits", "time"}]}, times as ISO 8601 with milliseconds.
    static QByteArray json(const RunReport &report);
    /// A header line, then one line per step (CR LF); fields with a comma, quote or line
    /// break are quoted.
    static QByteArray csv(const RunReport &report);
    /// Writes json (a path ending in .json) or csv to path, whole or not at all.
    static Result<void> write(const RunReport &report, const QString &path);
};

} // namespace tavrel
