#include "gui/app/helppage.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/app/clshelpurl.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

void openHelpPage(const AppContext &ctx, const QString &page)
{
    MessageService &messages = ctx.messages();
    const QString path = QDir(ctx.home()).filePath(page);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        messages.message(QStringLiteral("The help page %1 is missing.").arg(shownPath),
                         programTitle(), MsgIcon::Exclamation);
        return;
    }
    ClsHelpURL help;
    help.URL = QStringLiteral("file:") + path;
    if (!help.OpenURL()) {
        messages.message(QStringLiteral("The help page %1 cannot be read.").arg(shownPath),
                         programTitle(), MsgIcon::Exclamation);
    }
}

} // namespace tavrel
