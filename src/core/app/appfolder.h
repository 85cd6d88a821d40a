#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// The Tavrel home: holds Tavrel.ini, Language.dat, the help pages and Model/.
/// Chosen once at start-up: --home DIR, then TAVREL_HOME, then the platform default.
QString resolveHome(const QStringList &arguments, const QString &environmentHome);

/// The platform default home: C:/Tavrel on Windows, ~/Tavrel elsewhere.
QString defaultHome();

// The home of the running program lives in AppContext (home(), modelRoot(), iniPath() …).
// The three functions below keep it for code that has no context at hand yet; the
// composition roots set it to the same folder as the context.

/// Makes dir the program folder that AppFolder() returns (composition roots, TempHome).
void setAppFolder(const QString &dir);

/// The program folder with a trailing '/' appended when it does not end in one.
QString AppFolder();

/// AppFolder() + "Model/": the model folder holding one folder per model.
QString ModelRoot();

} // namespace tavrel
