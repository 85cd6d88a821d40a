// The data screen's safe writes, comparison and undo: WRITE with its verify and backup, the
// Compare item with its marks and list, and Ctrl+Z / Ctrl+Y over the grids.

#include "gui/datahandling/cyo_frmmain.h"

#include "core/app/currentselection.h"
#include "core/datahandling/pagecompare.h"
#include "core/datahandling/writebackup.h"
#include "core/transfer/pagestore.h"
#include "gui/datahandling/comparedock.h"
#include "gui/datahandling/cyo_frmdload.h"
#include "gui/datahandling/datacompare.h"
#include "gui/datahandling/gridundo.h"

#include "support/datascreendriver.h"
#include "support/screenharness.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUndoStack>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

namespace {
constexpr int SubPageTab = 3;
} // namespace

class TestSafeWrite : public QObject, public test::DataScreenDriver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeWithVerifyFailingShowsTheDifferences();
    void backupThatCannotBeReadAsksBeforeWriting();
    void onePageAndOneByteWritesLeaveABackupOfTheirPage_data();
    void onePageAndOneByteWritesLeaveABackupOfTheirPage();
    void escapeWhileTheBackupIsTakenWritesNothing_data();
    void escapeWhileTheBackupIsTakenWritesNothing();
    void compareMarksCellsOnEveryTabAndListJumps();
    void compareWithAFile();
    void compareMarksFollowEditsUndoAndRedo();
    void ctrlZAfterAnEditRestoresTheByteAndItsMark();
    void aReadIsOneStepThatCtrlZTakesBack();
    void writeClearsTheHistory();
    void aBackupLoadsThroughTheLoadDialogAndTheLoadIsUndone();

private:
    void openScreen()
    {
        openDataScreen();
        QTRY_VERIFY(get<QTextBrowser>("RichTextBox1")->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
    }
    void click(const char *button, int scope)
    {
        QTRY_VERIFY(!m_screen->isBusy());
        clickWithScope(button, scope);
    }
    /// After a READ of all pages the last tab is current: back to page 0.
    void firstTab() { selectTab(0); }
    QString backupFolder() const { return WriteBackup::folder(m_home->ctx.selection); }
};

void TestSafeWrite::init()
{
    makeDataScreenHome();
}

void TestSafeWrite::cleanup()
{
    dropDataScreenHome();
}

void TestSafeWrite::writeWithVerifyFailingShowsTheDifferences()
{
    openScreen();
    click("B_Read", 0);
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    // The camcorder shows 99 there whatever is written.
    m_home->unit.pressKey(0, 0x3C, 0x99);
    m_home->messages.clear();
    click("B_Write", 0);

    QString backup;
    const QStringList texts = textsBeforeBackupNote(&backup);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Data Write Failed.\n")),
             qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(
                 QStringLiteral("Page 0 did not verify: address 3C sent A5, read back 99.")),
             qPrintable(texts.first()));
    QVERIFY(!texts.first().contains(QStringLiteral("Completed")));
    QCOMPARE(m_home->messages.calls().first().icon, MsgIcon::Critical);
    // The backup before the write holds the camcorder as it was; the note after the
    // failure names it.
    const QStringList backups = QDir(backupFolder()).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().startsWith(QStringLiteral("KQZ-J-")));
    QCOMPARE(backup, backupFolder() + QLatin1Char('/') + backups.first());
    QCOMPARE(m_home->lastMessage().icon, MsgIcon::Information);
    QVERIFY(!m_home->unit.subPageMode());
    QCOMPARE(m_home->unit.byteAt(1, 0x10), 0x00);

    // The same write with the byte released completes.
    m_home->unit.releaseAllKeys();
    m_home->messages.clear();
    click("B_Write", 0);
    QCOMPARE(textsBeforeBackupNote(), QStringList{QStringLiteral("Data Write Completed.")});
}

void TestSafeWrite::onePageAndOneByteWritesLeaveABackupOfTheirPage_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("tab");
    QTest::newRow("one page") << 1 << 1;
    QTest::newRow("one byte of the sub page") << 2 << SubPageTab;
}

void TestSafeWrite::onePageAndOneByteWritesLeaveABackupOfTheirPage()
{
    QFETCH(int, scope);
    QFETCH(int, tab);
    openScreen();
    click("B_Read", 0);
    selectTab(tab);
    const int page = m_screen->pageTabs().tabPageNumber(tab);
    const int held = m_home->unit.byteAt(page, 0x3C);
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    m_home->messages.clear();
    click("B_Write", scope);

    QString backup;
    QCOMPARE(textsBeforeBackupNote(&backup), QStringList{QStringLiteral("Data Write Completed.")});
    QCOMPARE(m_home->unit.byteAt(page, 0x3C), 0xA5);
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files).size(), 1);
    QVERIFY2(backup.startsWith(backupFolder() + QStringLiteral("/KQZ-J-")), qPrintable(backup));
    // The page as it was, and no other page.
    const Result<PageImage> saved = pageImageOfFile(backup);
    QVERIFY(saved.ok());
    QCOMPARE(saved->cell(page, 0x3C), StoreCell::byte(held));
    for (int t = 0; t < m_screen->pageTabs().TabCount(); ++t) {
        if (t != tab)
            QVERIFY(saved->cell(m_screen->pageTabs().tabPageNumber(t), 0x3C).isEmpty());
    }
}

void TestSafeWrite::escapeWhileTheBackupIsTakenWritesNothing_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("backupWhole");
    // Escape comes while the backup reads its first page: the backup of all pages stops
    // before its last page and is no backup; the backup of page 0 alone is read whole first.
    QTest::newRow("all pages") << 0 << false;
    QTest::newRow("one page") << 1 << true;
}

void TestSafeWrite::escapeWhileTheBackupIsTakenWritesNothing()
{
    QFETCH(int, scope);
    QFETCH(bool, backupWhole);
    openScreen();
    click("B_Read", 0);
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    m_home->messages.clear();
    // Every camcorder call takes a millisecond: the eleventh is the backup's first page read.
    m_home->faults.setCallDelayMs(1);
    m_home->faults.resetCallCounts();
    m_home->clock.actAfter(m_home->clock.sleptMs() + 11, [this] {
        QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_Page_Read), 1);
        QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
    });
    click("B_Write", scope);

    QString backup;
    QCOMPARE(textsBeforeBackupNote(&backup),
             QStringList{QStringLiteral("Stopped while the camcorder's data was being saved for "
                                        "a backup: nothing was written.")});
    QCOMPARE(m_home->faults.callCount(UnitRoutine::SVorn_PWrite), 0);
    QCOMPARE(m_home->unit.byteAt(0, 0x3C), 0x3C);
    QCOMPARE(m_home->unit.byteAt(1, 0x10), 0x00); // write-enable off again
    QVERIFY(!m_home->unit.subPageMode());
    QVERIFY(grid(0).isMarked(0x3C)); // the edit is still there to be written
    // A backup read whole is kept and named; one cut short is none.
    QCOMPARE(!backup.isEmpty(), backupWhole);
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files).size(), backupWhole ? 1 : 0);
}

void TestSafeWrite::backupThatCannotBeReadAsksBeforeWriting()
{
    openScreen();
    click("B_Read", 0);
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    m_home->faults.setFailingAddress(0x0A, 0x30);
    m_home->messages.clear();
    m_home->messages.answer(MsgResult::No);
    click("B_Write", 0);

    QCOMPARE(m_home->messages.calls().size(), 1);
    const auto question = m_home->messages.calls().first();
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QVERIFY2(question.text.contains(QStringLiteral("Page A")), qPrintable(question.text));
    QVERIFY(question.text.endsWith(QStringLiteral("Write without a backup?")));
    QCOMPARE(m_home->unit.byteAt(0, 0x3C), 0x3C); // nothing written
    QVERIFY(grid(0).isMarked(0x3C));

    // Yes writes without a backup; page A still refuses its address.
    m_home->messages.clear();
    m_home->messages.answer(MsgResult::Yes);
    click("B_Write", 0);
    QCOMPARE(m_home->unit.byteAt(0, 0x3C), 0xA5);
    QVERIFY(!QDir(backupFolder()).exists() || QDir(backupFolder()).isEmpty());
    QVERIFY(m_home->lastMessage().text.startsWith(QStringLiteral("Data Write Failed.")));
}

void TestSafeWrite::compareMarksCellsOnEveryTabAndListJumps()
{
    openScreen();
    click("B_Read", 0);
    m_home->unit.setByte(0, 0x10, 0x77);
    m_home->unit.setByte(0x17, 0x05, -1);
    firstTab();
    retype("T_Add", QStringLiteral("20"));
    retype("T_Data", QStringLiteral("5A")); // a change of the grids is a difference too
    m_home->messages.clear();
    m_home->messages.answer(0); // the camcorder
    QAction *compare = m_screen->findChild<QAction *>(QStringLiteral("MnuCompare"));
    QVERIFY(compare);
    QTRY_VERIFY(!m_screen->isBusy());
    compare->trigger();

    QVERIFY(grid(0).isCompared(0x10));
    QVERIFY(grid(0).isCompared(0x20));
    QVERIFY(grid(SubPageTab).isCompared(0x05));
    QVERIFY(!grid(0).isCompared(0x11));
    QVERIFY(grid(0).isMarked(0x20)); // the yellow of the edit stays
    auto *dock = get<CompareDock>("DockCompare");
    QVERIFY(dock->isVisible());
    auto *list = get<QTableWidget>("ListCompare");
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(2, 0)->text(), QStringLiteral("17"));
    QCOMPARE(list->item(2, 1)->text(), QStringLiteral("05"));
    QCOMPARE(list->item(2, 2)->text(), QStringLiteral("75"));
    QCOMPARE(list->item(2, 3)->text(), QStringLiteral("xx"));
    QCOMPARE(list->item(0, 3)->text(), QStringLiteral("77"));
    QVERIFY(m_home->messages.pendingAnswers() == 0);

    // A line clicked shows its cell.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2, 0)).center());
    QCOMPARE(m_screen->pageTabs().CurrentTab(), SubPageTab);
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("05"));
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("75"));

    // A READ clears the marks and the list.
    click("B_Read", 0);
    QVERIFY(!grid(0).isCompared(0x10));
    QCOMPARE(list->rowCount(), 0);
}

void TestSafeWrite::compareWithAFile()
{
    openScreen();
    click("B_Read", 0);
    const QString file = m_home->home.file(QStringLiteral("other.dat"));
    // The file: the grids' page 0 with address 3F changed, nothing for the other pages.
    QStringList lines{QStringLiteral("other")};
    for (int a = 255; a >= 0; --a)
        lines << (a == 0x3F ? QStringLiteral("100") : QStringLiteral("1") + grid(0).cellText(a));
    lines << QStringLiteral("@");
    m_home->home.write(QStringLiteral("other.dat"), lines.join(QStringLiteral("\r\n")).toLatin1());
    m_home->messages.answer(1);
    m_home->messages.answer(file);
    QTRY_VERIFY(!m_screen->isBusy());
    m_screen->findChild<QAction *>(QStringLiteral("MnuCompare"))->trigger();

    QVERIFY(grid(0).isCompared(0x3F));
    QVERIFY(grid(1).isCompared(0x00)); // the file has no page 1
    const auto &differences = m_screen->dataCompare().differences();
    QCOMPARE(differences.front().thatSide, StoreCell::byte(0));
    // Pages 1, A and 17 are not in the file: every cell of theirs differs, "xx" too.
    QCOMPARE(differences.size(), std::size_t(1 + 3 * 256));
    QCOMPARE(m_home->messages.calls().at(1).folder,
             m_home->ctx.selection.DestinationFolder + QStringLiteral("/Usr"));
}

void TestSafeWrite::compareMarksFollowEditsUndoAndRedo()
{
    openScreen();
    click("B_Read", 0);
    firstTab();
    m_home->unit.setByte(0, 0x10, 0x77);
    m_home->messages.answer(0); // the camcorder
    QTRY_VERIFY(!m_screen->isBusy());
    m_screen->findChild<QAction *>(QStringLiteral("MnuCompare"))->trigger();
    auto *list = get<QTableWidget>("ListCompare");
    QCOMPARE(list->rowCount(), 1);
    QVERIFY(grid(0).isCompared(0x10));
    QAction *undo = m_screen->findChild<QAction *>(QStringLiteral("MnuUndo"));
    QAction *redo = m_screen->findChild<QAction *>(QStringLiteral("MnuRedo"));

    // Edited to what the camcorder holds: no longer a difference.
    retype("T_Add", QStringLiteral("10"));
    retype("T_Data", QStringLiteral("77"));
    QVERIFY(!grid(0).isCompared(0x10));
    QCOMPARE(list->rowCount(), 0);
    undo->trigger();
    QVERIFY(grid(0).isCompared(0x10));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 2)->text(), QStringLiteral("10"));
    redo->trigger();
    QVERIFY(!grid(0).isCompared(0x10));
    QCOMPARE(list->rowCount(), 0);

    // Edited away from it: a difference, listed with the grids' new byte.
    retype("T_Add", QStringLiteral("11"));
    retype("T_Data", QStringLiteral("5A"));
    QVERIFY(grid(0).isCompared(0x11));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("11"));
    QCOMPARE(list->item(0, 2)->text(), QStringLiteral("5A"));
    QCOMPARE(list->item(0, 3)->text(), QStringLiteral("11"));
    QTest::mouseClick(get<QPushButton>("B_Comeback"), Qt::LeftButton);
    QVERIFY(!grid(0).isCompared(0x11));
    QCOMPARE(list->rowCount(), 0);
    undo->trigger(); // the Restore taken back
    QVERIFY(grid(0).isCompared(0x11));
    QCOMPARE(list->rowCount(), 1);
}

void TestSafeWrite::ctrlZAfterAnEditRestoresTheByteAndItsMark()
{
    openScreen();
    click("B_Read", 1);
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    QVERIFY(grid(0).isMarked(0x3C));
    QAction *undo = m_screen->findChild<QAction *>(QStringLiteral("MnuUndo"));
    QVERIFY(undo && undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("Undo A5"));

    retype("T_Add", QStringLiteral("00")); // elsewhere: undo shows the cell it changes
    QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("3C"));
    QVERIFY(!grid(0).isMarked(0x3C));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("3C"));
    QCOMPARE(get<QLineEdit>("T_Add")->text(), QStringLiteral("3C"));
    QCOMPARE(get<QLineEdit>("T_Data")->text(), QStringLiteral("3C"));

    QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("A5"));
    QVERIFY(grid(0).isMarked(0x3C));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("A5"));

    // Restore is a step of its own; the Edit menu carries both items.
    QTest::mouseClick(get<QPushButton>("B_Comeback"), Qt::LeftButton);
    QVERIFY(!grid(0).isMarked(0x3C));
    auto *edit = m_screen->findChild<QMenu *>(QStringLiteral("MnuEdit"));
    QVERIFY(edit && edit->actions().contains(undo));
    undo->trigger();
    QVERIFY(grid(0).isMarked(0x3C));
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("A5"));
}

void TestSafeWrite::aReadIsOneStepThatCtrlZTakesBack()
{
    openScreen();
    click("B_Read", 0);
    QUndoStack &stack = m_screen->gridUndo().stack();
    QCOMPARE(stack.count(), 1);
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    retype("T_Add", QStringLiteral("3D"));
    retype("T_Data", QStringLiteral("7")); // half typed: the grid shows the cell empty
    m_home->unit.setByte(0, 0x10, 0x77);
    m_home->unit.setByte(0x17, 0x05, 0x42);
    click("B_Read", 0);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("3C"));
    QCOMPARE(grid(0).cellText(0x10), QStringLiteral("77"));
    QAction *undo = m_screen->findChild<QAction *>(QStringLiteral("MnuUndo"));
    QCOMPARE(undo->text(), QStringLiteral("Undo ") + get<QPushButton>("B_Read")->text());

    // The edits are back as they were before the READ: bytes, yellow marks, the store.
    QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("A5"));
    QVERIFY(grid(0).isMarked(0x3C));
    QCOMPARE(grid(0).cellText(0x3D), QString());
    QCOMPARE(grid(0).cellText(0x10), QStringLiteral("10"));
    QCOMPARE(grid(SubPageTab).cellText(0x05), QStringLiteral("75"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("A5"));
    QCOMPARE(m_home->store.ReadData.text(0, 0x10, 0), QStringLiteral("10"));
    QCOMPARE(m_home->store.ReadData.text(0, 0x05, 0x17), QStringLiteral("75"));
    // The half-typed byte was a step of its own, the first READ one more.
    QCOMPARE(undo->text(), QStringLiteral("Undo 7"));
    undo->trigger();
    QCOMPARE(grid(0).cellText(0x3D), QStringLiteral("3D"));
    undo->trigger();
    undo->trigger();
    QCOMPARE(grid(0).cellText(0x10), QString());
    QVERIFY(!m_home->store.isPresent(0x10, 0));

    // Done again, the READs show the camcorder again.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(get<QLineEdit>("T_Data"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("3C"));
    QVERIFY(!grid(0).isMarked(0x3C));
    QCOMPARE(grid(0).cellText(0x10), QStringLiteral("77"));
    QCOMPARE(m_home->store.WorkData.text(0, 0x3C, 0), QStringLiteral("3C"));
}

void TestSafeWrite::writeClearsTheHistory()
{
    openScreen();
    click("B_Read", 0);
    QUndoStack &stack = m_screen->gridUndo().stack();
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    QCOMPARE(stack.count(), 2); // emptying the box on the way to A5 is part of the step
    click("B_Write", 0);
    QCOMPARE(stack.count(), 0); // the camcorder cannot be undone
}

void TestSafeWrite::aBackupLoadsThroughTheLoadDialogAndTheLoadIsUndone()
{
    openScreen();
    click("B_Read", 0);
    firstTab();
    retype("T_Add", QStringLiteral("3C"));
    retype("T_Data", QStringLiteral("A5"));
    click("B_Write", 0); // the backup holds 3C there
    QCOMPARE(m_home->unit.byteAt(0, 0x3C), 0xA5);

    ScreenHarness::whenDialogShown<Cyo_FrmDload>([](Cyo_FrmDload *dialog) {
        auto *files = ScreenHarness::control<QListWidget>(dialog, QStringLiteral("File"));
        QCOMPARE(files->count(), 0); // the user folder holds no file yet
        ScreenHarness::control<QCheckBox>(dialog, QStringLiteral("ChkBackup"))->setChecked(true);
        QCOMPARE(files->count(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(0)).center());
        QTest::mouseClick(ScreenHarness::control<QPushButton>(dialog, QStringLiteral("CmdLoad")),
                          Qt::LeftButton);
    });
    QTRY_VERIFY(!m_screen->isBusy());
    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("3C"));
    QVERIFY(m_home->fileState.DataFileTitle.startsWith(QStringLiteral("KQZ-J-")));

    // The load is one step: taken back, the grids show what was written.
    m_screen->findChild<QAction *>(QStringLiteral("MnuUndo"))->trigger();
    QCOMPARE(grid(0).cellText(0x3C), QStringLiteral("A5"));
    QCOMPARE(m_home->store.ReadData.text(0, 0x3C, 0), QStringLiteral("3C"));
}

QTEST_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
