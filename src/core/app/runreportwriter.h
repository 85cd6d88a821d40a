#pragma once

#include "core/app/result.h"
#include "core/app/runreportfact.h"

#include <QByteArray>
#include <QString>

namespace tavrel {

class RunReport;

/// Every engine's run report as JSON and as CSV, for listeners and files: the engine's own
/// facts first, then the run. They only read the report: a writer that fails never changes
/// what the run was judged.
class RunReportWriter {
public:
    /// {facts..., "verdict", "stopped", "failures": [...], "cleanup": {"ran", "unsafe",
    /// "lines"}, "steps": [{"number", "no", "action", "attempts", "verdict", "value",
    /// "limits", "written", "unitError", "next", "time", "kind", "address", "durationMs",
    /// "superseded"}]}, times ISO 8601 with milliseconds, a duration not measured null.
    static QByteArray json(const RunReport &report, const RunReportFacts &facts = {});
    /// "key,value" lines (the facts, verdict, stopped, cleanup, unsafe, one "failure" line
    /// each), an empty line, then a header and one line per step (CR LF); fields with a
    /// comma, quote or line break are quoted.
    static QByteArray csv(const RunReport &report, const RunReportFacts &facts = {});
    /// Writes json (a path ending in .json) or csv to path, whole or not at all.
    static Result<void> write(const RunReport &report, const QString &path,
                              const RunReportFacts &facts = {});
};

} // namespace tavrel
