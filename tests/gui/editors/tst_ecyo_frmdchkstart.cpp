/*
 * Qt Test cases that drive the ECyo_FrmDchkStart editor window through a ScreenHarness. Each case
 * gets a fresh harness from init, may seed the harness's page store, and then calls open() to
 * create and show the screen before reaching any control by its object name. Keys, clicks,
 * clipboard shortcuts and the Load and Save buttons all go through real Qt events. Results are
 * checked in two places: the editor's EvrGrid objects (cell text, marks, current address) and the
 * shared store's WorkData, which the screen writes into. File dialogs and message boxes are
 * answered and recorded by the harness's messages object, so an answer is queued before the click
 * that asks.
 */
#include "gui/editors/ecyo_frmdchkstart.h"

#include "core/app/textfile.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "gui/datahandling/cyo_frmdsave.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "gui/datahandling/pagegridview.h"

#include "support/pagefilelines.h"
#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::emptyBlocks;
using tavrel::test::pageBlock;
using tavrel::test::ScreenHarness;

// The get<> lookups inherited from ScreenControls search under controlsOwner(), which is m_screen,
// so they only find controls after open() has run.
class TestECyoFrmDchkStart : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithItsControlsAndTheStoresPages();
    void typingMarksChangedBytesAndStoresThem();
    void aClickOrAnArrowCompletesTheEditedCell();
    void lettersThatAreNoHexMoveNothing();
    void aPageButtonThenTypingStoresUnderThatPage();
    void theLastTabStays();
    void saveWritesShownPagesAndHiddenOnesAsAt();
    void loadChangesNothingUntilAFileIsRead();
    void loadsWhatTheDataScreenSaved();
    void pasteAndCopyHexText();

private:
    // Must come before any get<>, gridView or pageButton call in a case, since it is what sets
    // m_screen.
    ECyo_FrmDchkStart &open();
    // Each of the 16 tabs has its own grid, told apart by the tab index 0 to 15 after the
    // underscore.
    PageGridView *gridView(int tab)
    {
        return get<PageGridView>(QStringLiteral("MSFlexGrid1_%1").arg(tab));
    }
    QPushButton *pageButton(int tab)
    {
        return get<QPushButton>(QStringLiteral("CmdPageSet_%1").arg(tab));
    }
    /// Clicks the cell of address in the grid of tab.
    void clickCell(int tab, int address)
    {
        PageGridView *view = gridView(tab);
        // An address maps to row address / 16 and column address % 16 of the 16 by 16 grid; for
        // example 0x55 gives row 5, column 5, and 0x0E gives row 0, column 14.
        const QRect cell = view->visualRect(view->model()->index(address / 16, address % 16));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Reads the shared store rather than the grid, so it shows what the screen has committed. An
    // empty QString means no byte is stored at that address.
    QString stored(int page, int address) const
    {
        return m_home->store.WorkData.text(0, address, page);
    }

    // Rebuilt in every init, so store contents and recorded messages never carry from one case to
    // the next.
    std::unique_ptr<ScreenHarness> m_home;
    // Not owned here: the harness makes the screen and this test never deletes it.
    ECyo_FrmDchkStart *m_screen = nullptr;

protected:
    const QObject *controlsOwner() const override { return m_screen; }
};

void TestECyoFrmDchkStart::init()
{
    m_home = std::make_unique<ScreenHarness>();
    m_home->buildDataScreenHome();
}

void TestECyoFrmDchkStart::cleanup()
{
    // The pointer is cleared before the harness goes, so nothing is left pointing at a screen the
    // harness made.
    m_screen = nullptr;
    m_home.reset();
}

ECyo_FrmDchkStart &TestECyoFrmDchkStart::open()
{
    m_screen = &m_home->make<ECyo_FrmDchkStart>();
    m_screen->show();
    // Focus and mouse checks need a shown window. If it never shows, qFatal stops the whole run,
    // not just this case.
    if (!QTest::qWaitForWindowExposed(m_screen))
        qFatal("the EVR data maker did not show");
    return *m_screen;
}

void TestECyoFrmDchkStart::opensWithItsControlsAndTheStoresPages()
{
    // What the data screen read from the camcorder stays in the store after it closed.
    Cyo_FrmMain &data = m_home->openDataScreen();
    // The store is filled by the data screen's own read, so the editor is checked against real
    // read data rather than seeded bytes.
    ScreenHarness::control<QComboBox>(&data, QStringLiteral("Combo1"))->setCurrentIndex(0);
    QTest::mouseClick(ScreenHarness::control<QPushButton>(&data, QStringLiteral("B_Read")),
                      Qt::LeftButton);
    const QString page1Byte = m_home->store.WorkData.text(0, 0x20, 1);
    // A non-empty byte keeps the later grid check from passing on empty against empty.
    QVERIFY(!page1Byte.isEmpty());
    // Closing the data screen and clearing messages first makes the final messages.empty() check
    // cover only what the editor shows while opening.
    m_home->closeScreens();
    m_home->messages.clear();

    open();
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("EVR_Editor"));
    QCOMPARE(get<QLineEdit>("TxtTitle")->text(), m_home->ctx.selection.ModelName);
    QCOMPARE(get<QPushButton>("CmdEPMode_0")->text(), QStringLiteral("Priset"));
    QCOMPARE(get<QPushButton>("CmdEPMode_0")->palette().color(QPalette::Button),
             QColor(255, 192, 128));
    QCOMPARE(get<QPushButton>("CmdLoad")->text(), QStringLiteral("Load File"));
    QCOMPARE(get<QPushButton>("CmdSAve")->text(), QStringLiteral("Save File"));
    QCOMPARE(get<QAction>("MnuLoad")->text(), QStringLiteral("Load File"));
    QCOMPARE(get<QAction>("MnuSave")->text(), QStringLiteral("Save File"));
    QCOMPARE(get<QPushButton>("CmdExit")->toolTip(), QStringLiteral("Return to the menu. "));
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());
    auto *tabs = get<QTabWidget>("SSTab1");
    // One tab per page 0 to F; tab 10 is labelled "Page A" and page button 15 is labelled "F".
    QCOMPARE(tabs->count(), 16);
    QCOMPARE(tabs->tabText(10), QStringLiteral("Page A"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(pageButton(15)->text(), QStringLiteral("F"));
    QCOMPARE(gridView(0)->font().pointSize(), 11);
    // The tester checks the grid model's consistency for as long as it lives, which is the rest of
    // this case.
    QAbstractItemModelTester tester(gridView(3)->model());

    QCOMPARE(m_screen->evrTabs().grid(1).cellText(0x20), page1Byte);
    QVERIFY(gridView(0)->hasFocus());
    QVERIFY(m_home->messages.empty());
}

void TestECyoFrmDchkStart::typingMarksChangedBytesAndStoresThem()
{
    // Seeding 0x2B at 0x01 lets typing the same value show that only a changed byte gets marked.
    m_home->store.WorkData.set(0, 0x01, 0, StoreCell::byte(0x2B));
    open();
    PageGridView *view = gridView(0);
    // Each pair of hex digits completes one cell and moves on: "1f" fills 0x00 (changed, so
    // marked), and "2b" fills 0x01 (unchanged, so unmarked). The current address ends at 0x02.
    QTest::keyClicks(view, QStringLiteral("1f2b"));
    const EvrGrid &grid = m_screen->evrTabs().grid(0);
    QCOMPARE(grid.cellText(0x00), QStringLiteral("1F"));
    QVERIFY(grid.isMarked(0x00));
    QCOMPARE(grid.cellText(0x01), QStringLiteral("2B"));
    QVERIFY(!grid.isMarked(0x01));
    QCOMPARE(stored(0, 0x00), QStringLiteral("1F"));
    QCOMPARE(grid.currentAddress(), 0x02);
    QCOMPARE(view->currentIndex(), view->model()->index(0, 2));

    QTest::keyClick(view, Qt::Key_5);
    // A single digit is shown as typed, "5", while the cell is half-typed. Return completes it,
    // and it is stored padded to "05".
    QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("5"));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(stored(0, 0x02), QStringLiteral("05"));
    // Backspace and Space change what a save writes, too.
    QTest::keyClick(view, Qt::Key_Left);
    // Left goes back to 0x02, then Space clears that byte in the store and moves on to 0x03.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(stored(0, 0x02), QString());
    QCOMPARE(grid.currentAddress(), 0x03);
}

void TestECyoFrmDchkStart::aClickOrAnArrowCompletesTheEditedCell()
{
    open();
    PageGridView *view = gridView(0);
    QTest::keyClick(view, Qt::Key_7);
    // Clicking another cell completes the half-typed 7 at 0x00 as "07" before the current address
    // moves to 0x55.
    clickCell(0, 0x55);
    QCOMPARE(stored(0, 0x00), QStringLiteral("07"));
    QCOMPARE(m_screen->evrTabs().grid(0).currentAddress(), 0x55);

    QTest::keyClick(view, Qt::Key_A);
    // Down also completes the edit and moves one row, 16 addresses: 0x55 + 0x10 = 0x65.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(stored(0, 0x55), QStringLiteral("0A"));
    QCOMPARE(m_screen->evrTabs().grid(0).currentAddress(), 0x65);
    QTest::keyClicks(view, QStringLiteral("c3"));
    QCOMPARE(stored(0, 0x65), QStringLiteral("C3"));
}

void TestECyoFrmDchkStart::lettersThatAreNoHexMoveNothing()
{
    // A cell below the current one that a search by typing would jump to.
    m_home->store.WorkData.set(0, 0x20, 0, StoreCell::noData());
    open();
    PageGridView *view = gridView(0);
    // Includes the upper-case X to show that case does not make a letter count as hex.
    QTest::keyClicks(view, QStringLiteral("xkzXg"));
    QCOMPARE(m_screen->evrTabs().grid(0).currentAddress(), 0x00);
    QCOMPARE(view->currentIndex(), view->model()->index(0, 0));
    QCOMPARE(stored(0, 0x00), QString());
    QCOMPARE(stored(0, 0x20), QStringLiteral("xx"));
}

void TestECyoFrmDchkStart::aPageButtonThenTypingStoresUnderThatPage()
{
    open();
    // The first click on a checked page button hides its tab and unchecks it. The second click
    // shows the tab again, makes it current and focuses its grid.
    QTest::mouseClick(pageButton(6), Qt::LeftButton);
    QVERIFY(!get<QTabWidget>("SSTab1")->isTabVisible(6));
    QVERIFY(!pageButton(6)->isChecked());
    QTest::mouseClick(pageButton(6), Qt::LeftButton);
    QVERIFY(pageButton(6)->isChecked());
    QCOMPARE(get<QTabWidget>("SSTab1")->currentIndex(), 6);
    QVERIFY(gridView(6)->hasFocus());
    // Typing into whatever widget has focus proves that focus really landed on grid 6.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a5"));
    QCOMPARE(stored(6, 0x00), QStringLiteral("A5"));
    QCOMPARE(stored(0, 0x00), QString());

    // A tab clicked on the tab strip is where typing goes too.
    get<QTabWidget>("SSTab1")->tabBar()->setCurrentIndex(9);
    QTest::keyClicks(gridView(9), QStringLiteral("99"));
    QCOMPARE(stored(9, 0x00), QStringLiteral("99"));
}

void TestECyoFrmDchkStart::theLastTabStays()
{
    open();
    // Clicking all 16 buttons hides pages 0 to 14, but the last visible tab, 15, is kept shown and
    // checked.
    for (int t = 0; t < 16; ++t)
        QTest::mouseClick(pageButton(t), Qt::LeftButton);
    auto *tabs = get<QTabWidget>("SSTab1");
    QCOMPARE(m_screen->evrTabs().TabCount(), 1);
    QVERIFY(tabs->isTabVisible(15));
    QVERIFY(pageButton(15)->isChecked());
    QCOMPARE(tabs->currentIndex(), 15);
    QTest::keyClicks(gridView(15), QStringLiteral("ee"));
    QCOMPARE(stored(15, 0x00), QStringLiteral("EE"));
}

void TestECyoFrmDchkStart::saveWritesShownPagesAndHiddenOnesAsAt()
{
    // Page 2 gets a byte here but is hidden by its button before saving. The expected file below
    // still has an empty block for it.
    m_home->store.WorkData.set(0, 0x10, 2, StoreCell::byte(0x22));
    open();
    QTest::mouseClick(pageButton(2), Qt::LeftButton);
    get<QTabWidget>("SSTab1")->tabBar()->setCurrentIndex(3);
    // Only one digit typed; the save still writes it as shown, padded to "09".
    QTest::keyClick(gridView(3), Qt::Key_9); // half-typed: saved as shown, "09"

    const QString file = m_home->home.file(QStringLiteral("Model/preset"));
    // The answer is queued before the click. The dialog gives the path without an extension, and
    // the file appears with ".pri" added.
    m_home->messages.answer(file);
    QTest::mouseClick(get<QPushButton>("CmdSAve"), Qt::LeftButton);
    const test::MessageCall &dialog = m_home->messages.calls().constLast();
    QCOMPARE(dialog.kind, test::MessageCall::Kind::SaveFile);
    QCOMPARE(QDir(dialog.folder), QDir(m_home->ctx.modelRoot()));
    QVERIFY(dialog.filter.contains(QStringLiteral("*.pri")));

    // The file is the title line followed by one block per page, 16 in all. Within a block, an
    // address with a byte reads "1" then its two hex digits, as 109 for the half-typed 09, and an
    // empty address reads "0".
    QStringList expected{QStringLiteral("preset.pri")};
    expected << emptyBlocks(3) << pageBlock([](int a) {
        return a == 0 ? QStringLiteral("109") : QStringLiteral("0");
    }) << emptyBlocks(12);
    // value_or turns an unreadable or absent file into an empty list, so the compare fails instead
    // of dereferencing nothing.
    QCOMPARE(readTextLines(file + QStringLiteral(".pri")).value_or(QStringList()), expected);
    // Only the save dialog is recorded: a successful save shows no message.
    QCOMPARE(m_home->messages.calls().size(), 1);
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());

    // Cancelled: nothing written.
    QVERIFY(QFile::remove(file + QStringLiteral(".pri")));
    // No answer is queued this time, so the dialog is cancelled and no file is created.
    QTest::mouseClick(get<QPushButton>("CmdSAve"), Qt::LeftButton);
    QVERIFY(!QFile::exists(file + QStringLiteral(".pri")));

    // A file that cannot be written is told with the reason.
    m_home->messages.clear();
    // A path under folders that do not exist cannot be written, so the save reports why.
    m_home->messages.answer(m_home->home.file(QStringLiteral("Model/no/such/folder/preset")));
    QTest::mouseClick(get<QPushButton>("CmdSAve"), Qt::LeftButton);
    QCOMPARE(m_home->messages.calls().size(), 2); // the dialog, then the failure
    QVERIFY2(m_home->lastMessage().text.startsWith(
                 QStringLiteral("The file cannot be preserved.\nCannot write ")),
             qPrintable(m_home->lastMessage().text));
    QCOMPARE(m_home->lastMessage().icon, MsgIcon::Critical);
    // The progress bar is hidden again after a failed save as well as after a good one.
    QVERIFY(!get<QProgressBar>("ProgressBar1")->isVisible());
}

void TestECyoFrmDchkStart::loadChangesNothingUntilAFileIsRead()
{
    // State that a refused or cancelled load must leave alone: a byte on page F, page 4 hidden,
    // and an unsaved typed byte on page 0.
    m_home->store.WorkData.set(0, 0x10, 15, StoreCell::byte(0xF0));
    open();
    QTest::mouseClick(pageButton(4), Qt::LeftButton);
    QTest::keyClicks(gridView(0), QStringLiteral("11"));

    // Cancelled, then a file with a page the maker does not keep.
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);
    QStringList subPage{QStringLiteral("sub")};
    // The data block comes after 0x17 empty ones, so it belongs to a page beyond the 16 tabs the
    // maker has.
    subPage << emptyBlocks(0x17) << pageBlock([](int) { return QStringLiteral("100"); });
    const QString refused = m_home->home.file(QStringLiteral("Model/sub.dat"));
    QVERIFY(writeTextLines(refused, subPage).ok());
    m_home->messages.answer(refused);
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);
    // Only the refusal produces a text; the cancelled load before it shows none.
    QCOMPARE(m_home->messages.texts().size(), 1);
    QVERIFY(m_home->messages.texts().first().startsWith(
        QStringLiteral("The file cannot be used.")));
    QCOMPARE(m_screen->evrTabs().grid(15).cellText(0x10), QStringLiteral("F0"));
    QCOMPARE(m_screen->evrTabs().grid(0).cellText(0x00), QStringLiteral("11"));
    QVERIFY(m_screen->evrTabs().grid(0).isMarked(0x00));
    QCOMPARE(stored(0, 0x00), QStringLiteral("11"));
    QVERIFY(!m_screen->evrTabs().isShown(4));

    // A usable file: every grid refilled, page F too; hidden page 4 gets data and its tab.
    QStringList preset{QStringLiteral("p.pri")};
    // The file ends after page 4's block, yet loading still clears every grid, including page F's
    // F0 and the marked typed byte on page 0.
    preset << emptyBlocks(4) << pageBlock([](int a) {
        return a == 0x44 ? QStringLiteral("144") : QStringLiteral("0");
    });
    const QString usable = m_home->home.file(QStringLiteral("Model/p.pri"));
    QVERIFY(writeTextLines(usable, preset).ok());
    m_home->messages.clear();
    m_home->messages.answer(usable);
    // The menu action takes the same load path as the button. Its dialog is an open dialog whose
    // filter includes *.dat.
    get<QAction>("MnuLoad")->trigger();
    QCOMPARE(m_home->messages.calls().size(), 1);
    QCOMPARE(m_home->messages.calls().first().kind, test::MessageCall::Kind::OpenFile);
    QVERIFY(m_home->messages.calls().first().filter.contains(QStringLiteral("*.dat")));
    QCOMPARE(m_screen->evrTabs().grid(15).cellText(0x10), QString());
    QCOMPARE(m_screen->evrTabs().grid(0).cellText(0x00), QString());
    QVERIFY(!m_screen->evrTabs().grid(0).isMarked(0x00));
    QCOMPARE(m_screen->evrTabs().grid(4).cellText(0x44), QStringLiteral("44"));
    QVERIFY(get<QTabWidget>("SSTab1")->isTabVisible(4));
    QVERIFY(pageButton(4)->isChecked());
    // Loading shows tab 4 because it now has data, but the current tab stays 0.
    QCOMPARE(get<QTabWidget>("SSTab1")->currentIndex(), 0);
    QCOMPARE(m_home->fileState.DataFileTitle, QStringLiteral("p.pri"));
    // Typing goes on in the current tab's page.
    QTest::keyClicks(gridView(0), QStringLiteral("3d"));
    QCOMPARE(stored(0, 0x00), QStringLiteral("3D"));
}

void TestECyoFrmDchkStart::loadsWhatTheDataScreenSaved()
{
    // One page read: a file with the model's sub page 17 would be refused.
    Cyo_FrmMain &data = m_home->openDataScreen();
    // Index 1 reads one page, so the saved file has no sub page the editor would refuse.
    ScreenHarness::control<QComboBox>(&data, QStringLiteral("Combo1"))->setCurrentIndex(1);
    QTest::mouseClick(ScreenHarness::control<QPushButton>(&data, QStringLiteral("B_Read")),
                      Qt::LeftButton);
    // The handler is set before the click, because the save dialog opens during that click.
    ScreenHarness::whenDialogShown<Cyo_FrmDsave>([](Cyo_FrmDsave *dialog) {
        QTest::keyClicks(ScreenHarness::control<QLineEdit>(dialog, QStringLiteral("TxtSerialNo")),
                         QStringLiteral("unit9"));
        QTest::mouseClick(ScreenHarness::control<QPushButton>(dialog, QStringLiteral("CmdSave")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(ScreenHarness::control<QPushButton>(&data, QStringLiteral("CmdSave")),
                      Qt::LeftButton);
    // A copy is kept because the store is cleared next, and the grids must match what was saved,
    // not an empty store.
    const PageStore saved = m_home->store;
    m_home->closeScreens();
    m_home->messages.clear();
    m_home->store.clear();

    open();
    // The serial number typed into the save dialog became the file name in the user folder.
    m_home->messages.answer(QDir(m_home->usrFolder()).filePath(QStringLiteral("unit9.dat")));
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);
    // On failure, every message text is printed, joined with '|'.
    QVERIFY2(m_home->messages.texts().isEmpty(), qPrintable(m_home->messages.texts().join('|')));
    QCOMPARE(m_home->fileState.DataFileTitle, QStringLiteral("unit9"));
    // All 16 pages of 256 addresses are compared. anyByte makes sure at least one cell held data,
    // so the check cannot pass on two empty stores.
    bool anyByte = false;
    for (int page = 0; page < 16; ++page) {
        for (int a = 0; a < 256; ++a) {
            const QString text = saved.WorkData.text(0, a, page);
            anyByte = anyByte || !text.isEmpty();
            QCOMPARE(m_screen->evrTabs().grid(page).cellText(a), text);
        }
    }
    QVERIFY(anyByte);
}

void TestECyoFrmDchkStart::pasteAndCopyHexText()
{
    open();
    PageGridView *view = gridView(0);
    clickCell(0, 0x0E);
    // Four values split by a comma, a newline and a tab; both "0x03" and the single digit "4" are
    // accepted. Pasted from 0x0E they fill 0x0E, 0x0F, 0x10 and 0x11, and the cursor ends at 0x12.
    QApplication::clipboard()->setText(QStringLiteral("01, 02\n0x03\t4"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stored(0, 0x11), QStringLiteral("04"));
    QCOMPARE(m_screen->evrTabs().grid(0).currentAddress(), 0x12);

    // A selection from 0E to 1F: rows 00 and 10, columns E and F.
    clickCell(0, 0x0E);
    const QRect last = view->visualRect(view->model()->index(1, 15));
    // A shift-click to row 1, column 15 extends the selection from 0x0E to 0x1F.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, last.center());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Copy writes rows on separate lines with cells split by a space. The empty cells 0x1E and
    // 0x1F copy as "--".
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01 02\n-- --"));

    // One value that is not hex refuses the whole paste, so even the valid 12 is not stored at
    // 0x30.
    QApplication::clipboard()->setText(QStringLiteral("12 zz"));
    clickCell(0, 0x30);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_home->messages.texts().size(), 1);
    QVERIFY(m_home->messages.texts().first().startsWith(ECyo_FrmDchkStart::pasteRefusedText()));
    QCOMPARE(stored(0, 0x30), QString());
}

QTEST_MAIN(TestECyoFrmDchkStart)
#include "tst_ecyo_frmdchkstart.moc"
