/*
 * Maps each AdjustmentEnd to the word the report files use for it.
 */
#include "core/adjust/adjustmentresult.h"

namespace tavrel {

QString adjustmentEndText(AdjustmentEnd end)
{
    switch (end) {
    case AdjustmentEnd::NoData:
        // NoData drops out of the switch to the final return, which also catches any value outside
        // the enum.
        break;
    case AdjustmentEnd::Ended:
        return QStringLiteral("Ended");
    case AdjustmentEnd::Ng:
        return QStringLiteral("NG");
    case AdjustmentEnd::Stopped:
        return QStringLiteral("Stopped");
    case AdjustmentEnd::Failed:
        return QStringLiteral("Failed");
    }
    return QStringLiteral("NoData");
}

} // namespace tavrel
