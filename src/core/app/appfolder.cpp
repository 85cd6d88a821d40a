/*
 * Picks the home folder: a command-line option first, then the environment value, then the
 * platform default.
 */
#include "core/app/appfolder.h"

#include <QDir>

namespace tavrel {

QString defaultHome()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Tavrel");
#else
    return QDir::homePath() + QStringLiteral("/Tavrel");
#endif
}

QString resolveHome(const QStringList &arguments, const QString &environmentHome)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // A "--home" given as the last argument has no value to take; it is skipped and the scan
        // goes on.
        if (arg == QLatin1String("--home") && i + 1 < arguments.size())
            return QDir::cleanPath(arguments.at(i + 1));
        // mid(7) drops the seven characters of "--home=", so "--home=a/../b" gives "b" once
        // cleaned.
        if (arg.startsWith(QLatin1String("--home=")))
            return QDir::cleanPath(arg.mid(7));
    }
    if (!environmentHome.isEmpty())
        return QDir::cleanPath(environmentHome);
    return defaultHome();
}

} // namespace tavrel
