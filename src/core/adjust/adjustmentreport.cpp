/*
 * Turns an adjustment result and its source into the named facts of a run report, in a fixed
 * order: the source, how the run ended, then the memories.
 */
#include "core/adjust/adjustmentreport.h"

#include "core/adjust/adjustmentresult.h"

namespace tavrel {

RunReportFacts adjustmentReportFacts(const AdjustmentResult &result,
                                     const AdjustmentReportSource &source)
{
    QVariantList memories;
    for (const std::int32_t m : result.memories)
        memories << m;
    // Only the memories fact carries a third field, "M"; every other fact leaves it empty.
    return {{QStringLiteral("database"), source.database, {}},
            {QStringLiteral("button"), source.button, {}},
            {QStringLiteral("title"), source.title, {}},
            {QStringLiteral("outcome"), adjustmentEndText(result.end), {}},
            {QStringLiteral("ngText"), result.ngText, {}},
            {QStringLiteral("ngTitle"), result.ngTitle, {}},
            {QStringLiteral("reason"), result.reason, {}},
            {QStringLiteral("memories"), memories, QStringLiteral("M")}};
}

} // namespace tavrel
