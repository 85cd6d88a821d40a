#include "gui/app/clshelpurl.h"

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
    return QDesktopServices::openUrl(target());
}

} // namespace tavrel
