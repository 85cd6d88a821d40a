#include "gui/datahandling/datahandlingentry.h"

#include "core/modelcfg/settingfilegate.h"
#include "gui/app/frmmenu.h"
#include "gui/datahandling/cyo_frmmain.h"

#include <QPointer>

namespace tavrel {

void openDataHandling(AppContext &ctx, QWidget *menu)
{
    if (!passSettingFileGate(ctx)) {
        if (menu)
            menu->show();
        return;
    }
    auto *screen = new Cyo_FrmMain(ctx);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowModality(Qt::ApplicationModal);
    QObject::connect(screen, &Cyo_FrmMain::returnedToMenu, screen,
                     [menu = QPointer<QWidget>(menu)] {
                         if (!menu)
                             return;
                         if (auto *mainMenu = qobject_cast<FrmMenu *>(menu.data()))
                             mainMenu->SetMenuTexts();
                         menu->show();
                     });
    screen->load();
}

} // namespace tavrel
