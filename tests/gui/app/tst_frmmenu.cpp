/*
 * Qt Test cases drive the main menu window FrmMenu through a fresh test::ScreenHarness per test,
 * which supplies the context, hooks, home directory, simulated unit, message log and fault
 * switches. Each test builds a menu from f->ctx and f->hooks, calls load(), usually shows it,
 * clicks numbered entries found by object name, and then checks labels, window visibility, the
 * recorded messages and the simulated unit's state. Hooks are set on f->hooks before a menu is
 * constructed, because unbuiltScreensAreDisabled shows that an entry's enabled state follows the
 * hooks present when the menu is built. init routes file URLs to a UrlCatcher, so the help tests
 * can check that nothing went to the desktop.
 */
#include "gui/app/frmmenu.h"

#include "core/app/detachedprogram.h"
#include "gui/app/frmeditormenu.h"
#include "gui/app/frmkisyu.h"
#include "gui/app/frmsubmenu.h"
#include "gui/app/helpwindow.h"
#include "gui/app/linklabel.h"
#include "support/screenharness.h"
#include "support/shownwindows.h"
#include "support/urlcatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace tavrel;
using tavrel::test::UrlCatcher;

class TestFrmMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadShowsVersionCaptionAndSelection_data();
    void loadShowsVersionCaptionAndSelection();
    void entriesThatNeedASelection_data();
    void entriesThatNeedASelection();
    void entriesOpenWithoutASelection();
    void unbuiltScreensAreDisabled();
    void entriesTurnMagentaAndResetOverTheFreeArea();
    void quitAndClosingBothCloseTheUnit_data();
    void quitAndClosingBothCloseTheUnit();
    void helpLinksOpenThePagesOfTheHome();
    void testMenuReportsAMissingUnitAndReturns();
    void conversionEntryStartsTheConverterOnce();

private:
    // Looks up menu entry i by its object name Label2_<i>; findChild returns null when no child
    // has that name, so callers rely on the index existing.
    LinkLabel *entry(QWidget *menu, int i)
    {
        return menu->findChild<LinkLabel *>(QStringLiteral("Label2_%1").arg(i));
    }
    // Dereferences the found QLabel directly, so the named label must exist on w.
    QString labelText(QWidget *w, const QString &name)
    {
        return w->findChild<QLabel *>(name)->text();
    }

    // Created anew in init and destroyed in cleanup, so home files, messages, unit call counts and
    // stored selections never carry over between tests or data rows.
    std::unique_ptr<test::ScreenHarness> f;
    // Collects every file URL handed to QDesktopServices while a test runs; init empties it.
    UrlCatcher m_urls;
};

void TestFrmMenu::init()
{
    f = std::make_unique<test::ScreenHarness>();
    m_urls.opened.clear();
    // From here on every file: URL passed to QDesktopServices calls m_urls' "open" slot instead of
    // the desktop, which lets helpLinksOpenThePagesOfTheHome assert that none was sent.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestFrmMenu::cleanup()
{
    // Removes the handler installed in init, so each test starts from its own registration.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    f.reset();
}

// Each row pairs a Language.dat content with the expected heading and selection line: Font=1 gives
// Japanese, Font=2 English, and any other value (7 here) keeps English. "stored" decides whether a
// complete selection exists before load.
void TestFrmMenu::loadShowsVersionCaptionAndSelection_data()
{
    QTest::addColumn<QByteArray>("languageDat");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");
    QTest::newRow("English, nothing stored")
        << QByteArray("Font=2\r\nVersion=3.1\r\n") << false << "TAVREL SYSTEM"
        << "*** Select the model. *** ";
    QTest::newRow("English, stored")
        << QByteArray("Font=2\r\nVersion=3.1\r\n") << true << "TAVREL SYSTEM"
        << "*** VC-A100/U2/PAL ***";
    QTest::newRow("Japanese, nothing stored")
        << QByteArray("Font=1\r\nVersion=3.1\r\n") << false << "TAVREL ｼｽﾃﾑ"
        << "※初めに機種を選択して下さい。";
    QTest::newRow("first item ending in neither 1 nor 2 keeps English")
        << QByteArray("Font=7\r\nVersion=3.1\r\n") << false << "TAVREL SYSTEM"
        << "*** Select the model. *** ";
}

void TestFrmMenu::loadShowsVersionCaptionAndSelection()
{
    QFETCH(QByteArray, languageDat);
    QFETCH(bool, stored);
    QFETCH(QString, heading);
    QFETCH(QString, line);
    // Written before the menu is built, so load() reads this row's language file.
    f->home.write(QStringLiteral("Language.dat"), languageDat);
    if (stored) {
        // The destination is created first so that the stored selection resolves to a setting file
        // under the home directory.
        f->addDestination(QStringLiteral("VC-A100"), QStringLiteral("PAL"), QStringLiteral("U2"));
        f->storeSelection(QStringLiteral("VC-A100"), QStringLiteral("PAL"), QStringLiteral("U2"),
                          QStringLiteral("3BC"));
    }

    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    QCOMPARE(menu.windowTitle(), QStringLiteral("Tavrel 3.11 01/03"));
    QCOMPARE(labelText(&menu, QStringLiteral("Label4")), QStringLiteral("Version 3.11"));
    QCOMPARE(menu.findChild<LinkLabel *>(QStringLiteral("lblEditor"))->text(),
             QStringLiteral("Editor Mode"));
    QCOMPARE(labelText(&menu, QStringLiteral("Label1")), heading);
    QCOMPARE(labelText(&menu, QStringLiteral("Label3")), line);
    QCOMPARE(entry(&menu, 0)->text(), QStringLiteral("* &Model Selection"));
    QCOMPARE(entry(&menu, 5)->text(), QStringLiteral("* &End"));
    // No message box on any row, even when nothing is stored.
    QVERIFY(f->messages.empty());
    // The unit is reopened before the selection is read: at port 0 on the first load.
    QCOMPARE(f->unit.callCount(SimulatedCamcorder::Routine::Vorn_Open), 1);
    // One Vorn_Open call, yet the unit ends up closed, so load() does not leave it open.
    QVERIFY(!f->unit.isOpen());
    if (stored) {
        // The setting file path is built as
        // Model/<model>/<system>/<destination>/<model>-<destination>.cfg, e.g. VC-A100, PAL, U2
        // gives Model/VC-A100/PAL/U2/VC-A100-U2.cfg.
        QCOMPARE(f->ctx.selection.PortAddress, QStringLiteral("3BC"));
        QCOMPARE(f->ctx.selection.SettingFilePath,
                 f->home.file(QStringLiteral("Model/VC-A100/PAL/U2/VC-A100-U2.cfg")));
    }
}

// Entries 1 (data handling) and 2 (test menu) refuse to open unless model, destination and port
// are all set; an empty NT/PAL system is still accepted, as the last two rows show.
void TestFrmMenu::entriesThatNeedASelection_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("opens");
    QTest::newRow("data handling, nothing stored") << "" << "" << "" << "" << 1 << false;
    QTest::newRow("test menu, nothing stored") << "" << "" << "" << "" << 2 << false;
    QTest::newRow("data handling, no destination")
        << "VC-A100" << "NTSC" << "" << "378" << 1 << false;
    QTest::newRow("test menu, no port") << "VC-A100" << "NTSC" << "U2" << "" << 2 << false;
    QTest::newRow("data handling, no NT/PAL") << "VC-A100" << "" << "U2" << "378" << 1 << true;
    QTest::newRow("test menu, no NT/PAL") << "VC-A100" << "" << "U2" << "378" << 2 << true;
}

void TestFrmMenu::entriesThatNeedASelection()
{
    QFETCH(QString, model);
    QFETCH(QString, system);
    QFETCH(QString, destination);
    QFETCH(QString, port);
    QFETCH(int, index);
    QFETCH(bool, opens);
    f->storeSelection(model, system, destination, port);
    int dataScreens = 0;
    // Counts data-handling screens and checks that the menu is already hidden when the hook runs,
    // so the menu hides itself before handing over.
    f->hooks.openDataHandling = [&](QWidget *menu) {
        ++dataScreens;
        QVERIFY(!menu->isVisible());
    };

    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();
    QTest::mouseClick(entry(&menu, index), Qt::LeftButton);

    // A refused entry shows one exclamation message, keeps the menu visible and opens neither
    // screen.
    if (!opens) {
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Set the model from *Model selection menu.")});
        QCOMPARE(f->lastMessage().icon, MsgIcon::Exclamation);
        QVERIFY(menu.isVisible());
        QCOMPARE(dataScreens, 0);
        QVERIFY(menu.testMenu() == nullptr);
        return;
    }
    QVERIFY(f->messages.empty());
    QVERIFY(!menu.isVisible());
    if (index == 1) {
        QCOMPARE(dataScreens, 1);
        // Even with an empty system the setting file name ends in VC-A100-U2.cfg.
        QVERIFY(f->ctx.selection.SettingFilePath.endsWith(QStringLiteral("/VC-A100-U2.cfg")));
    } else {
        QVERIFY(menu.testMenu() != nullptr);
        QVERIFY(menu.testMenu()->isVisible());
        // The line reads model/destination/system, so the empty system leaves a trailing slash,
        // e.g. "VC-A100/U2/".
        QCOMPARE(labelText(menu.testMenu(), QStringLiteral("Label3")),
                 QStringLiteral("*** VC-A100/U2/ ***"));
    }
}

// Entries 4 and 6 run their hooks with only a destination added and no stored selection; entry 3
// opens the editor menu in place of the main menu, its Command1 returns, and entry 0 opens model
// selection modally.
void TestFrmMenu::entriesOpenWithoutASelection()
{
    f->addDestination(QStringLiteral("VC-A100"), QStringLiteral("NTSC"), QStringLiteral("U2"));
    int adjustments = 0;
    int printers = 0;
    f->hooks.openAdjustment = [&](QWidget *menu) {
        ++adjustments;
        // The adjustment hook shows the menu again itself, so the visibility check after entry 6
        // holds whether or not entry 4 hid the menu.
        menu->show();
    };
    f->hooks.openPrinterSetting = [&](QWidget *) { ++printers; };
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();

    QTest::mouseClick(entry(&menu, 4), Qt::LeftButton);
    QCOMPARE(adjustments, 1);
    QTest::mouseClick(entry(&menu, 6), Qt::LeftButton);
    QCOMPARE(printers, 1);
    QVERIFY(menu.isVisible());

    QTest::mouseClick(entry(&menu, 3), Qt::LeftButton);
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.editorMenu() && menu.editorMenu()->isVisible());
    QTest::mouseClick(menu.editorMenu()->findChild<QAbstractButton *>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    QVERIFY(menu.isVisible());
    // Polled, because the editor menu pointer turns null only after further events are processed.
    QTRY_VERIFY(menu.editorMenu() == nullptr);

    QTest::mouseClick(entry(&menu, 0), Qt::LeftButton);
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.modelSelection() && menu.modelSelection()->isVisible());
    QVERIFY(menu.modelSelection()->isModal());
    QVERIFY(f->messages.empty());
}

// With no hooks set, entries 1, 4 and 6 are disabled while 0, 2, 3 and 5 stay enabled.
void TestFrmMenu::unbuiltScreensAreDisabled()
{
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    for (int i : {1, 4, 6})
        QVERIFY2(!entry(&menu, i)->isEnabled(), qPrintable(QString::number(i)));
    for (int i : {0, 2, 3, 5})
        QVERIFY2(entry(&menu, i)->isEnabled(), qPrintable(QString::number(i)));

    // Setting only openDataHandling enables entry 1 on a menu built afterwards, without calling
    // load().
    f->hooks.openDataHandling = [](QWidget *) {};
    FrmMenu withDataScreen(f->ctx, f->hooks);
    QVERIFY(entry(&withDataScreen, 1)->isEnabled());
}

// Entries 0 to 4 are black, 5 is (128,0,128) and 6 is (0,0,128). Hovering turns an entry magenta,
// moving on to another entry leaves the earlier ones magenta, and only moving over the free area
// restores every entry.
void TestFrmMenu::entriesTurnMagentaAndResetOverTheFreeArea()
{
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();
    // Waits for the window to be exposed so the later mouse moves reach it as hover events.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QColor magenta(255, 0, 255);
    const QColor normal[7] = {Qt::black,           Qt::black, Qt::black, Qt::black, Qt::black,
                              QColor(128, 0, 128), QColor(0, 0, 128)};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(entry(&menu, i)->currentColor(), normal[i]);

    for (int i : {0, 5, 2}) {
        LinkLabel *label = entry(&menu, i);
        QTest::mouseMove(label, label->rect().center());
        QTRY_COMPARE(label->currentColor(), magenta);
    }
    // Moving from one entry to the next leaves the first highlighted until the free area.
    QCOMPARE(entry(&menu, 0)->currentColor(), magenta);

    const QLabel *line = menu.findChild<QLabel *>(QStringLiteral("Label3"));
    // A point 5 px in from the left and 4 px below the selection line is the free area used to
    // reset the colours.
    QTest::mouseMove(&menu, QPoint(5, line->geometry().bottom() + 4));
    for (int i = 0; i < 7; ++i)
        QTRY_COMPARE(entry(&menu, i)->currentColor(), normal[i]);
}

// Both ways of ending are checked to emit programEnded once, close the unit, zero ModelConfirmed
// and give up the instance lock.
void TestFrmMenu::quitAndClosingBothCloseTheUnit_data()
{
    QTest::addColumn<bool>("byQuit");
    QTest::newRow("End entry") << true;
    QTest::newRow("closing the window") << false;
}

void TestFrmMenu::quitAndClosingBothCloseTheUnit()
{
    QFETCH(bool, byQuit);
    f->storeSelection(QStringLiteral("VC-A100"), QStringLiteral("NTSC"), QStringLiteral("U2"),
                      QStringLiteral("378"));
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();
    // Opens the unit at port 0x378 (0 means success here) so the test can see it closed
    // afterwards; ModelConfirmed is set non-zero so its reset to 0 shows.
    QCOMPARE(f->unit.Vorn_Open(0x378), 0);
    f->ctx.ModelConfirmed = 2;
    QSignalSpy ended(&menu, &FrmMenu::programEnded);

    if (byQuit)
        QTest::mouseClick(entry(&menu, 5), Qt::LeftButton);
    else
        menu.close();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!f->unit.isOpen());
    QCOMPARE(f->ctx.ModelConfirmed, 0);
    // The lock is given up: the next start is not refused.
    InstanceLock next(f->ctx.lockFilePath());
    QVERIFY(next.tryAcquire());
}

// The help picture opens Readme.html and the Editor Mode link opens EDReadme.html, both in
// HelpWindow instances; the editor menu's help picture, whose page was not written, reports
// ReadmeE.html in a message instead.
void TestFrmMenu::helpLinksOpenThePagesOfTheHome()
{
    f->home.write(QStringLiteral("Readme.html"), "<html></html>");
    f->home.write(QStringLiteral("EDReadme.html"), "<html></html>");
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();
    QTest::mouseClick(menu.findChild<QAbstractButton *>(QStringLiteral("PicHelp")),
                      Qt::LeftButton);
    QTest::mouseClick(menu.findChild<QAbstractButton *>(QStringLiteral("lblEditor")),
                      Qt::LeftButton);
    // Both in Tavrel's own help window; the desktop is not asked.
    QList<QUrl> shown;
    // Collects the help windows now shown, reads their start pages and deletes them; sorting makes
    // the comparison independent of the order the windows are found in.
    const QList<HelpWindow *> windows = test::shownWindows<HelpWindow>();
    for (HelpWindow *help : windows)
        shown << help->startPage();
    qDeleteAll(windows);
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown,
             (QList<QUrl>{QUrl::fromLocalFile(f->home.file(QStringLiteral("EDReadme.html"))),
                          QUrl::fromLocalFile(f->home.file(QStringLiteral("Readme.html")))}));
    QVERIFY(m_urls.opened.isEmpty());

    QTest::mouseClick(entry(&menu, 3), Qt::LeftButton);
    QTest::mouseClick(menu.editorMenu()->findChild<QAbstractButton *>(QStringLiteral("PicHelp")),
                      Qt::LeftButton);
    QVERIFY(f->lastMessage().text.contains(QStringLiteral("ReadmeE.html")));
}

// With the unit reported absent, the test menu still opens, shows the connection message, disables
// its three entries, and Command1 brings the main menu back.
void TestFrmMenu::testMenuReportsAMissingUnitAndReturns()
{
    f->storeSelection(QStringLiteral("VC-A100"), QStringLiteral("NTSC"), QStringLiteral("U2"),
                      QStringLiteral("378"));
    f->faults.setUnitAbsent(true);
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();

    QTest::mouseClick(entry(&menu, 2), Qt::LeftButton);
    FrmSubMenu *testMenu = menu.testMenu();
    QVERIFY(testMenu && testMenu->isVisible());
    QCOMPARE(testMenu->windowTitle(), QStringLiteral("Test menu"));
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("When beginning to communicate, AC of PIC does not "
                                        "become LOW.Unit is not connected.")});
    for (int i = 0; i < 3; ++i)
        QVERIFY(!entry(testMenu, i)->isEnabled());

    QTest::mouseClick(testMenu->findChild<QAbstractButton *>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    QVERIFY(menu.isVisible());
    QTRY_VERIFY(menu.testMenu() == nullptr);
}

// Entry 4 of the editor menu starts the converter: a missing file gives one message naming it, an
// executable file starts one process, and a second click while it runs only warns and keeps the
// same pid.
void TestFrmMenu::conversionEntryStartsTheConverterOnce()
{
    FrmMenu menu(f->ctx, f->hooks);
    QVERIFY(menu.load());
    menu.show();
    QTest::mouseClick(entry(&menu, 3), Qt::LeftButton);
    FrmEditorMenu *editor = menu.editorMenu();
    QVERIFY(editor);

    // Not installed: said plainly, nothing started.
    QTest::mouseClick(entry(editor, 4), Qt::LeftButton);
    QCOMPARE(f->messages.calls().size(), 1);
    QVERIFY(f->lastMessage().text.contains(FrmEditorMenu::converterFileName()));
    QCOMPARE(f->lastMessage().title, QStringLiteral("Tavrel Data Converter"));
    QCOMPARE(menu.converter().pid(), 0);

    // The script sleeps for 30 seconds, so the process is still running at the third click; owner
    // execute permission lets it be started.
    f->home.write(FrmEditorMenu::converterFileName(), "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(FrmEditorMenu::converterPath(f->ctx.home()),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f->messages.clear();
    QTest::mouseClick(entry(editor, 4), Qt::LeftButton);
    QVERIFY(f->messages.empty());
    const qint64 pid = menu.converter().pid();
    QVERIFY(pid > 0);
    QVERIFY(editor->isVisible());

    QTest::mouseClick(entry(editor, 4), Qt::LeftButton);
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("'Tavrel Data Converter' has already been started. ")});
    QCOMPARE(f->lastMessage().title, QStringLiteral("Tavrel Data Converter"));
    QCOMPARE(f->lastMessage().icon, MsgIcon::Exclamation);
    // The pid is unchanged, so no second process was started; the running script is then stopped
    // with SIGTERM.
    QCOMPARE(menu.converter().pid(), pid);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// Builds the QApplication and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmMenu)
#include "tst_frmmenu.moc"
