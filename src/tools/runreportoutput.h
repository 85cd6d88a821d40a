#pragma once

#include "core/app/runreportfact.h"

namespace tavrel {
class RunReport;
}

namespace tavrel::ctl {

class CtlOptions;

/// Writes the run report of --report, if asked for: JSON on standard output for "-", else
/// the file through the one report writer. Returns the run's exit status, a report that
/// could not be written making a run that ended well exit 5.
int writeRunReport(const CtlOptions &options, const RunReport &report,
                   const RunReportFacts &facts, int status);

} // namespace tavrel::ctl
