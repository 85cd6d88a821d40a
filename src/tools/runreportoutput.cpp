/*
 * Writes the optional run report after a command and folds the report's own outcome into the exit
 * status the command already chose.
 */
#include "runreportoutput.h"

#include "ctlexit.h"
#include "ctloptions.h"

#include "core/app/runreportwriter.h"

namespace tavrel::ctl {

int writeRunReport(const CtlOptions &options, const RunReport &report,
                   const RunReportFacts &facts, int status)
{
    if (!options.isSet(options.report))
        return status;
    const QString path = options.value(options.report);
    if (path == QLatin1String("-")) {
        const int written = writeStandardOutput(RunReportWriter::json(report, facts));
        // On "-" the report's write status replaces the run's status only when the run itself
        // ended ExitOk, so an earlier failure keeps its own status.
        return status == ExitOk ? written : status;
    }
    if (const Result<void> written = RunReportWriter::write(report, path, facts); !written) {
        const int reportStatus = fail(ExitFile, QStringLiteral("The report cannot be written: %1")
                                                    .arg(written.error().text));
        // A report that cannot be written is always printed but only overrides a successful
        // status; a run ending ExitLink still exits ExitLink.
        if (status == ExitOk)
            status = reportStatus;
    }
    return status;
}

} // namespace tavrel::ctl
