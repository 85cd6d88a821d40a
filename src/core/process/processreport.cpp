/*
 * Lists the facts a run adds to its report in fixed order, with outcome as processEndText words it
 * and reason empty unless the run failed.
 */
#include "core/process/processreport.h"

#include "core/process/processresult.h"

namespace tavrel {

RunReportFacts processReportFacts(const ProcessResult &result, const ProcessReportSource &source)
{
    return {{QStringLiteral("database"), source.database, {}},
            {QStringLiteral("button"), source.button, {}},
            {QStringLiteral("title"), source.title, {}},
            {QStringLiteral("model"), source.model, {}},
            {QStringLiteral("outcome"), processEndText(result.end), {}},
            {QStringLiteral("reason"), result.reason, {}}};
}

} // namespace tavrel
