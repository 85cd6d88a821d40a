#pragma once

#include "core/context/appcontext.h"
#include "core/datahandling/pagefilestate.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/transfer/pagestore.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "gui/app/screenhooks.h"
#include "support/fakeclock.h"
#include "support/fakeprintersystem.h"
#include "support/findcontrol.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tavrel {
class Cyo_FrmMain;
class FunctionScreen;
} // namespace tavrel

namespace tavrel::test {

/// The setting file of the data screen's model KQZ: the pages 0, 1, A and sub page 17, the
/// write-enable byte 1:10:55 (on a page with a tab) and the sub page switch at F:F0.
extern const char *const kqzSetting;

/// What a screen test stands on: a temporary Tavrel home built from the demo home's pieces,
/// the scripted message service, a fake clock, the simulated camcorder behind the fault
/// wrapper (what the screens talk to), the program's context (with the harness's page store
/// and page data file state) and screen hooks, and a stand-in for the menu the screens
/// return to.
///
/// It opens screens, finds their controls by objectName and answers their modal boxes. The
/// screens it opened are destroyed before the home, the unit and the context.
class ScreenHarness {
public:
    /// A home with Model/ and an English Language.dat of the current data version; nothing
    /// stored in Tavrel.ini yet.
    ScreenHarness();
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness &) = delete;
    ScreenHarness &operator=(const ScreenHarness &) = delete;

    // ---- The home ----

    /// A destination folder with the demo setting file of the model and its Usr folder.
    void addDestination(const QString &model, const QString &system,
                        const QString &destination) const;
    /// A destination folder with the given setting file text, without a Usr folder.
    void addDestination(const QString &model, const QString &system, const QString &destination,
                        const QByteArray &setting) const;
    /// The folders of the model folder that hold no model (AutoAdj, Process, Keychk,
    /// SelfTest).
    void addSharedFolders() const;
    /// The stored selection in Tavrel.ini; empty values are left out of the file.
    void storeSelection(const QString &model, const QString &system,
                        const QString &destination, const QString &port) const;
    /// Reads the stored selection into the context as the menu does before a screen opens,
    /// with the language given and the selection's paths.
    void takeStoredSelection(int language = 2);
    /// The data screen's home: model KQZ (kqzSetting) with the destinations J and US under
    /// NTSC and an empty PAL folder, a second model LMN, the shared folders, the information
    /// text of KQZ in English, KQZ/NTSC/J at port 378 stored and taken, and a simulated
    /// camcorder that follows the selection.
    void buildDataScreenHome();
    /// The demo home as a new user gets it (DemoHome::create on the empty home), its stored
    /// selection taken, and the simulated camcorder on the home's images.
    void buildDemoHome();
    /// The screens talk to other instead of the simulated camcorder; it is kept until the
    /// screens are gone.
    void useUnit(std::unique_ptr<InterfaceUnit> other);
    /// The user folder (Usr) of a destination; KQZ/NTSC/J by default.
    QString usrFolder(const QString &model = QStringLiteral("KQZ"),
                      const QString &system = QStringLiteral("NTSC"),
                      const QString &destination = QStringLiteral("J")) const;

    // ---- Screens ----

    /// A plain window standing for the menu: hidden while a screen is up, shown again when a
    /// function screen returns to the menu.
    QWidget &menu() { return *m_menu; }

    /// Makes a function screen over the context (ctx first, then args) that returns to
    /// menu(); the harness keeps it until it is closed with closeScreens() or the harness
    /// ends.
    template<typename Screen, typename... Args>
    Screen &make(Args &&...args)
    {
        auto screen = std::make_unique<Screen>(ctx, std::forward<Args>(args)...);
        Screen &made = *screen;
        returnToMenu(made);
        m_screens.push_back(std::move(screen));
        return made;
    }

    /// Makes the data screen and runs its load; when
    /// waitForStartup, waits for its start-up selection (false when it did not come).
    Cyo_FrmMain &openDataScreen(bool waitForStartup = true);
    /// True once the data screen's start-up selection has run (its information box shows).
    static bool startupSelectionDone(Cyo_FrmMain &screen);

    /// Destroys every screen the harness made.
    void closeScreens();

    /// The control of a screen named name; a missing control ends the test program.
    template<typename T>
    static T *control(const QObject *screen, const QString &name)
    {
        return findControl<T>(screen, name);
    }

    /// Runs action on the modal dialog of type T once it is up, from inside its exec(). A
    /// dialog the action left open is rejected after a while, so a failing test ends instead
    /// of hanging.
    template<typename T>
    static void whenDialogShown(const std::function<void(T *)> &action)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            poll->stop();
            poll->deleteLater();
            QTimer::singleShot(5000, dialog, [dialog] { dialog->QDialog::reject(); });
            action(dialog);
        });
        poll->start(5);
    }

    /// The last message shown, or an empty call when none was.
    MessageCall lastMessage() const;

    TempHome home; // first: it makes the home the program folder
    ScriptedMessageService messages;
    FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults{unit, clock}; ///< what the screens talk to
    AppContext ctx{messages, clock, faults, home.path()};
    RecordDatabaseOpener databases{ctx.settings()}; ///< the context's, as the program's
    ScreenHooks hooks;
    PageStore store;
    PageFileState fileState;
    FakePrinterSystem printers; ///< no printer until a test adds some

private:
    void returnToMenu(FunctionScreen &screen);
    void returnToMenu(QWidget &) {}

    std::unique_ptr<QWidget> m_menu;
    std::unique_ptr<InterfaceUnit> m_unit;
    std::vector<std::unique_ptr<QWidget>> m_screens;
};

} // namespace tavrel::test
