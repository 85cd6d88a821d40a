/*
 * Qt Test cases for the data-handling main screen, run against a ScreenHarness home with a
 * simulated camcorder, a page store, scripted message boxes and fault switches. DataScreenDriver
 * supplies the home, the control lookup and helpers for tabs, typing and scoped clicks. init() and
 * cleanup() build and drop that home for each test, and openScreen() waits until the start-up
 * selection has filled the screen. The tests drive the screen only through its widgets, then check
 * grid cells, the WorkData and ReadData stores, the simulator's bytes and call counts, Tavrel.ini,
 * and the recorded messages. Expected cell texts come from the simulator through camcorderText, so
 * they follow whatever bytes it holds.
 */
#include "gui/datahandling/cyo_frmmain.h"

#include "core/app/inifile.h"
#include "core/app/msglookup.h"
#include "core/app/textfile.h"
#include "core/app/texttable.h"
#include "core/context/demohome.h"
#include "core/unit/unitfactory.h"
#include "core/unit/checklink.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "gui/datahandling/cyo_frmdload.h"
#include "gui/datahandling/cyo_frmdsave.h"
#include "gui/datahandling/pagegridview.h"

#include "support/pagefilelines.h"
#include "support/datascreendriver.h"
#include "support/screenharness.h"
#include "support/shownwindows.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

namespace {

// On KQZ, tab index 3 shows sub page 0x17. Its caption is "Pg:17" because page numbers are shown
// in hex.
constexpr int SubPageTab = 3;
constexpr int SubPage = 0x17;

// Looks up a control under any parent. The dialog callbacks use it because get<> searches the main
// screen, not the dialog.
template<typename T>
T *child(QObject *parent, const QString &name)
{
    return ScreenHarness::control<T>(parent, name);
}

/// The text a grid shows for a byte of the simulated camcorder.
QString camcorderText(const SimulatedCamcorder &unit, int page, int address)
{
    // A negative byte from the simulator means there is no byte at that place, shown as "xx". Any
    // other value is shown as StoreCell::byte's two-digit text.
    const int b = unit.byteAt(page, address);
    return b < 0 ? QStringLiteral("xx") : StoreCell::byte(b).text();
}

} // namespace

class TestCyoFrmMain : public QObject, public test::DataScreenDriver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpFollowsTavrelIni();
    void japaneseCaptions();
    void readAndWrite_data();
    void readAndWrite();
    void typingFiveAndEnterStoresTwoDigits();
    void sameTwoDigitsLeaveTheColour();
    void enterInAnEmptyDataBoxEntersZero();
    void restoreOfAByteNeverReadEmptiesTheCell();
    void keysAndPasteIntoTheDataBoxAreHexOnly();
    void addressBoxAndScrollBarsMoveTheCell();
    void arrowKeysOnTheTabStripFollowCurrentTab();
    void systemWithoutDestinationsSwitchesBack();
    void busyFlagSwallowsASecondClick();
    void escapeStopsAReadAndLeavesTheCamcorderSafe();
    void escapeOutsideAReadLeavesTheScreenUp();
    void closeBoxWritesTheSelectionWithoutAsking();
    void toMenuAsksFirst();
    void unitThatDoesNotOpenLeavesTavrelIniAlone();
    void unitOpenedByALaterReadIsClosedWithTheScreen();
    void saveAndLoadThroughTheDialogs();
    void refusedFilesAreTold_data();
    void refusedFilesAreTold();
    void aFailedLinkCheckIsToldOnceAndNothingIsSent_data();
    void aFailedLinkCheckIsToldOnceAndNothingIsSent();
    void menuEntryRunsTheSettingFileGate();
    void writeAfterReadOnTheDemoHomeChangesExactlyTheEditedByte();
    void aModelChangeEmptiesTheSubPagesToo();

private:
    /// Opens the screen and waits for the start-up selection.
    void openScreen();
    // Valid only after openDataScreen() has created the screen.
    Cyo_FrmMain &screen() { return *m_screen; }
    PageGridView *gridView(int tab)
    {
        // Each tab's grid view is named by its index, so tab 3 is "MSFlexGrid1_3".
        return get<PageGridView>(qPrintable(QStringLiteral("MSFlexGrid1_%1").arg(tab)));
    }
    // The scope is the Combo1 index: 0 is "All Pages", 1 is "1page" and 2 is "1data", as the
    // start-up test checks.
    void clickRead(int scope) { clickWithScope("B_Read", scope); }
};

void TestCyoFrmMain::init()
{
    makeDataScreenHome();
}

void TestCyoFrmMain::cleanup()
{
    dropDataScreenHome();
}

void TestCyoFrmMain::openScreen()
{
    openDataScreen();
    // The selection finishes after the window shows, so this polls until the notes box is visible
    // rather than checking once.
    QTRY_VERIFY(get<QTextBrowser>("RichTextBox1")->isVisible());
}

void TestCyoFrmMain::startUpFollowsTavrelIni()
{
    openScreen();
    QCOMPARE(screen().windowTitle(), QStringLiteral("Data Handling"));
    QCOMPARE(screen().palette().color(QPalette::Window), QColor(192, 255, 192));
    auto *models = get<QComboBox>("CmbModelName");
    QCOMPARE(models->count(), 2); // KQZ and LMN; the shared folders are no models
    QCOMPARE(models->currentText(), QStringLiteral("KQZ"));
    QCOMPARE(get<QComboBox>("CmbTypeMoth")->currentText(), QStringLiteral("NTSC"));
    QCOMPARE(get<QComboBox>("CmbTypeName")->currentText(), QStringLiteral("J"));
    QCOMPARE(get<QTextBrowser>("RichTextBox1")->toPlainText().trimmed(),
             QStringLiteral("KQZ service notes"));
    QVERIFY(!get<QLabel>("Text1")->isVisible());

    auto *tabs = get<QTabWidget>("TabPage");
    const QStringList captions{"Pg:0", "Pg:1", "Pg:A", "Pg:17"};
    // Of the MaxTabs tabs, only the first four are visible for KQZ, and only visible tabs have
    // captions to compare.
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        QCOMPARE(tabs->isTabVisible(t), t < 4);
        if (t < 4)
            QCOMPARE(tabs->tabText(t), captions.at(t));
    }
    QCOMPARE(screen().pageTabs().TabCount(), 4);
    QCOMPARE(get<QLineEdit>("T_Page")->text(), QStringLiteral("0"));
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("00"));
    auto *scope = get<QComboBox>("Combo1");
    QCOMPARE(scope->count(), 3);
    QCOMPARE(scope->itemText(0), QStringLiteral("All Pages"));
    QCOMPARE(scope->itemText(1), QStringLiteral("1page"));
    QCOMPARE(scope->itemText(2), QStringLiteral("1data"));
    QCOMPARE(get<QPushButton>("B_Read")->text(), QStringLiteral("Read"));
    QCOMPARE(get<QLabel>("L_Video")->text(), QStringLiteral("CamCorder"));
    QVERIFY(get<QAction>("mnuPrinter")->isEnabled());
    QVERIFY(get<QAction>("mnuPrtset")->isEnabled());
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());
    QVERIFY(m_home->unit.isOpen());
    QVERIFY2(m_home->messages.empty(), qPrintable(m_home->messages.texts().join('|')));
    // The model tester checks the grid model's index and row rules as it attaches and reports any
    // breach as a test failure.
    QAbstractItemModelTester tester(gridView(0)->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestCyoFrmMain::japaneseCaptions()
{
    // Language 1 makes the screen take its captions from LoadText. The menu entry and the
    // empty-notes text are still expected in English.
    m_home->ctx.selection.Language = 1;
    openScreen();
    QCOMPARE(get<QPushButton>("B_Read")->text(), LoadText(1048));
    QCOMPARE(get<QPushButton>("B_Write")->text(), LoadText(1049));
    QCOMPARE(get<QLabel>("L_CP")->text(), LoadText(1050));
    QCOMPARE(get<QLabel>("LblModel")->text(), LoadText(1030));
    QCOMPARE(get<QComboBox>("Combo1")->itemText(1), LoadText(1059));
    QCOMPARE(get<QComboBox>("Combo1")->itemText(2), LoadText(1058));
    QCOMPARE(get<QAction>("MnuAllPage")->text(), QStringLiteral("Load Cam Data from File"));
    QCOMPARE(get<QTextBrowser>("RichTextBox1")->toPlainText(), QStringLiteral("No Infomation"));
}

void TestCyoFrmMain::readAndWrite_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("wholePage");

    // wholePage says whether the neighbour 0x3D is read as well. Scope 2 reads only the current
    // byte 0x3C, so 0x3D must stay empty.
    QTest::newRow("all pages") << 0 << 0 << true;
    QTest::newRow("one page on the sub page tab") << 1 << SubPageTab << true;
    QTest::newRow("one byte on the sub page tab") << 2 << SubPageTab << false;
}

void TestCyoFrmMain::readAndWrite()
{
    QFETCH(int, scope);
    QFETCH(int, tab);
    QFETCH(bool, wholePage);
    openScreen();
    SimulatedCamcorder &unit = m_home->unit;
    // This is the page the tab shows, for example 0x17 for tab 3. It is used to ask the simulator
    // for the expected bytes.
    const int page = screen().pageTabs().tabPageNumber(tab);
    selectTab(tab);
    retype("T_Add", QStringLiteral("3C"));

    clickRead(scope);

    const QString expected = camcorderText(unit, page, 0x3C);
    QCOMPARE(grid(tab).cellText(0x3C), expected);
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, page), expected);
    QCOMPARE(grid(tab).cellText(0x3D), wholePage ? camcorderText(unit, page, 0x3D) : QString());
    // Only an all-pages read fills the other tabs; address 0x80 on each is sampled to show it.
    if (scope == 0) {
        for (int t = 1; t < 4; ++t)
            QCOMPARE(grid(t).cellText(0x80), camcorderText(unit, screen().pageTabs()
                                                                      .tabPageNumber(t), 0x80));
    }
    QCOMPARE(get<QLineEdit>("T_Page")->text(), screen().pageTabs().Get_TabPage());
    // After a read, the data box must mirror the current cell of whichever tab is current.
    QCOMPARE(get<QLineEdit>("T_Data")->text(), grid(screen().pageTabs().CurrentTab())
                                                   .cellText(grid(screen().pageTabs()
                                                                      .CurrentTab())
                                                                 .currentAddress()));
    QVERIFY(get<QLineEdit>("T_Data")->hasFocus());
    // A read must leave the simulator out of sub-page mode and the screen's arrow mode back at 0.
    QVERIFY(!unit.subPageMode());
    QCOMPARE(screen().arrowMode(), 0);
    QVERIFY(get<QPushButton>("B_Write")->isEnabled());
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());

    // Edit the byte on the tab, then send it back with the same scope.
    selectTab(tab);
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    QVERIFY(grid(tab).isMarked(0x3C));
    // Waits for the busy flag to clear; a click while busy is dropped, as
    // busyFlagSwallowsASecondClick shows.
    QTRY_VERIFY(!screen().isBusy());
    // Clears earlier messages so that only the write's own messages are compared.
    m_home->messages.clear();
    QTest::mouseClick(get<QPushButton>("B_Write"), Qt::LeftButton);

    QString backup;
    // The only message before the backup note is the completion text, and the backup file it names
    // must exist on disk.
    QCOMPARE(textsBeforeBackupNote(&backup),
             QStringList{QStringLiteral("Data Write Completed.")});
    QVERIFY(QFileInfo::exists(backup));
    QCOMPARE(unit.byteAt(page, 0x3C), 0xA5);
    QVERIFY(!unit.subPageMode());
    QCOMPARE(unit.byteAt(1, 0x10), 0x00); // write-enable switched off again
    QVERIFY(get<QPushButton>("B_Read")->isEnabled());
}

void TestCyoFrmMain::typingFiveAndEnterStoresTwoDigits()
{
    openScreen();
    clickRead(1);
    retype("T_Add", QStringLiteral("3C"));
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("3C"));

    // A single digit is not yet stored, so WorkData keeps "3C" until Enter pads the "5" to "05".
    retype("T_Data", QStringLiteral("5"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("3C")); // one digit waits
    QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Return);

    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("05"));
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("05"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("05"));
    QVERIFY(grid(0).isMarked(0x3C));
    // With 16 cells a row, address 0x3C is row 3, column 12 (3×16+12 = 60 = 0x3C). The model must
    // report MarkedRole true for that index.
    QCOMPARE(gridView(0)->model()->data(gridView(0)->model()->index(3, 12), PageGrid::MarkedRole),
             QVariant(true));
    // The data bar runs upside down: byte 5 puts it at 255−5 = 250, so its up arrow raises the
    // byte.
    QCOMPARE(get<QScrollBar>("S_Data")->value(), 255 - 5);
}

void TestCyoFrmMain::sameTwoDigitsLeaveTheColour()
{
    openScreen();
    clickRead(1);
    retype("T_Add", QStringLiteral("3C"));

    // The mark follows whether WorkData differs from ReadData. Retyping the read value "3C" leaves
    // the cell unmarked, while "A5" marks it, even when typed twice.
    retype("T_Data", QStringLiteral("3C"));
    QVERIFY(!grid(0).isMarked(0x3C));
    retype("T_Data", QStringLiteral("A5"));
    QVERIFY(grid(0).isMarked(0x3C));
    retype("T_Data", QStringLiteral("A5"));
    QVERIFY(grid(0).isMarked(0x3C));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("A5"));
    QCOMPARE(m_home->store.ReadData.text(0, 0x3C, 0), QStringLiteral("3C"));
}

void TestCyoFrmMain::enterInAnEmptyDataBoxEntersZero()
{
    openScreen();
    clickRead(1);
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QString());
    QCOMPARE(grid(0).cellText(0x3C), QString()); // an emptied box empties the cell

    // Enter on an empty data box commits "00" and marks the cell as edited.
    QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Return);

    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("00"));
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("00"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("00"));
    QVERIFY(grid(0).isMarked(0x3C));
}

void TestCyoFrmMain::restoreOfAByteNeverReadEmptiesTheCell()
{
    openScreen();
    // Sub page 0x17 is never read in this test, so the restore button brings back an empty
    // ReadData cell and clears the edited "77" and its mark.
    selectTab(SubPageTab);
    retype("T_Add", QStringLiteral("40"));
    retype("T_Data", QStringLiteral("77"));
    QCOMPARE(grid(SubPageTab).cellText(0x40), QStringLiteral("77"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x40, SubPage), QStringLiteral("77"));

    QTest::mouseClick(get<QPushButton>("B_Comeback"), Qt::LeftButton);

    QCOMPARE(grid(SubPageTab).cellText(0x40), QString());
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QString());
    QCOMPARE(m_home->store.WorkData.text(0, 0x40, SubPage), QString());
    QVERIFY(!grid(SubPageTab).isMarked(0x40));
}

void TestCyoFrmMain::keysAndPasteIntoTheDataBoxAreHexOnly()
{
    openScreen();
    clickRead(1);
    retype("T_Add", QStringLiteral("3C"));
    auto *data = get<QLineEdit>("T_Data");

    retype("T_Data", QStringLiteral("g-b"));
    QCOMPARE(data->text(), QStringLiteral("B")); // "g" and "-" dropped, "b" made upper case

    retype("T_Data", QStringLiteral("3C"));
    struct Paste {
        QString clipboard;
        QString box;
        QString cell;
    };
    // A paste is taken only if it is two hex digits. "xx", "G1" and "5 " (with its trailing space)
    // leave the box empty and the cell at "3C", while "a5" is upper-cased and committed.
    for (const Paste &p : {Paste{"xx", "", "3C"}, Paste{"G1", "", "3C"}, Paste{"5 ", "", "3C"},
                           Paste{"a5", "A5", "A5"}}) {
        data->clear();
        QGuiApplication::clipboard()->setText(p.clipboard);
        QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(data->text(), p.box);
        QCOMPARE(grid(0).cellText(0x3C), p.cell);
    }
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("A5"));

    // The no-data mark shown for an address goes as a whole when the technician types over it.
    grid(0).setCell(0x3D, StoreCell::noData());
    retype("T_Add", QStringLiteral("3D"));
    QCOMPARE(data->text(), QStringLiteral("xx"));
    data->setFocus();
    data->end(false);
    QTest::keyClicks(data, QStringLiteral("7"));
    QCOMPARE(data->text(), QStringLiteral("7"));
}

void TestCyoFrmMain::addressBoxAndScrollBarsMoveTheCell()
{
    openScreen();
    clickRead(1);
    retype("T_Add", QStringLiteral("A2"));
    QCOMPARE(grid(0).currentAddress(), 0xA2);
    QCOMPARE(gridView(0)->currentIndex(), grid(0).indexOfAddress(0xA2));
    // The address bar is inverted like the data bar: address 0xA2 (162) puts it at 255−162 = 93.
    QCOMPARE(get<QScrollBar>("S_Add")->value(), 255 - 0xA2);
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("A2"));

    retype("T_Add", QStringLiteral("5"));
    // Enter pads the one-digit address "5" to "05" and moves the current cell to 0x05.
    QTest::keyClick(get<QLineEdit>("T_Add"), Qt::Key_Return);
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("05"));
    QCOMPARE(grid(0).currentAddress(), 0x05);

    // The up arrow of a bar raises the value: address 06, then the data byte 07.
    get<QScrollBar>("S_Add")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("06"));
    QVERIFY(get<QLineEdit>("T_Add")->hasFocus());
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("06"));
    // A step on the data bar writes the byte straight into the cell, so it is marked as edited.
    get<QScrollBar>("S_Data")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("07"));
    QCOMPARE(grid(0).cellText(0x06), QStringLiteral("07"));
    QVERIFY(grid(0).isMarked(0x06));

    // A click on a grid cell shows it in the boxes and puts the caret into the data box.
    QTabWidget *tabs = get<QTabWidget>("TabPage");
    QCOMPARE(tabs->currentIndex(), 0);
    PageGridView *view = gridView(0);
    const QRect cell = view->visualRect(grid(0).indexOfAddress(0xF1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("F1"));
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("F1"));
    QVERIFY(get<QLineEdit>("T_Data")->hasFocus());
}

void TestCyoFrmMain::arrowKeysOnTheTabStripFollowCurrentTab()
{
    openScreen();
    QTabBar *bar = get<QTabWidget>("TabPage")->tabBar();
    bar->setFocus();
    // Right moves through tabs 1, 2 and 3. A fourth press stays on tab 3, the last visible tab,
    // and the screen's current tab follows the bar each time.
    for (int expected : {1, 2, 3, 3}) {
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->currentIndex(), expected);
        QCOMPARE(screen().pageTabs().CurrentTab(), expected);
    }
    QCOMPARE(get<QLineEdit>("T_Page")->text(), QStringLiteral("17"));
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(screen().pageTabs().CurrentTab(), 2);
    QCOMPARE(get<QLineEdit>("T_Page")->text(), QStringLiteral("A"));

    // Enter in the page box goes back to the first cell of the page's tab.
    retype("T_Add", QStringLiteral("7E"));
    // Enter in the page box stays on tab 2 but moves the current cell to address 0, whatever
    // address was typed before.
    QTest::keyClick(get<QLineEdit>("T_Page"), Qt::Key_Return);
    QCOMPARE(screen().pageTabs().CurrentTab(), 2);
    QCOMPARE(grid(2).currentAddress(), 0);
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("00"));
}

void TestCyoFrmMain::systemWithoutDestinationsSwitchesBack()
{
    openScreen();
    auto *systems = get<QComboBox>("CmbTypeMoth");
    QCOMPARE(systems->count(), 2);

    // PAL has no destinations for KQZ. The screen warns with an exclamation icon, switches back to
    // NTSC, and keeps the destinations, the selection and the four tabs as they were.
    systems->setCurrentIndex(systems->findText(QStringLiteral("PAL")));

    QCOMPARE(m_home->messages.texts(), QStringList{Cyo_FrmMain::notSupportedText()});
    QCOMPARE(m_home->messages.calls().first().icon, MsgIcon::Exclamation);
    QCOMPARE(systems->currentText(), QStringLiteral("NTSC"));
    QCOMPARE(get<QComboBox>("CmbTypeName")->count(), 2);
    QCOMPARE(m_home->ctx.selection.SystemName, QStringLiteral("NTSC"));
    QCOMPARE(screen().pageTabs().TabCount(), 4);
}

void TestCyoFrmMain::escapeStopsAReadAndLeavesTheCamcorderSafe()
{
    openScreen();
    m_home->messages.clear();
    // Escape waits in the queue; the read lets it through after its first page.
    QCoreApplication::postEvent(&screen(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape,
                                                         Qt::NoModifier));
    // The all-pages scope gives the read pages after the first, so the posted Escape has a page at
    // which it can stop.
    get<QComboBox>("Combo1")->setCurrentIndex(0);
    get<QPushButton>("B_Read")->click();

    QCOMPARE(m_home->messages.texts().size(), 1);
    // Only the start of the message is fixed; the page number after it varies.
    QVERIFY2(m_home->messages.texts().first().startsWith(
                 QStringLiteral("Data Read Failed.\nStopped: page ")),
             qPrintable(m_home->messages.texts().first()));
    QCOMPARE(m_home->messages.calls().first().title, QStringLiteral("Data Read"));
    QVERIFY(!grid(0).cellText(0x80).isEmpty());
    // Tab 0 holds data while tab 1 stays empty, which shows the read stopped after the first page.
    QCOMPARE(grid(1).cellText(0x80), QString()); // the page after the stop was not read
    QVERIFY(!m_home->unit.subPageMode());
    QCOMPARE(m_home->unit.byteAt(1, 0x10), 0x00); // write-enable off
    QCOMPARE(screen().arrowMode(), 0);
    QVERIFY(get<QPushButton>("B_Read")->isEnabled());
    QVERIFY(screen().isVisible());

    // The next read starts afresh and reads everything.
    QTRY_VERIFY_WITH_TIMEOUT(!screen().isBusy(), 3000);
    m_home->messages.clear();
    get<QPushButton>("B_Read")->click();
    QVERIFY(m_home->messages.empty());
    QVERIFY(!grid(1).cellText(0x80).isEmpty());
}

void TestCyoFrmMain::escapeOutsideAReadLeavesTheScreenUp()
{
    // Escape stops a running transfer; with none running it neither closes the screen nor
    // makes the next READ stop at once.
    openScreen();
    QSignalSpy returned(&screen(), &Cyo_FrmMain::returnedToMenu);
    // Escape is pressed once with the data box focused and once with the scope box focused, and
    // neither press may close the screen.
    for (const char *focus : {"T_Data", "Combo1"}) {
        get<QWidget>(focus)->setFocus();
        QTest::keyClick(get<QWidget>(focus), Qt::Key_Escape);
        QVERIFY(screen().isVisible());
    }
    QCOMPARE(returned.count(), 0);
    QVERIFY(m_home->unit.isOpen());

    // This read reaches the sub page tab without any message, so no stop request was left over
    // from the Escape presses.
    clickRead(0);
    QVERIFY2(m_home->messages.empty(), qPrintable(m_home->messages.texts().join('|')));
    QVERIFY(!grid(SubPageTab).cellText(0x80).isEmpty());
}

void TestCyoFrmMain::busyFlagSwallowsASecondClick()
{
    openScreen();
    // Counts page-read calls on the simulator, so the test can see which clicks reached the
    // camcorder.
    const auto pageReads = [this] {
        return m_home->unit.callCount(SimulatedCamcorder::Routine::SVorn_Page_Read);
    };
    // After a one-page read the screen is still busy, so the READ and WRITE clicks that follow are
    // dropped before they reach the camcorder.
    clickRead(1);
    QCOMPARE(pageReads(), 1);
    QVERIFY(screen().isBusy());

    QTest::mouseClick(get<QPushButton>("B_Read"), Qt::LeftButton);
    QTest::mouseClick(get<QPushButton>("B_Write"), Qt::LeftButton);
    QCOMPARE(pageReads(), 1);
    QCOMPARE(m_home->unit.callCount(SimulatedCamcorder::Routine::SVorn_PWrite), 0);

    QTRY_VERIFY_WITH_TIMEOUT(!screen().isBusy(), 3000);
    QTest::mouseClick(get<QPushButton>("B_Read"), Qt::LeftButton);
    QCOMPARE(pageReads(), 2);
}

void TestCyoFrmMain::closeBoxWritesTheSelectionWithoutAsking()
{
    openScreen();
    QSignalSpy returned(&screen(), &Cyo_FrmMain::returnedToMenu);
    auto *destinations = get<QComboBox>("CmbTypeName");
    // Choosing US points the selection at the setting file "KQZ-US.cfg" in the US folder.
    destinations->setCurrentIndex(destinations->findText(QStringLiteral("US")));
    QCOMPARE(m_home->ctx.selection.SettingFilePath,
             QDir(m_home->home.file("Model/KQZ/NTSC/US")).filePath("KQZ-US.cfg"));

    // Closing through the close box asks nothing. It writes model, system, destination and port
    // into Tavrel.ini, closes the unit, emits returnedToMenu once and shows the menu.
    screen().close();

    QVERIFY(m_home->messages.empty());
    const QString ini = m_home->home.file(QStringLiteral("Tavrel.ini"));
    QCOMPARE(IniRead("ModelName", "Model", ini), QStringLiteral("KQZ"));
    QCOMPARE(IniRead("NT/PAL", "NP", ini), QStringLiteral("NTSC"));
    QCOMPARE(IniRead("Destination", "Dest", ini), QStringLiteral("US"));
    QCOMPARE(IniRead("PortAddress", "Port", ini), QStringLiteral("378"));
    QCOMPARE(m_home->ctx.selection.Destination, QStringLiteral("US"));
    QVERIFY(!m_home->unit.isOpen());
    QCOMPARE(returned.count(), 1);
    QVERIFY(m_home->menu().isVisible());
}

void TestCyoFrmMain::toMenuAsksFirst()
{
    openScreen();
    // The queued No keeps the screen open after the Critical Yes/No question. A queued Yes then
    // lets the MnuEnd action close the screen and bring the menu back.
    m_home->messages.answer(MsgResult::No);
    QTest::mouseClick(get<QPushButton>("CmdExit"), Qt::LeftButton);
    QCOMPARE(m_home->messages.texts(), QStringList{Cyo_FrmMain::leaveQuestion()});
    QCOMPARE(m_home->messages.calls().first().buttons, MsgButtons::YesNo);
    QCOMPARE(m_home->messages.calls().first().icon, MsgIcon::Critical);
    QVERIFY(screen().isVisible());

    m_home->messages.answer(MsgResult::Yes);
    get<QAction>("MnuEnd")->trigger();
    QVERIFY(!screen().isVisible());
    QVERIFY(m_home->menu().isVisible());
}

void TestCyoFrmMain::unitThatDoesNotOpenLeavesTavrelIniAlone()
{
    // With no unit (code −2), opening shows a single error and lists no models. Closing then
    // leaves Tavrel.ini byte for byte as it was and keeps KQZ in the selection.
    m_home->faults.setUnitAbsent(true, -2);
    const QByteArray ini = m_home->home.read(QStringLiteral("Tavrel.ini"));
    openDataScreen();
    QCOMPARE(m_home->messages.texts(), QStringList{unitErrorText(2, -2)});
    QCOMPARE(get<QComboBox>("CmbModelName")->count(), 0);

    screen().close();
    QCOMPARE(m_home->home.read(QStringLiteral("Tavrel.ini")), ini);
    QCOMPARE(m_home->ctx.selection.ModelName, QStringLiteral("KQZ"));
}

void TestCyoFrmMain::unitOpenedByALaterReadIsClosedWithTheScreen()
{
    // No unit at load; it is there by the time of the READ, whose link check opens it.
    m_home->faults.setUnitAbsent(true, -2);
    openDataScreen();
    QCOMPARE(m_home->messages.texts(), QStringList{unitErrorText(2, -2)});
    // The unit is present again before the READ, so the read's link check opens it, and closing
    // the screen must close it again.
    m_home->faults.setUnitAbsent(false);
    m_home->messages.clear();

    clickRead(0);
    QVERIFY(m_home->unit.isOpen());

    screen().close();
    QVERIFY(!m_home->unit.isOpen());
    QVERIFY(m_home->menu().isVisible());
}

void TestCyoFrmMain::saveAndLoadThroughTheDialogs()
{
    openScreen();
    clickRead(0);
    selectTab(0);
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));

    // The callback runs when the save dialog is shown, so it must be registered before the click
    // that opens the dialog.
    ScreenHarness::whenDialogShown<Cyo_FrmDsave>([](Cyo_FrmDsave *dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "TxtSerialNo"), QStringLiteral("unit42"));
        QTest::mouseClick(child<QPushButton>(dialog, "CmdSave"), Qt::LeftButton);
    });
    QTest::mouseClick(get<QPushButton>("CmdSave"), Qt::LeftButton);
    const QString file = QDir(m_home->usrFolder()).filePath(QStringLiteral("unit42.dat"));
    const QStringList lines = readTextLines(file).value_or(QStringList());
    // The first line of the saved file is the title typed in the dialog.
    QCOMPARE(lines.value(0), QStringLiteral("unit42"));
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());

    selectTab(SubPageTab);
    // This "11" is typed after the save. The load must discard it, as the check on sub page
    // address 0 shows.
    retype("T_Data", QStringLiteral("11"));
    ScreenHarness::whenDialogShown<Cyo_FrmDload>([](Cyo_FrmDload *dialog) {
        auto *files = child<QListWidget>(dialog, "File");
        QCOMPARE(files->count(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(0)).center());
        QCOMPARE(child<QLineEdit>(dialog, "TxtSerialNo")->text(), QStringLiteral("unit42"));
        QTest::mouseClick(child<QPushButton>(dialog, "CmdLoad"), Qt::LeftButton);
    });
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);

    QVERIFY2(m_home->messages.empty(), qPrintable(m_home->messages.texts().join('|')));
    QCOMPARE(m_home->fileState.DataFileTitle, QStringLiteral("unit42"));
    // Loading a file returns the screen to tab 0 and restores the edited "A5" saved with it.
    QCOMPARE(screen().pageTabs().CurrentTab(), 0);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("A5"));
    QCOMPARE(grid(SubPageTab).cellText(0x00),
             camcorderText(m_home->unit, SubPage, 0x00)); // the "11" typed after saving is gone
    QVERIFY(get<QPushButton>("B_Read")->isEnabled());
}

void TestCyoFrmMain::refusedFilesAreTold_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("told"); // the whole message, or its start when it ends in '\n'

    using test::emptyBlocks;
    using test::pageBlock;
    // KQZ's last tab is sub page 17: a file of another model is told without a reason, as
    // the data screen always has.
    QTest::newRow("data after the last tab")
        << QStringList{QStringLiteral("other")} + emptyBlocks(0x18)
               + pageBlock([](int) { return QStringLiteral("101"); })
        << QStringLiteral("The file cannot be used.");
    QTest::newRow("not a page data file")
        << QStringList{QStringLiteral("t"), QStringLiteral("1G0")}
        << QStringLiteral("The file cannot be used.\nline 2:");
}

void TestCyoFrmMain::refusedFilesAreTold()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, told);
    openScreen();
    QVERIFY(writeTextLines(QDir(m_home->usrFolder()).filePath(QStringLiteral("bad.dat")), lines)
                .ok());
    ScreenHarness::whenDialogShown<Cyo_FrmDload>([](Cyo_FrmDload *dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "TxtSerialNo"), QStringLiteral("bad"));
        QTest::mouseClick(child<QPushButton>(dialog, "CmdLoad"), Qt::LeftButton);
    });
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);

    QCOMPARE(m_home->messages.calls().size(), 1);
    const QString text = m_home->messages.texts().first();
    // A told value that ends in ':' is compared only as the start of the message, because the rest
    // of the reason may vary.
    if (told.endsWith(QLatin1Char(':')))
        QVERIFY2(text.startsWith(told), qPrintable(text));
    else
        QCOMPARE(text, told);
    QCOMPARE(m_home->lastMessage().title, QStringLiteral("Tavrel"));
    QCOMPARE(m_home->lastMessage().icon, MsgIcon::Critical);
    QVERIFY(get<QPushButton>("B_Read")->isEnabled());
}

void TestCyoFrmMain::aFailedLinkCheckIsToldOnceAndNothingIsSent_data()
{
    QTest::addColumn<bool>("writing");
    QTest::addColumn<int>("scope");
    QTest::newRow("READ") << false << 0;
    // A WRITE checks the link for its backup first.
    QTest::newRow("WRITE of all pages") << true << 0;
    QTest::newRow("WRITE of one page") << true << 1;
}

void TestCyoFrmMain::aFailedLinkCheckIsToldOnceAndNothingIsSent()
{
    QFETCH(bool, writing);
    QFETCH(int, scope);
    openScreen();
    // With the camcorder off the link check fails. The call counts are reset so only this click's
    // calls are counted.
    m_home->faults.setCamcorderOn(false);
    m_home->faults.resetCallCounts();
    m_home->messages.clear();

    get<QComboBox>("Combo1")->setCurrentIndex(scope);
    QTest::mouseClick(get<QPushButton>(writing ? "B_Write" : "B_Read"), Qt::LeftButton);

    QCOMPARE(m_home->messages.calls().size(), 1);
    const QString text = m_home->messages.texts().first();
    // The message is text 5125 followed by the reason the probe failed; the reason's own words
    // after the colon are not fixed.
    const QString expected = LoadText(5125) + QStringLiteral("\n\nThe camcorder did not answer: ");
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    QCOMPARE(m_home->lastMessage().title, QStringLiteral("Tavrel"));
    QCOMPARE(m_home->lastMessage().icon, MsgIcon::Critical);
    // Only the probe went to the camcorder.
    QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_Read), 1);
    QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_Write), 0);
    QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_PWrite), 0);
    QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_Page_Read), 0);
    QVERIFY(get<QPushButton>("B_Read")->isEnabled());
}

void TestCyoFrmMain::menuEntryRunsTheSettingFileGate()
{
    const auto openScreens = [] { return test::shownWindows<Cyo_FrmMain>(); };
    // A setting file of the older format is refused: the menu comes back at once.
    CurrentSelection &sel = m_home->ctx.selection;
    // A setting file in the older format makes run() show one "File Compatibility Error", keep the
    // menu visible and open no screen.
    m_home->home.write(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"), "No1,KQZ\r\n");
    Cyo_FrmMain::run(m_home->ctx, &m_home->menu());
    QCOMPARE(m_home->messages.calls().size(), 1);
    QCOMPARE(m_home->messages.calls().first().title, QStringLiteral("File Compatibility Error"));
    QVERIFY(m_home->menu().isVisible());
    QVERIFY(openScreens().isEmpty());

    // With a valid setting file, run() opens exactly one screen and hides the menu. The QPointer
    // shows whether that screen is deleted after it closes.
    m_home->home.write(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"), test::kqzSetting);
    m_home->menu().hide();
    m_home->messages.clear();
    Cyo_FrmMain::run(m_home->ctx, &m_home->menu());
    QCOMPARE(openScreens().size(), 1);
    QPointer<Cyo_FrmMain> opened = openScreens().first();
    QTRY_COMPARE(opened->findChild<QComboBox *>("CmbTypeName")->currentText(),
                 sel.Destination);
    QVERIFY(!m_home->menu().isVisible());
    opened->close();
    QVERIFY(m_home->menu().isVisible());
    QTRY_VERIFY(opened.isNull()); // released when it closed
}

void TestCyoFrmMain::writeAfterReadOnTheDemoHomeChangesExactlyTheEditedByte()
{
    // The demo home as a new user gets it: its model keeps write-enable on page 0.
    m_home.reset();
    m_home = std::make_unique<ScreenHarness>();
    m_home->buildDemoHome();
    // Reading the selection from the demo home's settings is expected to return 1 before a unit is
    // built from its Tavrel.ini.
    QCOMPARE(ReadCurrentSelection(m_home->ctx.settings(), m_home->ctx.selection), 1);
    CreatedUnit created =
        createUnit(readUnitConfig(m_home->home.file(QStringLiteral("Tavrel.ini"))),
                   m_home->clock, &m_home->ctx.selection);
    QVERIFY2(created.error.isEmpty(), qPrintable(created.error));
    // The simulator is tied to the model session, and the created unit replaces the harness's
    // default one before the screen opens.
    created.simulator->setModelSession(&m_home->ctx.modelSession);
    m_home->useUnit(std::move(created.unit));
    test::ScriptedMessageService &messages = m_home->messages;
    openScreen();

    clickRead(0);
    QVERIFY2(messages.empty(), qPrintable(messages.texts().join('|')));
    // Takes a snapshot of all tabs×256 cell texts, in tab order, after a full read.
    QStringList before;
    for (int t = 0; t < screen().pageTabs().TabCount(); ++t) {
        for (int a = 0; a < 256; ++a)
            before << grid(t).cellText(a);
    }
    const int tab5 = screen().pageTabs().tabOfPage(5);
    selectTab(tab5);
    retype("T_Add", QStringLiteral("10"));
    // The new value always differs from the old one: "C4" if the cell already reads "C3",
    // otherwise "C3". So the write must change exactly this byte.
    const QString edited = grid(tab5).cellText(0x10) == QLatin1String("C3") ? "C4" : "C3";
    retype("T_Data", edited);
    QTRY_VERIFY(!screen().isBusy());
    QTest::mouseClick(get<QPushButton>("B_Write"), Qt::LeftButton);
    QString backup;
    QCOMPARE(textsBeforeBackupNote(&backup),
             QStringList{QStringLiteral("Data Write Completed.")});
    QVERIFY(QFileInfo::exists(backup));

    QTRY_VERIFY(!screen().isBusy());
    clickRead(0);
    // n walks the snapshot in the same order it was filled, t×256+a, so each cell is compared with
    // its own earlier text.
    int n = 0;
    for (int t = 0; t < screen().pageTabs().TabCount(); ++t) {
        for (int a = 0; a < 256; ++a, ++n) {
            const QString expected = t == tab5 && a == 0x10 ? edited : before.at(n);
            QVERIFY2(grid(t).cellText(a) == expected,
                     qPrintable(QStringLiteral("tab %1 address %2").arg(t).arg(a)));
        }
    }
}

void TestCyoFrmMain::aModelChangeEmptiesTheSubPagesToo()
{
    openScreen();
    clickRead(0);
    // An all-pages read fills the sub page too, so the check below shows that the model change
    // empties it.
    QVERIFY(m_home->store.WorkData.pageHasText(0, SubPage));

    auto *models = get<QComboBox>("CmbModelName");
    // Switching to LMN must empty WorkData for every page from 0 to PageStore::Pages−1, including
    // sub page 0x17.
    models->setCurrentIndex(models->findText(QStringLiteral("LMN")));
    QCOMPARE(m_home->ctx.selection.ModelName, QStringLiteral("LMN"));

    for (int page = 0; page < PageStore::Pages; ++page)
        QVERIFY2(!m_home->store.WorkData.pageHasText(0, page), qPrintable(QString::number(page)));
}

QTEST_MAIN(TestCyoFrmMain)
#include "tst_cyo_frmmain.moc"
