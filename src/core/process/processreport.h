#pragma once

#include "core/app/runreportfact.h"

#include <QString>

namespace tavrel {

struct ProcessResult;

/// Which process a report is about.
struct ProcessReportSource {
    QString database; ///< path of the process database
    int button = 0;   ///< ButtonNo
    QString title;    ///< ButtonTitle
    QString model;    ///< the selection's model
};

/// What a process run adds to its report file (RunReportWriter): the database, button, title
/// and model, how the run ended ("outcome") and why it failed ("reason").
RunReportFacts processReportFacts(const ProcessResult &result, const ProcessReportSource &source);

} // namespace tavrel
