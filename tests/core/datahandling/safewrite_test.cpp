/*
 * Tests the backup taken before a write to the camcorder, and the comparison of page files with
 * each other and with the camcorder. WriteBackup names each backup from the model, the destination
 * and the time. It prunes one model and destination's backups by age and count. safeWrite first
 * checks the link, then reads a backup, then writes, and a stop, a failed read or a refused
 * question can end it before the write. The SimulatedKqz fixture provides the home folder, grids,
 * store, simulated unit, fault switches, view and transfer that every fixture test shares.
 */
#include "core/app/textfile.h"
#include "core/datahandling/pagecompare.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/datahandling/safewrite.h"
#include "core/datahandling/writebackup.h"

#include "../transfer/simulatedkqz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// The name is model, destination, date as yyyyMMdd and time as HHmmss, joined by dashes with a
// .dat suffix; 8:05:09 is zero-padded to 080509.
TEST(WriteBackupNames, ModelDestinationDateAndTime)
{
    EXPECT_EQ(WriteBackup::fileName(QStringLiteral("KQZ"), QStringLiteral("J"),
                                    QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9))),
              QStringLiteral("KQZ-J-20261213-080509.dat"));
}

// One pruning case: the files put in the backup folder, the retention given, and the names
// expected to remain.
struct PruneCase {
    const char *name;
    QStringList files;
    // Given as {age in days, count}, as the "settings of 7 days and 5" case below shows with {7,
    // 5}.
    BackupRetention retention;
    QStringList left;
};

// A fixed "now" handed to prune, so the ages taken from the names do not depend on the clock the
// tests run under.
const QDateTime PruneNow(QDate(2027, 6, 1), QTime(12, 0, 0));

TEST(WriteBackupNames, PruningKeepsTheNewestOfOneModelAndDestinationOnly)
{
    // Every file here is older than the 30 days: the count alone decides.
    const std::vector<PruneCase> cases = {
        {"fewer than kept", {"KQZ-J-20261213-080509.dat"}, {30, 2}, {"KQZ-J-20261213-080509.dat"}},
        {"oldest go by the time in the name",
         {"KQZ-J-20261213-080509.dat", "KQZ-J-20251213-235959.dat", "KQZ-J-20261212-100000.dat"},
         {30, 2},
         {"KQZ-J-20261212-100000.dat", "KQZ-J-20261213-080509.dat"}},
        {"a second backup in the same second is the newer one",
         {"KQZ-J-20261213-080509-2.dat", "KQZ-J-20261213-080509.dat",
          "KQZ-J-20261213-080509-10.dat"},
         {30, 2},
         {"KQZ-J-20261213-080509-10.dat", "KQZ-J-20261213-080509-2.dat"}},
        {"other destinations, models and files stay",
         {"KQZ-J-20261213-080509.dat", "KQZ-J-20261214-080509.dat", "KQZ-E-20200101-000000.dat",
          "KQ-J-20200101-000000.dat", "KQZ-J-keep.dat", "KQZ-J-20200101-000000.txt"},
         {30, 1},
         {"KQ-J-20200101-000000.dat", "KQZ-E-20200101-000000.dat", "KQZ-J-20200101-000000.txt",
          "KQZ-J-20261214-080509.dat", "KQZ-J-keep.dat"}},
    };
    for (const PruneCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case, so files left by one case are never seen by the next.
        test::TempHome home;
        for (const QString &f : c.files)
            home.write(QStringLiteral("Backup/") + f, "x");
        WriteBackup::prune(home.file(QStringLiteral("Backup")), QStringLiteral("KQZ"),
                           QStringLiteral("J"), c.retention, PruneNow);
        // Both lists are sorted because neither the folder listing nor the case lists the files in
        // a fixed order.
        QStringList left = QDir(home.file(QStringLiteral("Backup"))).entryList(QDir::Files);
        left.sort();
        QStringList expected = c.left;
        expected.sort();
        EXPECT_EQ(left, expected);
    }
}

/// count backups of KQZ-J, one an hour from newest back, the newest taken ageOfNewest ago.
QStringList hourly(int count, qint64 ageOfNewestSecs)
{
    // Entry i is i hours older than the newest, so hourly(2, Day) names backups 24 and 25 hours
    // before PruneNow; a negative age puts the names in the future.
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << WriteBackup::fileName(QStringLiteral("KQZ"), QStringLiteral("J"),
                                       PruneNow.addSecs(-ageOfNewestSecs - 3600 * i));
    }
    return names;
}

// Every backup younger than the age limit stays, and the newest ones up to the count stay even
// when old. The cases with {} expect 20 kept when all 25 are 40 days old, and all 22 kept when 22
// are about a day old.
TEST(WriteBackupNames, PruningKeepsEveryYoungBackupAndAtLeastTheNewestCount)
{
    constexpr qint64 Day = 24 * 3600;
    const struct {
        const char *name;
        QStringList files; ///< newest first
        BackupRetention retention;
        // How many leading entries of files, which is newest first, are expected to remain.
        int kept;          ///< the newest ones
    } cases[] = {
        {"22 of 25 younger than 30 days", hourly(22, Day) + hourly(3, 40 * Day), {}, 22},
        {"all 25 old", hourly(25, 40 * Day), {}, 20},
        {"all 25 young", hourly(25, 0), {}, 25},
        {"3 of 25 young: the newest 20", hourly(3, 0) + hourly(22, 40 * Day), {}, 20},
        {"exactly 30 days old is old", hourly(1, 30 * Day) + hourly(1, 30 * Day + 1), {30, 0},
         0},
        {"a second younger stays", hourly(1, 30 * Day - 1) + hourly(1, 31 * Day), {30, 0}, 1},
        {"a clock set back: a name in the future is young", hourly(2, -Day), {1, 1}, 2},
        {"no age, the newest in the future: the one just taken stays",
         hourly(1, -Day) + hourly(1, 0) + hourly(1, Day), {0, 1}, 2},
        {"settings of 7 days and 5", hourly(6, 6 * Day) + hourly(10, 8 * Day), {7, 5}, 6},
        {"no age: the count alone", hourly(8, 0), {0, 3}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        for (const QString &f : c.files)
            home.write(QStringLiteral("Backup/") + f, "x");
        const QString folder = home.file(QStringLiteral("Backup"));
        const QStringList removed = WriteBackup::prune(folder, QStringLiteral("KQZ"),
                                                       QStringLiteral("J"), c.retention,
                                                       PruneNow);
        // backups() lists oldest first, so the first kept entries of the newest-first list are
        // reversed before comparing.
        QStringList expected = c.files.mid(0, c.kept);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(WriteBackup::backups(folder, QStringLiteral("KQZ"), QStringLiteral("J")),
                  expected);
        // prune returns the names it deleted, one for each file not kept.
        EXPECT_EQ(removed.size(), c.files.size() - c.kept);
    }
}

/// The simulated camcorder of model KQZ after a READ, in a home with its destination folder.
class SafeWriteTest : public ::testing::Test, public test::SimulatedKqz {
protected:
    // The backup folder for the fixture's current model and destination selection.
    QString backupFolder() const { return WriteBackup::folder(context.selection); }
};

TEST_F(SafeWriteTest, WriteOfAllPagesSavesTheCamcorderFirstAndKeepsTwenty)
{
    // Twenty old backups, dated the 1st to the 20th of one month, written under
    // Model/KQZ/NTSC/J/Backup of the home. The new backup makes 21, and pruning to the default
    // count drops the 1st.
    for (int day = 1; day <= 20; ++day) {
        // A field width of 2 with '0' fill turns day 1 into "01", so the names sort by date.
        home.write(QStringLiteral("Model/KQZ/NTSC/J/Backup/KQZ-J-202601%1-120000.dat")
                       .arg(day, 2, 10, QLatin1Char('0')),
                   "old");
    }
    // The grid now differs from the camcorder's 0x20 at this address, so the write changes a byte
    // the backup must hold in its earlier state.
    tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
    const SafeWriteResult r = safeWrite(transfer, view, TransferScope::AllPages, {},
                                        {}, nullptr);
    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_TRUE(r.written);
    ASSERT_TRUE(r.backup && r.backup->outcome == CommandOutcome::Done);
    // The name carries the time of the fixture's clock.
    EXPECT_EQ(r.backup->path, backupFolder() + QStringLiteral("/KQZ-J-20261213-181500.dat"));

    // The backup holds the camcorder before the write, as a load would read it.
    const Result<PageImage> saved = pageImageOfFile(r.backup->path);
    ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
    EXPECT_EQ(saved->cell(0, 0x20), StoreCell::byte(0x20));
    EXPECT_EQ(saved->cell(0x17, 0xF0), StoreCell::noData());
    EXPECT_EQ(saved->cell(0x0A, 0x01), StoreCell::byte(0xA1));
    // The camcorder took the new byte after the backup read the old one.
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x5A);
    // The grids kept what was written.
    EXPECT_EQ(tabs.grid(0).cell(0x20), StoreCell::byte(0x5A));

    const QStringList kept = WriteBackup::backups(backupFolder(), QStringLiteral("KQZ"),
                                                  QStringLiteral("J"));
    EXPECT_EQ(kept.size(), BackupRetention::DefaultCount);
    EXPECT_EQ(kept.first(), QStringLiteral("KQZ-J-20260102-120000.dat"));
    EXPECT_EQ(kept.last(), QStringLiteral("KQZ-J-20261213-181500.dat"));

    // A second write within the same second keeps both backups.
    const SafeWriteResult again = safeWrite(transfer, view, TransferScope::AllPages,
                                            {}, {}, nullptr);
    ASSERT_TRUE(again.backup);
    EXPECT_EQ(again.backup->path,
              backupFolder() + QStringLiteral("/KQZ-J-20261213-181500-2.dat"));
}

// A one-page write backs up only the current tab's page; a one-byte write backs up the page named
// in its entry. Tab 3 holds page 0x17 here, so tab index and page number differ for sub pages.
TEST_F(SafeWriteTest, OnePageAndOneByteWritesBackUpTheirPageFirst)
{
    const struct {
        const char *name;
        TransferScope scope;
        int tab;
        CellEntry entry;
        int page;
        int address;
    } cases[] = {
        {"one page", TransferScope::OnePage, 1, {}, 1, 0x20},
        {"one sub page", TransferScope::OnePage, 3, {}, 0x17, 0x20},
        {"one byte", TransferScope::OneData, 0, {"A", "20", "5A"}, 0x0A, 0x20},
        {"one byte of a sub page", TransferScope::OneData, 0, {"17", "20", "5A"}, 0x17, 0x20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case so exactly one new backup file can be counted.
        QDir(backupFolder()).removeRecursively();
        // Kept to check the backup's copy and to put the camcorder back at the end of the case.
        const int before = unit.byteAt(c.page, c.address);
        tabs.setCurrentTab(c.tab);
        tabs.grid(c.tab).setCell(c.address, StoreCell::byte(0x5A));
        const SafeWriteResult r = safeWrite(transfer, view, c.scope, c.entry, {}, nullptr);
        EXPECT_EQ(r.outcome, CommandOutcome::Done);
        EXPECT_EQ(unit.byteAt(c.page, c.address), 0x5A);
        ASSERT_TRUE(r.backup && r.backup->outcome == CommandOutcome::Done);
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 1);

        // The page as it was before the write; every other page "@" alone.
        const Result<QStringList> lines = readTextLines(r.backup->path, kPageFileLimit);
        ASSERT_TRUE(lines.ok());
        const Result<PageFileFormat::Content> saved = PageFileFormat::parse(*lines);
        ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
        // The file holds a block for each of PageStore::Pages pages, and only the backed-up page
        // has lines.
        EXPECT_EQ(saved->blocks.size(), std::size_t(PageStore::Pages));
        for (std::size_t p = 0; p < saved->blocks.size(); ++p)
            EXPECT_EQ(saved->blocks[p].hasLines, int(p) == c.page) << "page " << p;
        EXPECT_EQ(saved->blocks[std::size_t(c.page)].lines[std::size_t(c.address)].value,
                  StoreCell::byte(before));
        unit.setByte(c.page, c.address, before);
    }
}

// Loading a one-page backup fills only that page's grid. A later all-pages write then sends only
// the filled cells, so page 0's newer value survives the restore.
TEST_F(SafeWriteTest, ALoadedOnePageBackupPutsBackOnlyThatPage)
{
    const int page0 = unit.byteAt(0, 0x20);
    const int page1 = unit.byteAt(1, 0x20);
    tabs.setCurrentTab(1);
    tabs.grid(1).setCell(0x20, StoreCell::byte(0x5A));
    const SafeWriteResult r = safeWrite(transfer, view, TransferScope::OnePage, {}, {}, nullptr);
    ASSERT_TRUE(r.backup && r.backup->outcome == CommandOutcome::Done);
    ASSERT_EQ(unit.byteAt(1, 0x20), 0x5A);
    // Changed after the backup, so it would be lost if the restore wrote page 0.
    unit.setByte(0, 0x20, 0x77); // changed since: the backup does not hold page 0

    // A Load of the backup fills page 1's grid alone; a WRITE of all pages sends only it.
    PageFileState state;
    state.DataFilePath = r.backup->path;
    ASSERT_TRUE(Load_PageFile(store, tabs, state, view).ok());
    EXPECT_EQ(tabs.grid(1).cell(0x20), StoreCell::byte(page1));
    EXPECT_TRUE(tabs.grid(0).cell(0x20).isEmpty());
    EXPECT_TRUE(tabs.grid(3).cell(0x20).isEmpty());
    // No backup for the restoring write, so it does not take another one.
    SafeWriteOptions noBackup;
    noBackup.backup = false;
    const SafeWriteResult restored =
        safeWrite(transfer, view, TransferScope::AllPages, {}, noBackup, nullptr);
    EXPECT_EQ(restored.outcome, CommandOutcome::Done)
        << transfer.lastReport().failures().join('\n').toStdString();
    EXPECT_EQ(unit.byteAt(1, 0x20), page1);
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x77);
    EXPECT_NE(page0, 0x77);
    // Expected back at 0x00 after the write; the message calls this byte write-enable.
    EXPECT_EQ(unit.byteAt(1, 0x10), 0x00) << "write-enable left on";
}

TEST_F(SafeWriteTest, AStopWhileTheBackupIsTakenWritesNothing)
{
    // The looks at Stop a healthy one-page backup makes; a stop at any of them, or at the
    // first look after the backup, ends the command before anything is written.
    const int held = unit.byteAt(1, 0x20);
    // For each scope, first counts the stop checks a healthy backup makes alone. Then it stops the
    // write at each of those checks and at the first check after the backup.
    for (const TransferScope scope : {TransferScope::OnePage, TransferScope::AllPages}) {
        SCOPED_TRACE(int(scope));
        tabs.setCurrentTab(1);
        const int looksBefore = view.stopLooks();
        WriteBackup::take(context.camcorder(), view, {}, scope == TransferScope::OnePage
                                                             ? std::optional<int>(1)
                                                             : std::nullopt);
        // The difference of the view's counters is how many stop checks WriteBackup::take made.
        const int backupLooks = view.stopLooks() - looksBefore;
        ASSERT_GT(backupLooks, 0);
        // look runs through backupLooks inclusive; at look == backupLooks the backup has finished
        // whole, and the stop falls just before the write.
        for (int look = 0; look <= backupLooks; ++look) {
            SCOPED_TRACE(look);
            QDir(backupFolder()).removeRecursively();
            tabs.grid(1).setCell(0x20, StoreCell::byte(0x5A));
            view.stopAfter(look);
            const SafeWriteResult r = safeWrite(transfer, view, scope, {}, {}, nullptr);
            // A count so large that no later call in the test is stopped.
            view.stopAfter(1 << 30);
            EXPECT_EQ(r.outcome, CommandOutcome::Stopped);
            EXPECT_FALSE(r.written);
            EXPECT_EQ(unit.byteAt(1, 0x20), held);
            EXPECT_EQ(unit.byteAt(1, 0x10), 0x00) << "write-enable left on";
            // A backup read whole is kept; one cut short is none.
            const bool whole = r.backup && r.backup->outcome == CommandOutcome::Done;
            EXPECT_EQ(whole, look == backupLooks);
            EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), whole ? 1 : 0);
        }
    }
}

TEST_F(SafeWriteTest, BackupReadFailingWritesOnlyWhenTheCallerGoesOn)
{
    tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
    // Reads of page 0x0A at 0x30 fail, so the backup cannot be read whole.
    faults.setFailingAddress(0x0A, 0x30);
    QStringList reasons;
    // The callback gets the failed backup's outcome; returning false means the caller does not go
    // on, so nothing is written.
    const SafeWriteResult stopped =
        safeWrite(transfer, view, TransferScope::AllPages, {}, {},
                  [&](const BackupOutcome &b) {
                      reasons << b.reason;
                      return false;
                  });
    EXPECT_FALSE(stopped.written);
    EXPECT_EQ(stopped.outcome, CommandOutcome::Failed);
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons.first().contains(QStringLiteral("Page A")))
        << reasons.first().toStdString();
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x20) << "written without a backup";
    EXPECT_FALSE(QFileInfo::exists(backupFolder()))
        << "a backup that was not read whole is no backup";
    // The question put to the user ends by asking whether to write without a backup.
    EXPECT_TRUE(backupFailedQuestion(2, *stopped.backup).endsWith(
        QStringLiteral("\nWrite without a backup?")));

    // The fault moves to the next address so the backup still fails, and this time the callback
    // returns true, so the write goes ahead.
    faults.setFailingAddress(0x0A, 0x30, false);
    faults.setFailingAddress(0x0A, 0x31);
    const SafeWriteResult wentOn = safeWrite(transfer, view, TransferScope::AllPages,
                                             {}, {}, [](const BackupOutcome &) { return true; });
    EXPECT_TRUE(wentOn.written);
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x5A);
}

TEST_F(SafeWriteTest, AFailedLinkCheckWritesNothingAndSaysWhy)
{
    tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
    // The camcorder does not answer, so the link check before the backup fails.
    faults.setCamcorderOn(false);
    bool asked = false;
    // The backup's link check comes first, for all pages and for one page alike.
    for (const TransferScope scope : {TransferScope::AllPages, TransferScope::OnePage}) {
        const SafeWriteResult r = safeWrite(transfer, view, scope, {}, {},
                                            [&](const BackupOutcome &) { return asked = true; });
        EXPECT_EQ(r.outcome, CommandOutcome::LinkFailed);
        EXPECT_TRUE(r.linkFailure.is(ErrorKind::Link));
        EXPECT_EQ(r.linkFailure.engineCode, FaultInjectingUnit::ErrNoAnswer);
        EXPECT_TRUE(r.linkFailure.text.startsWith(QStringLiteral("The camcorder did not answer")))
            << r.linkFailure.text.toStdString();
    }
    // The link check ends the command before any backup read, so the callback is never asked.
    EXPECT_FALSE(asked) << "no question after a failed link check";
    faults.setCamcorderOn(true);
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x20);
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

TEST_F(SafeWriteTest, NoBackupAndNoVerifyWhenSwitchedOff)
{
    // A byte changed on the camcorder before the write.
    unit.pressKey(0, 0x20, 0x99);
    SafeWriteOptions off;
    off.backup = false;
    off.verify = false;
    // With both options off the write reports Done and carries no backup outcome.
    const SafeWriteResult r =
        safeWrite(transfer, view, TransferScope::AllPages, {}, off, nullptr);
    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_FALSE(r.backup);
}

// ---- Comparing files and the camcorder ----

QByteArray pageFile(const std::vector<std::pair<int, QStringList>> &pages)
{
    // Title, then blocks: a page given gets 256 lines (FF..00) from its list of
    // "address=line" overrides on "0" lines; the others "@".
    QStringList lines{QStringLiteral("T")};
    // Index of the next page to write; pages skipped before a given page get "@" alone.
    int next = 0;
    for (const auto &[page, overrides] : pages) {
        for (; next < page; ++next)
            lines << QStringLiteral("@");
        // Lines run from address FF down to 00, so address a sits at index 255 - a; "3F=112" puts
        // "112" at index 192.
        QStringList block(256, QStringLiteral("0"));
        for (const QString &o : overrides) {
            const int address = o.section('=', 0, 0).toInt(nullptr, 16);
            block[255 - address] = o.section('=', 1);
        }
        // A given page's 256 lines are followed by "@", which ends its block.
        lines << block << QStringLiteral("@");
        ++next;
    }
    // Lines end in CR LF, the last one too, and the text is Latin-1.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// differenceLine gives page, address, and the two sides' bytes in hex. "xx" stands for no data and
// "-" for a page missing on one side. Equal files give no lines, and "112" against "113" gives "0
// 3F 12 13".
TEST(PageFileDifferences, TwoFiles)
{
    struct Case {
        const char *name;
        QByteArray a;
        QByteArray b;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"equal", pageFile({{0, {"3F=112"}}}), pageFile({{0, {"3F=112"}}}), {}},
        {"one byte", pageFile({{0, {"3F=112", "40=101"}}}),
         pageFile({{0, {"3F=113", "40=101"}}}), {"0 3F 12 13"}},
        {"xx on one side", pageFile({{0x17, {"F0=1xx"}}}), pageFile({{0x17, {"F0=15A"}}}),
         {"17 F0 xx 5A"}},
        {"a page missing on one side", pageFile({{0, {"3F=112"}}, {1, {"00=1AB", "01=1CD"}}}),
         pageFile({{0, {"3F=112"}}}), {"1 00 AB -", "1 01 CD -"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write(QStringLiteral("a.dat"), c.a);
        home.write(QStringLiteral("b.dat"), c.b);
        const auto a = pageImageOfFile(home.file(QStringLiteral("a.dat")));
        const auto b = pageImageOfFile(home.file(QStringLiteral("b.dat")));
        ASSERT_TRUE(a.ok() && b.ok());
        QStringList lines;
        for (const CellDifference &d : PageImage::differences(*a, *b))
            lines << differenceLine(d);
        EXPECT_EQ(lines, c.lines);
    }
}

// A line the format does not accept fails, and the error names the file; a file that does not
// exist fails too.
TEST(PageFileDifferences, AFileThatIsNoPageDataFileSaysWhy)
{
    test::TempHome home;
    home.write(QStringLiteral("bad.dat"), "T\r\n1ZZ\r\n");
    const auto bad = pageImageOfFile(home.file(QStringLiteral("bad.dat")));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().text.contains(QStringLiteral("bad.dat")));
    EXPECT_FALSE(pageImageOfFile(home.file(QStringLiteral("none.dat"))).ok());
}

// The image built from the grids' work data is compared with a fresh camcorder read, restricted to
// the pages the read reports.
TEST_F(SafeWriteTest, AFileAgainstTheCamcorder)
{
    // Saved from the grids, the file equals the camcorder; then one byte and a sub page byte
    // change on the camcorder.
    PageImage file = PageImage::ofWorkData(store);
    unit.setByte(0, 0x3F, 0x00);
    // -1 leaves the cell without data, which shows as "xx" in the difference.
    unit.setByte(0x17, 0x01, -1);
    PageImage camcorder;
    // The read fills its own image, not the grids, which still hold the old byte afterwards.
    const CamcorderRead read = readCamcorderImage(context.camcorder(), view, camcorder);
    ASSERT_EQ(read.outcome, CommandOutcome::Done);
    EXPECT_EQ(read.pages, (QList<int>{0, 1, 0x0A, 0x17}));
    QStringList lines;
    for (const CellDifference &d : PageImage::differences(file, camcorder, read.pages))
        lines << differenceLine(d);
    EXPECT_EQ(lines, (QStringList{"0 3F 3F 00", "17 01 71 xx"}));
    // The grids were not touched by the comparison read.
    EXPECT_EQ(tabs.grid(0).cell(0x3F), StoreCell::byte(0x3F));
}

} // namespace
} // namespace tavrel
