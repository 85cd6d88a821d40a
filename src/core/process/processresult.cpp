/*
 * Maps each ProcessEnd to the word the report files use.
 */
#include "core/process/processresult.h"

namespace tavrel {

QString processEndText(ProcessEnd end)
{
    switch (end) {
    case ProcessEnd::Ended:
        break;
    case ProcessEnd::Stopped:
        return QStringLiteral("Stopped");
    case ProcessEnd::Failed:
        return QStringLiteral("Failed");
    }
    // Ended breaks out to this shared return, which also catches any value outside the enum.
    return QStringLiteral("Ended");
}

} // namespace tavrel
