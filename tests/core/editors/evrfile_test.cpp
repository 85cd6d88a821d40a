/*
 * Checks how EvrFile writes and reads preset page files. A file starts with its own name, then has
 * one block for each of the pages 0 to F: one line for a page saved empty and 257 lines for a page
 * with data, where "1" plus two hex digits marks a present byte and "0" an absent one. Saving
 * skips hidden tabs and sub pages above F. Loading replaces all sixteen pages in the PageStore,
 * refills the EvrTabs grids and shows hidden tabs whose page got data. A refused or failed file
 * leaves the store, tabs and PageFileState as they were.
 */
#include "core/editors/evrfile.h"

#include "core/app/recordingrunhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagefilemessage.h"
#include "core/datahandling/pagefilestate.h"
#include "core/editors/evrtabs.h"
#include "core/transfer/pagestore.h"

#include "support/fakeclock.h"
#include "support/filesizelimit.h"
#include "support/pagefilelines.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using test::emptyBlocks;
using test::pageBlock;

class EvrFileTest : public ::testing::Test {
protected:
    // Names are resolved inside the fixture's temporary home.
    QString path(const char *name) const { return home.file(QString::fromLatin1(name)); }
    QStringList linesOf(const QString &file) const
    {
        // A file that cannot be read gives an empty list, so a missing file fails the comparison
        // instead of stopping the test.
        return readTextLines(file, kPageFileLimit).value_or(QStringList());
    }
    void writeLines(const char *name, const QStringList &lines) const
    {
        // ASSERT here only leaves this helper; the calling test keeps running after a failed
        // write.
        ASSERT_TRUE(writeTextLines(path(name), lines).ok());
    }
    // Writes a byte into layer 0 of WorkData and sets its presence flag too, because the save and
    // load checks read both.
    void put(int page, int address, int value)
    {
        store.WorkData.set(0, address, page, StoreCell::byte(value));
        store.setPresent(address, page, true);
    }

    test::TempHome home;
    test::FakeClock clock;
    PageStore store;
    EvrTabs tabs;
    PageFileState state;
    // Records the progress maximum and each progress value that save and load report.
    RecordingRunHost view{clock};
};

TEST_F(EvrFileTest, FileNamesGetPriUnlessTheyEndInIt)
{
    // Only an ending of exactly ".pri", in any letter case, is kept. "presetpri" lacks the dot and
    // "pre.pri.x" has it only in the middle, so both get ".pri" added.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"/m/preset", "/m/preset.pri"},   {"/m/preset.pri", "/m/preset.pri"},
        {"/m/preset.PRI", "/m/preset.PRI"}, {"/m/presetpri", "/m/presetpri.pri"},
        {"/m/preset.dat", "/m/preset.dat.pri"}, {"/m/pre.pri.x", "/m/pre.pri.x.pri"},
    };
    for (const auto &[chosen, expected] : cases) {
        EXPECT_EQ(EvrFile::priFilePath(QString::fromLatin1(chosen)),
                  QString::fromLatin1(expected));
    }
}

// Page 3 has two bytes between the empty pages 0 to 2 and 4 to F. The file is therefore the title,
// three single empty lines, one data block and twelve more empty lines.
TEST_F(EvrFileTest, OnlyPageThreeWithDataSavesItsBlockAndAtForTheOthers)
{
    put(3, 0xFF, 0x12);
    put(3, 0x00, 0xA5);
    // A sub page the data screen left in the store is no preset page.
    put(0x17, 0x10, 0x99);
    ASSERT_TRUE(EvrFile::save(store, tabs, path("three"), view));

    QStringList expected{QStringLiteral("three.pri")};
    // FF and 00 carry their bytes after a leading "1"; every other address of page 3 is "0".
    expected << emptyBlocks(3) << pageBlock([](int a) {
        return a == 0xFF ? QStringLiteral("112") : a == 0 ? QStringLiteral("1A5")
                                                           : QStringLiteral("0");
    }) << emptyBlocks(12);
    EXPECT_EQ(linesOf(path("three.pri")), expected);
    EXPECT_EQ(view.progressMaximum, EvrFile::SaveProgressMaximum);
    // The last value 4096 equals 16 pages times 256 addresses.
    EXPECT_EQ(view.progress.last(), 4096);
    // An address written as "0" is not present any more.
    EXPECT_FALSE(store.isPresent(0x10, 3));
}

// Tab 2 is hidden but page 2 holds 01 at address 40. Pages 0 to 2 therefore come out as empty
// lines, and only page 3 gets a block.
TEST_F(EvrFileTest, AHiddenTabSavesAsAtWhateverItsPageHolds)
{
    put(2, 0x40, 0x01);
    put(3, 0x40, 0x02);
    // The first pageButton call on a shown tab hides it; the assertion checks that this call took
    // that path.
    ASSERT_EQ(tabs.pageButton(2), EvrTabs::PageButton::Hidden);
    ASSERT_TRUE(EvrFile::save(store, tabs, path("hidden.PRI"), view));
    const QStringList lines = linesOf(path("hidden.PRI"));
    // The title, three empty lines, the 257-line block for page 3, and twelve empty lines for
    // pages 4 to F.
    ASSERT_EQ(lines.size(), 1 + 3 + 257 + 12);
    EXPECT_EQ(lines.mid(0, 4), QStringList{QStringLiteral("hidden.PRI")} + emptyBlocks(3));
    EXPECT_EQ(lines.at(4 + 0xFF - 0x40), QStringLiteral("102"));
    // The store keeps the hidden page: showing its tab again brings it back.
    EXPECT_EQ(store.WorkData.text(0, 0x40, 2), QStringLiteral("01"));
}

// With the file size capped, saving a page-0 byte must fail. The message built from its error must
// start with the not-preserved text and use the critical icon.
TEST_F(EvrFileTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    writeLines("old.pri", {QStringLiteral("old.pri"), QStringLiteral("@")});
    put(0, 0x00, 0x01);
    {
        // The limit lasts for this block only, so the second save below runs without it.
        const test::FileSizeLimit limit(200);
        const Result<void> saved = EvrFile::save(store, tabs, path("old"), view);
        ASSERT_FALSE(saved);
        const PageFileMessage m = PageFileMessage::notSaved(2, saved.error());
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("The file cannot be preserved.\n")));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    // The earlier two-line old.pri must still be there, unchanged, after the failed write.
    EXPECT_EQ(linesOf(path("old.pri")), (QStringList{"old.pri", "@"}));

    // A folder in the file's place.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("taken.pri")));
    // A directory named taken.pri occupies the target path, so the save reports failure.
    EXPECT_FALSE(EvrFile::save(store, tabs, path("taken"), view));
}

// Before loading, pages 7 and F hold data and tabs 0, 5 and 9 are hidden; the file gives data only
// to pages 2 and 5.
TEST_F(EvrFileTest, LoadReplacesPagesZeroToFAndShowsHiddenPagesThatGetData)
{
    put(7, 0x01, 0x77);   // a page the file leaves empty
    put(15, 0xFF, 0xFF);  // grid F is refilled too
    put(0x17, 0x02, 0x17); // sub pages are not the file's business
    // Fills the grids first, so the later checks show that load refreshes them instead of leaving
    // the old cells of pages 7 and F.
    tabs.fillFrom(store);
    // Hiding tab 0 while it is current moves the current tab to 1, which load keeps, as checked
    // further down.
    ASSERT_EQ(tabs.pageButton(0), EvrTabs::PageButton::Hidden);
    ASSERT_EQ(tabs.pageButton(5), EvrTabs::PageButton::Hidden);
    ASSERT_EQ(tabs.pageButton(9), EvrTabs::PageButton::Hidden);

    // Blocks in page order: pages 0 and 1 empty, page 2 with data, pages 3 and 4 empty, page 5
    // with data, pages 6 to F empty.
    QStringList file{QStringLiteral("preset.pri")};
    file << emptyBlocks(2) << pageBlock([](int a) {
        // "1xx" is a present cell that loads as the same "xx" text a StoreCell::noData cell shows
        // in a grid.
        return a == 0x10 ? QStringLiteral("1xx") : a == 0x11 ? QStringLiteral("13C")
                                                              : QStringLiteral("0");
    }) << emptyBlocks(2) << pageBlock([](int a) {
        return a == 0xFF ? QStringLiteral("1E0") : QStringLiteral("0");
    }) << emptyBlocks(10);
    writeLines("preset.pri", file);

    ASSERT_TRUE(EvrFile::load(store, tabs, state, path("preset.pri"), view));
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("preset.pri"));
    EXPECT_EQ(store.WorkData.text(0, 0x10, 2), QStringLiteral("xx"));
    EXPECT_EQ(store.WorkData.text(0, 0x11, 2), QStringLiteral("3C"));
    // Load writes ReadData as well as WorkData.
    EXPECT_EQ(store.ReadData.text(0, 0x11, 2), QStringLiteral("3C"));
    EXPECT_TRUE(store.isPresent(0x11, 2));
    EXPECT_EQ(store.WorkData.text(0, 0xFF, 5), QStringLiteral("E0"));
    // Pages the file leaves empty lose both their old contents and their presence flags.
    EXPECT_FALSE(store.WorkData.pageHasText(0, 7));
    EXPECT_FALSE(store.isPresent(0x01, 7));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 15));
    // Page 0x17 lies outside 0 to F and keeps its byte.
    EXPECT_EQ(store.WorkData.text(0, 0x02, 0x17), QStringLiteral("17"));

    EXPECT_EQ(tabs.grid(2).cellText(0x11), QStringLiteral("3C"));
    EXPECT_EQ(tabs.grid(5).cellText(0xFF), QStringLiteral("E0"));
    EXPECT_EQ(tabs.grid(7).cellText(0x01), QString());
    EXPECT_EQ(tabs.grid(15).cellText(0xFF), QString());
    EXPECT_TRUE(tabs.isShown(5)) << "page 5 got data";
    EXPECT_FALSE(tabs.isShown(0)) << "page 0 got none";
    EXPECT_FALSE(tabs.isShown(9));
    EXPECT_EQ(tabs.CurrentTab(), 1);
    // Load counts one step per page, 16 in all, unlike the 4096 steps of save.
    EXPECT_EQ(view.progressMaximum, 16);
    EXPECT_EQ(view.progress.last(), 16);
}

// A present 00 byte on page 0 is written as "100", unlike an absent cell's "0". The round trip
// must keep it apart from the empty cells around it.
TEST_F(EvrFileTest, SaveAndLoadGiveTheSamePages)
{
    put(0, 0x00, 0x00);
    put(10, 0x80, 0x5A);
    ASSERT_TRUE(EvrFile::save(store, tabs, path("round"), view));
    // The copy taken before clear is the reference for every cell of the sixteen pages.
    PageStore before = store;
    store.clear();
    ASSERT_TRUE(EvrFile::load(store, tabs, state, path("round.pri"), view));
    for (int page = 0; page < 16; ++page) {
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(store.WorkData.cell(0, a, page), before.WorkData.cell(0, a, page));
    }
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("round.pri"));
}

// Three files are refused, each for its own reason. After every attempt the store, the grid mark,
// the hidden tab and the title must be as before.
TEST_F(EvrFileTest, RefusedFilesChangeNothing)
{
    // The data screen's file of a model with sub page 17.
    QStringList withSubPage{QStringLiteral("unit 7")};
    // 256 blocks, one for every page from 00 to FF; only page 0 and page 17 hold data.
    withSubPage << pageBlock([](int) { return QStringLiteral("101"); })
                << emptyBlocks(0x16) << pageBlock([](int) { return QStringLiteral("117"); })
                << emptyBlocks(256 - 0x18);
    writeLines("subpage.dat", withSubPage);
    QStringList damaged{QStringLiteral("bad")};
    // One block whose address 33 holds "G0", which is not hex; the file also stops after page 0.
    damaged << pageBlock([](int a) {
        return a == 0x33 ? QStringLiteral("1G0") : QStringLiteral("0");
    });
    writeLines("damaged.pri", damaged);

    struct Case {
        const char *file;
        QString message;
    };
    const std::vector<Case> cases = {
        {"subpage.dat", QStringLiteral("The file cannot be used.\nThe file holds data for page "
                                       "17; preset data is made for the pages 0 to F only.")},
        {"damaged.pri", QStringLiteral("The file cannot be used.\n")},
        {"missing.pri", QStringLiteral("The file does not exist.")},
    };
    put(4, 0x44, 0x44);
    // Hiding tab 6 before the loads lets each case prove that a refused file shows no tab.
    ASSERT_EQ(tabs.pageButton(6), EvrTabs::PageButton::Hidden);
    tabs.fillFrom(store);
    // The mark is set after fillFrom, which clears marks, so a surviving mark shows that load did
    // not refill the grids.
    tabs.grid(4).setMarked(0x44, true);
    state.DataFileTitle = QStringLiteral("before");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const Result<void> loaded = EvrFile::load(store, tabs, state, path(c.file), view);
        ASSERT_FALSE(loaded);
        // What the EVR data maker tells of it.
        const QString told = PageFileMessage::problem(2, loaded.error()).text;
        EXPECT_TRUE(told.startsWith(c.message)) << told.toStdString();
        EXPECT_EQ(store.WorkData.text(0, 0x44, 4), QStringLiteral("44"));
        // subpage.dat would have given page 0 the byte 01 at every address. The page stays empty,
        // so the refusal comes before any page is written.
        EXPECT_FALSE(store.WorkData.pageHasText(0, 0));
        EXPECT_TRUE(tabs.grid(4).isMarked(0x44));
        EXPECT_FALSE(tabs.isShown(6));
        EXPECT_EQ(state.DataFileTitle, QStringLiteral("before"));
    }
}

} // namespace
} // namespace tavrel
