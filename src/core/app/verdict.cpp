/*
 * Gives each Verdict the text the report files hold; NotSet, and any value cast in from outside
 * the enum, yields "NotSet".
 */
#include "core/app/verdict.h"

namespace tavrel {

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NotSet:
        break;
    case Verdict::Ok:
        return QStringLiteral("OK");
    case Verdict::Ng:
        return QStringLiteral("NG");
    case Verdict::Stopped:
        return QStringLiteral("Stopped");
    case Verdict::Error:
        return QStringLiteral("Error");
    }
    return QStringLiteral("NotSet");
}

} // namespace tavrel
