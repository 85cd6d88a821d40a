#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// The Tavrel home: holds Tavrel.ini, Language.dat, the help pages and Model/.
/// Chosen once at start-up: --home DIR, then TAVREL_HOME, then the platform default.
QString resolveHome(const QStringList &arguments, const QString &environmentHome);

/// The platform default home: C:/Tavrel on Windows, ~/Tavrel elsewhere.
QString defaultHome();

// The home of the running program lives in AppContext (home(), modelRoot(), iniPath() …):
// there is no program-wide home besides it.

} // namespace tavrel
