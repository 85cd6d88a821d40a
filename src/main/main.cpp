#include "core/app/appfolder.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    tavrel::setAppFolder(tavrel::resolveHome(QApplication::arguments(),
                                             qEnvironmentVariable("TAVREL_HOME")));

    QLabel window(QStringLiteral("Tavrel 3.11\nHome: %1").arg(tavrel::AppFolder()));
    window.setWindowTitle(QStringLiteral("Tavrel 3.11 01/03"));
    window.setMargin(24);
    window.show();
    return QApplication::exec();
}
