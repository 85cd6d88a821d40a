#pragma once

#include <QString>

namespace tavrel {

/// What failed and why, one line each, as every front end words a failure; only what
/// failed when there is no reason.
inline QString failureText(const QString &what, const QString &reason)
{
    return reason.isEmpty() ? what : what + QLatin1Char('\n') + reason;
}

} // namespace tavrel
