/*
 * Opens the data screen from the main menu only after the setting file gate passes for the current
 * selection, and shows the menu again once the screen goes.
 */
#include "gui/datahandling/datahandlingentry.h"

#include "core/context/appcontext.h"
#include "core/modelcfg/settingfilegate.h"
#include "gui/app/frmmenu.h"
#include "gui/datahandling/cyo_frmmain.h"

#include <QPointer>

namespace tavrel {

void openDataHandling(AppContext &ctx, QWidget *menu)
{
    // On refusal, the gate error's text, title and icon are shown, the menu comes back, and no
    // screen is made.
    if (const Result<void> gate = passSettingFileGate(ctx.selection, ctx.modelSession); !gate) {
        const SettingFileRefusal refusal = SettingFileRefusal::of(gate.error());
        ctx.messages().message(refusal.text, refusal.title, refusal.icon);
        if (menu)
            menu->show();
        return;
    }
    auto *screen = new Cyo_FrmMain(ctx);
    // The screen deletes itself on close and blocks the other windows while it is open; the
    // connection below belongs to the screen and goes with it.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowModality(Qt::ApplicationModal);
    QObject::connect(screen, &Cyo_FrmMain::returnedToMenu, screen,
                     [menu = QPointer<QWidget>(menu)] {
                         // QPointer turns the lambda into a no-op when the menu was deleted first.
                         // Only a FrmMenu gets its texts refreshed; any other widget is just
                         // shown.
                         if (!menu)
                             return;
                         if (auto *mainMenu = qobject_cast<FrmMenu *>(menu.data()))
                             mainMenu->SetMenuTexts();
                         menu->show();
                     });
    screen->load();
}

} // namespace tavrel
