#include "core/datahandling/pagecompare.h"
#include "core/datahandling/safewrite.h"
#include "core/datahandling/writebackup.h"

#include "../transfer/simulatedkqz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(WriteBackupNames, ModelDestinationDateAndTime)
{
    EXPECT_EQ(WriteBackup::fileName(QStringLiteral("KQZ"), QStringLiteral("J"),
                                    QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9))),
              QStringLiteral("KQZ-J-20261213-080509.dat"));
}

struct PruneCase {
    const char *name;
    QStringList files;
    int keep;
    QStringList left;
};

TEST(WriteBackupNames, PruningKeepsTheNewestOfOneModelAndDestinationOnly)
{
    const std::vector<PruneCase> cases = {
        {"fewer than kept", {"KQZ-J-20261213-080509.dat"}, 2, {"KQZ-J-20261213-080509.dat"}},
        {"oldest go by the time in the name",
         {"KQZ-J-20261213-080509.dat", "KQZ-J-20251213-235959.dat", "KQZ-J-20261212-100000.dat"},
         2,
         {"KQZ-J-20261212-100000.dat", "KQZ-J-20261213-080509.dat"}},
        {"a second backup in the same second is the newer one",
         {"KQZ-J-20261213-080509-2.dat", "KQZ-J-20261213-080509.dat",
          "KQZ-J-20261213-080509-10.dat"},
         2,
         {"KQZ-J-20261213-080509-10.dat", "KQZ-J-20261213-080509-2.dat"}},
        {"other destinations, models and files stay",
         {"KQZ-J-20261213-080509.dat", "KQZ-J-20261214-080509.dat", "KQZ-E-20200101-000000.dat",
          "KQ-J-20200101-000000.dat", "KQZ-J-keep.dat", "KQZ-J-20200101-000000.txt"},
         1,
         {"KQ-J-20200101-000000.dat", "KQZ-E-20200101-000000.dat", "KQZ-J-20200101-000000.txt",
          "KQZ-J-20261214-080509.dat", "KQZ-J-keep.dat"}},
    };
    for (const PruneCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        for (const QString &f : c.files)
            home.write(QStringLiteral("Backup/") + f, "x");
        WriteBackup::prune(home.file(QStringLiteral("Backup")), QStringLiteral("KQZ"),
                           QStringLiteral("J"), c.keep);
        QStringList left = QDir(home.file(QStringLiteral("Backup"))).entryList(QDir::Files);
        left.sort();
        QStringList expected = c.left;
        expected.sort();
        EXPECT_EQ(left, expected);
    }
}

/// The simulated camcorder of model KQZ after a READ, in a home with its destination folder.
class SafeWriteTest : public ::testing::Test, public test::SimulatedKqz {
protected:
    QString backupFolder() const { return WriteBackup::folder(context.selection); }
};

TEST_F(SafeWriteTest, WriteOfAllPagesSavesTheCamcorderFirstAndKeepsTwenty)
{
    for (int day = 1; day <= 20; ++day) {
        home.write(QStringLiteral("Model/KQZ/NTSC/J/Backup/KQZ-J-202601%1-120000.dat")
                       .arg(day, 2, 10, QLatin1Char('0')),
                   "old");
    }
    tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
    const SafeWriteResult r = safeWrite(transfer, view, TransferScope::AllPages, {},
                                        {}, nullptr);
    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_TRUE(r.written);
    ASSERT_TRUE(r.backup && r.backup->outcome == CommandOutcome::Done);
    EXPECT_EQ(r.backup->path, backupFolder() + QStringLiteral("/KQZ-J-20261213-181500.dat"));

    // The backup holds the camcorder before the write, as a load would read it.
    const Result<PageImage> saved = pageImageOfFile(r.backup->path);
    ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
    EXPECT_EQ(saved->cell(0, 0x20), StoreCell::byte(0x20));
    EXPECT_EQ(saved->cell(0x17, 0xF0), StoreCell::noData());
    EXPECT_EQ(saved->cell(0x0A, 0x01), StoreCell::byte(0xA1));
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x5A);
    // The grids kept what was written.
    EXPECT_EQ(tabs.grid(0).cell(0x20), StoreCell::byte(0x5A));

    const QStringList kept = WriteBackup::backups(backupFolder(), QStringLiteral("KQZ"),
                                                  QStringLiteral("J"));
    EXPECT_EQ(kept.size(), WriteBackup::Kept);
    EXPECT_EQ(kept.first(), QStringLiteral("KQZ-J-20260102-120000.dat"));
    EXPECT_EQ(kept.last(), QStringLiteral("KQZ-J-20261213-181500.dat"));

    // A second write within the same second keeps both backups.
    const SafeWriteResult again = safeWrite(transfer, view, TransferScope::AllPages,
                                            {}, {}, nullptr);
    ASSERT_TRUE(again.backup);
    EXPECT_EQ(again.backup->path,
              backupFolder() + QStringLiteral("/KQZ-J-20261213-181500-2.dat"));
}

TEST_F(SafeWriteTest, OnePageWriteTakesNoBackup)
{
    tabs.setCurrentTab(1);
    const SafeWriteResult r =
        safeWrite(transfer, view, TransferScope::OnePage, {}, {}, nullptr);
    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_FALSE(r.backup);
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

TEST_F(SafeWriteTest, BackupReadFailingWritesOnlyWhenTheCallerGoesOn)
{
    tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
    faults.setFailingAddress(0x0A, 0x30);
    QStringList reasons;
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
    EXPECT_TRUE(backupFailedQuestion(2, *stopped.backup).endsWith(
        QStringLiteral("\nWrite without a backup?")));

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
    faults.setCamcorderOn(false);
    bool asked = false;
    // The backup's link check for all pages, the WRITE's own for one page.
    for (const TransferScope scope : {TransferScope::AllPages, TransferScope::OnePage}) {
        const SafeWriteResult r = safeWrite(transfer, view, scope, {}, {},
                                            [&](const BackupOutcome &) { return asked = true; });
        EXPECT_EQ(r.outcome, CommandOutcome::LinkFailed);
        EXPECT_TRUE(r.linkFailure.is(ErrorKind::Link));
        EXPECT_EQ(r.linkFailure.engineCode, FaultInjectingUnit::ErrNoAnswer);
        EXPECT_TRUE(r.linkFailure.text.startsWith(QStringLiteral("The camcorder did not answer")))
            << r.linkFailure.text.toStdString();
    }
    EXPECT_FALSE(asked) << "no question after a failed link check";
    faults.setCamcorderOn(true);
    EXPECT_EQ(unit.byteAt(0, 0x20), 0x20);
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

TEST_F(SafeWriteTest, NoBackupAndNoVerifyWhenSwitchedOff)
{
    unit.pressKey(0, 0x20, 0x99);
    SafeWriteOptions off;
    off.backup = false;
    off.verify = false;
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
    int next = 0;
    for (const auto &[page, overrides] : pages) {
        for (; next < page; ++next)
            lines << QStringLiteral("@");
        QStringList block(256, QStringLiteral("0"));
        for (const QString &o : overrides) {
            const int address = o.section('=', 0, 0).toInt(nullptr, 16);
            block[255 - address] = o.section('=', 1);
        }
        lines << block << QStringLiteral("@");
        ++next;
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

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

TEST(PageFileDifferences, AFileThatIsNoPageDataFileSaysWhy)
{
    test::TempHome home;
    home.write(QStringLiteral("bad.dat"), "T\r\n1ZZ\r\n");
    const auto bad = pageImageOfFile(home.file(QStringLiteral("bad.dat")));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().text.contains(QStringLiteral("bad.dat")));
    EXPECT_FALSE(pageImageOfFile(home.file(QStringLiteral("none.dat"))).ok());
}

TEST_F(SafeWriteTest, AFileAgainstTheCamcorder)
{
    // Saved from the grids, the file equals the camcorder; then one byte and a sub page byte
    // change on the camcorder.
    PageImage file = PageImage::ofWorkData(store);
    unit.setByte(0, 0x3F, 0x00);
    unit.setByte(0x17, 0x01, -1);
    PageImage camcorder;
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
