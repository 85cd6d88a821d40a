/*
 * Opens a help page through a file URL and reports, by an exclamation message, a page that is
 * missing or that the help opener cannot open.
 */
#include "gui/app/helppage.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/sharefolder.h"
#include "gui/app/clshelpurl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavrel {

void openHelpPage(const AppContext &ctx, const QString &page)
{
    MessageService &messages = ctx.messages();
    // An installed program falls back on the help pages installed beside it.
    const QString path = helpPagePath(
        ctx.home(), shareFolder(QCoreApplication::applicationDirPath()), page);
    // Native separators are used only in the messages; the URL is built from the path as it came.
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        messages.message(QStringLiteral("The help page %1 is missing.").arg(shownPath),
                         programTitle(), MsgIcon::Exclamation);
        return;
    }
    ClsHelpURL help;
    help.URL = QStringLiteral("file:") + path;
    // Only a file that exists reaches this point, so this message covers a failure to open it.
    if (!help.OpenURL()) {
        messages.message(QStringLiteral("The help page %1 cannot be read.").arg(shownPath),
                         programTitle(), MsgIcon::Exclamation);
    }
}

} // namespace tavrel
