#include "gui/app/clshelpurl.h"

#include "gui/app/helpwindow.h"

#include <QDesktopServices>
#include <QDir>

namespace tavrel {

QUrl ClsHelpURL::target() const
{
    static const QLatin1String kFile("file:");
    const bool fileUrl = URL.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
    if (URL.startsWith(kFile, Qt::CaseInsensitive) && !fileUrl)
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(URL.mid(kFile.size())));
    return QUrl(URL);
}

bool ClsHelpURL::OpenURL() const
{
    const QUrl url = target();
    // Local pages never go to the desktop: without a URL launcher (a bare X server) nothing
    // would open, and a launcher that starts but finds no browser is not even reported.
    if (url.isLocalFile())
        return HelpWindow::showPage(url.toLocalFile()) != nullptr;
    return QDesktopServices::openUrl(url);
}

} // namespace tavrel
