#include "core/app/appfolder.h"

#include <QDir>

namespace tavrel {

namespace {
QString &currentHome()
{
    static QString home;
    return home;
}
} // namespace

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
        if (arg == QLatin1String("--home") && i + 1 < arguments.size())
            return QDir::cleanPath(arguments.at(i + 1));
        if (arg.startsWith(QLatin1String("--home=")))
            return QDir::cleanPath(arg.mid(7));
    }
    if (!environmentHome.isEmpty())
        return QDir::cleanPath(environmentHome);
    return defaultHome();
}

void setAppFolder(const QString &dir)
{
    currentHome() = QDir::fromNativeSeparators(dir);
}

QString AppFolder()
{
    QString home = currentHome().isEmpty() ? defaultHome() : currentHome();
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}

QString ModelRoot()
{
    return AppFolder() + QStringLiteral("Model/");
}

} // namespace tavrel
