/*
 * Tests Save_PageFile and Load_PageFile, which move a PageStore to and from a page data file of
 * text lines. The file has a title line, then one block per page in page order. A page without
 * data is a lone @, and a page with data is 256 address lines from FF down to 00 closed by @. An
 * address line is 0 for no data, 1xx for the no-data mark, or 1 plus two hex digits for a byte.
 * Load fills WorkData and ReadData, shows each page on its tab's grid and takes the title into
 * PageFileState. A file refused as damaged leaves all of these as they were, and
 * CamcorderImage::parse must refuse the same files.
 */
#include "core/app/clock.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilemessage.h"
#include "core/datahandling/pagefilestate.h"
#include "core/unit/camcorderimage.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/app/nullrunhost.h"

#include "support/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace tavrel {
namespace {

/// A block of 256 address lines (FF down to 00) followed by "@"; value(a) gives each line.
template <typename F>
QStringList block(F value)
{
    QStringList lines;
    // Descending order matches what Save_PageFile writes: the first address line is FF and the
    // 256th is 00.
    for (int a = 255; a >= 0; --a)
        lines << value(a);
    lines << QStringLiteral("@");
    return lines;
}

// n pages without data, one lone @ each.
QStringList emptyBlocks(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("@");
    return lines;
}

/// What the screens and tavrelctl tell of a failed load (in English).
PageFileMessage told(const Result<void> &loaded)
{
    // Language 2 gives the English texts compared below. The error's kind chooses the text and the
    // icon.
    return PageFileMessage::problem(2, loaded.error());
}

class PageDataFileTest : public ::testing::Test {
protected:
    PageDataFileTest()
    {
        // Tabs 0 to 3 show pages 0, 1, A and 17, so grid(2) is page A and grid(3) is page 0x17.
        tabs.setTabPages({"0", "1", "A", "17"});
        state.DataFilePath = home.file(QStringLiteral("page.dat"));
        state.DataFileTitle = QStringLiteral("Unit 42");
    }

    void writeFile(const QStringList &lines)
    {
        ASSERT_TRUE(writeTextLines(state.DataFilePath, lines).ok());
    }
    QStringList fileLines() const
    {
        // A file that cannot be read gives an empty list, so the checks that follow fail instead
        // of stopping the test.
        return readTextLines(state.DataFilePath).value_or(QStringList());
    }

    test::TempHome home;
    PageStore store;
    PageTabs tabs;
    PageFileState state;
    NullRunHost view;
};

TEST_F(PageDataFileTest, SaveWritesAllPagesWithDataInDescendingAddressOrder)
{
    // FF is read as 05 and FE as the no-data mark. 00 exists only in WorkData and was never read,
    // which shows that save writes WorkData.
    store.storeRead(0xFF, 0, StoreCell::byte(0x05));
    store.storeRead(0xFE, 0, StoreCell::noData());
    store.WorkData.set(0, 0x00, 0, StoreCell::byte(0xA5));

    ASSERT_TRUE(Save_PageFile(store, state, view).ok());

    const QStringList lines = fileLines();
    // One title line, page 0's 256 address lines and its @, then 255 lone @ for pages 1 to FF: 513
    // lines and 256 blocks.
    ASSERT_EQ(lines.size(), 1 + 257 + 255);
    EXPECT_EQ(lines.at(0), QStringLiteral("Unit 42"));
    EXPECT_EQ(lines.at(1), QStringLiteral("105"));  // address FF
    EXPECT_EQ(lines.at(2), QStringLiteral("1xx"));  // address FE
    EXPECT_EQ(lines.at(3), QStringLiteral("0"));    // address FD, never read
    EXPECT_EQ(lines.at(256), QStringLiteral("1A5")); // address 00
    EXPECT_EQ(lines.at(257), QStringLiteral("@"));
    EXPECT_EQ(lines.mid(258), emptyBlocks(255));
    // On disk every line ends in CR LF.
    EXPECT_TRUE(home.read(QStringLiteral("page.dat")).startsWith("Unit 42\r\n105\r\n"));
}

TEST_F(PageDataFileTest, SavedFileLoadsBackTheSameStoreAndGrids)
{
    // Pages 0, A and 17 each land on a different tab, and page 1 stays empty.
    store.storeRead(0x10, 0x0, StoreCell::byte(0x01));
    store.storeRead(0x11, 0x0, StoreCell::noData());
    store.storeRead(0x20, 0xA, StoreCell::byte(0xFE));
    store.storeRead(0x30, 0x17, StoreCell::byte(0x3C));
    ASSERT_TRUE(Save_PageFile(store, state, view).ok());

    PageStore loaded;
    // Cleared, so the check below shows that load takes the title from the file's first line.
    state.DataFileTitle.clear();
    ASSERT_TRUE(Load_PageFile(loaded, tabs, state, view).ok());

    EXPECT_EQ(state.DataFileTitle, QStringLiteral("Unit 42"));
    for (int page : {0x0, 0xA, 0x17}) {
        for (int a = 0; a < 256; ++a) {
            ASSERT_EQ(loaded.WorkData.text(0, a, page), store.WorkData.text(0, a, page));
            // ReadData is compared with the saved WorkData: a load makes the file's bytes the read
            // bytes as well.
            ASSERT_EQ(loaded.ReadData.text(0, a, page), store.WorkData.text(0, a, page));
        }
    }
    // "1xx" loads back as "xx" and counts as present, as the file says the line holds data.
    EXPECT_EQ(loaded.WorkData.text(0, 0x11, 0), QStringLiteral("xx"));
    EXPECT_TRUE(loaded.isPresent(0x11, 0));
    EXPECT_TRUE(loaded.isPresent(0x30, 0x17));
    EXPECT_EQ(tabs.grid(0).cellText(0x10), QStringLiteral("01"));
    EXPECT_EQ(tabs.grid(2).cellText(0x20), QStringLiteral("FE"));
    EXPECT_EQ(tabs.grid(3).cellText(0x30), QStringLiteral("3C"));
    // Page 1's tab stays blank, because its block in the file is a lone @. A load also makes tab 0
    // current.
    EXPECT_EQ(tabs.grid(1).cellText(0x10), QString());
    EXPECT_EQ(tabs.CurrentTab(), 0);
}

TEST_F(PageDataFileTest, LoadEmptiesTheStoreSoAnEarlierCamcorderIsNotSavedAgain)
{
    // Layer 1 data and pages the file has no data for must all be cleared. Otherwise the save
    // below would write them into a file that never held them.
    store.storeRead(0x40, 0x1, StoreCell::byte(0x99));  // earlier camcorder, page 1
    store.storeRead(0x40, 0x17, StoreCell::byte(0x98)); // and a sub page
    store.WorkData.set(1, 0x40, 0x2, StoreCell::byte(0x97));
    writeFile(QStringList{QStringLiteral("other")} + block([](int a) {
                  return a == 0 ? QStringLiteral("112") : QStringLiteral("0");
              }) + emptyBlocks(255));

    ASSERT_TRUE(Load_PageFile(store, tabs, state, view).ok());
    EXPECT_EQ(store.WorkData.text(0, 0x40, 0x1), QString());
    EXPECT_EQ(store.WorkData.text(0, 0x40, 0x17), QString());
    EXPECT_EQ(store.WorkData.text(1, 0x40, 0x2), QString());
    EXPECT_FALSE(store.isPresent(0x40, 0x1));

    ASSERT_TRUE(Save_PageFile(store, state, view).ok());
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1 + 257 + 255);
    // Address 00 of page 0 is list index 256, the only byte in the file.
    EXPECT_EQ(lines.at(256), QStringLiteral("112"));
}

TEST_F(PageDataFileTest, APageWithoutATabIsKeptButShownOnNoOtherGrid)
{
    // Page 1 lies below the last tab, page A, so its data is kept in the store even though no tab
    // shows it.
    tabs.setTabPages({"0", "A"});
    // Page 1 has no tab; the tab that is current while it loads shows page A.
    writeFile(QStringList{QStringLiteral("t")} + emptyBlocks(1)
              + block([](int) { return QStringLiteral("155"); }) + emptyBlocks(8)
              + block([](int a) { return a == 3 ? QStringLiteral("166") : QStringLiteral("0"); }));

    ASSERT_TRUE(Load_PageFile(store, tabs, state, view).ok());
    EXPECT_EQ(store.WorkData.text(0, 7, 0x1), QStringLiteral("55"));
    EXPECT_EQ(tabs.grid(1).cellText(3), QStringLiteral("66"));
    // Tab 1 shows page A only: page 1's 55s do not appear on it.
    EXPECT_EQ(tabs.grid(1).cellText(7), QString());
    EXPECT_EQ(tabs.grid(0).cellText(7), QString());
}

TEST_F(PageDataFileTest, ADataBlockAfterTheLastTabRefusesTheFile)
{
    // The file has data on page 2, but the highest tab is page 1.
    tabs.setTabPages({"0", "1"});
    store.storeRead(0, 0x17, StoreCell::byte(1));
    tabs.grid(0).setCell(0, StoreCell::byte(1));
    tabs.setCurrentTab(1);
    writeFile(QStringList{QStringLiteral("t")} + emptyBlocks(2)
              + block([](int) { return QStringLiteral("101"); }));

    // Unlike the damaged files, this failure comes after the load has emptied store and grids. The
    // read byte on page 0x17, tab 0's cell and the title are gone, tab 0 is current, and page 2
    // was not kept.
    const Result<void> outcome = Load_PageFile(store, tabs, state, view);

    EXPECT_FALSE(outcome.ok());
    // Told as the data screen always has: only that the file cannot be used.
    EXPECT_TRUE(outcome.error().is(ErrorKind::Failed));
    EXPECT_EQ(told(outcome).text, QStringLiteral("The file cannot be used."));
    EXPECT_EQ(told(outcome).icon, MsgIcon::Critical);
    EXPECT_EQ(state.DataFileTitle, QString());
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(tabs.grid(0).cellText(0), QString());
    EXPECT_FALSE(store.WorkData.pageHasText(0, 2));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x17));
}

TEST_F(PageDataFileTest, ReadsTheSixteenBlocksOfAPresetFile)
{
    // Sixteen blocks: pages 0 to 9 empty, page A with C3 at FF, then B to F empty. A file shorter
    // than 256 blocks still loads.
    writeFile(QStringList{QStringLiteral("preset.pri")} + emptyBlocks(10)
              + block([](int a) {
                    return a == 0xFF ? QStringLiteral("1C3") : QStringLiteral("0");
                })
              + emptyBlocks(5));
    ASSERT_TRUE(Load_PageFile(store, tabs, state, view).ok());
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("preset.pri"));
    EXPECT_EQ(tabs.grid(2).cellText(0xFF), QStringLiteral("C3"));
}

/// A whole page data file of 256 blocks with data on page 0, as the data screen saves it.
QStringList savedFile()
{
    // List indexes: 0 is the title, 1 to 256 hold addresses FF to 00 (address a is at 256 minus
    // a), 257 is @, and 255 lone @ follow.
    return QStringList{QStringLiteral("t")}
           + block([](int a) {
                 return QStringLiteral("1%1").arg(a, 2, 16, QLatin1Char('0')).toUpper();
             })
           + emptyBlocks(255);
}

struct DamagedFile {
    const char *name;
    QStringList lines;
    // Counted from 1, so list index i is line i plus 1.
    int badLine; ///< the line the refusal names; 0: no line (an empty file)
};

std::vector<DamagedFile> damagedFiles()
{
    const QStringList full = savedFile();
    QStringList cutShort = full; // one address line lost: every later byte would shift
    cutShort.removeAt(100);
    QStringList oneDigit = full;
    // Address 00 with a single hex digit.
    oneDigit[256] = QStringLiteral("1F");
    QStringList unknownMark = full;
    unknownMark[5] = QStringLiteral("2AB");
    QStringList longBlock = full;
    longBlock.insert(257, QStringLiteral("155"));
    QStringList blankInside = full;
    blankInside[6] = QString();
    QStringList spaceAfter = full;
    spaceAfter[7] = QStringLiteral("155 ");
    QStringList zeroWithValue = full;
    zeroWithValue[8] = QStringLiteral("0AB");
    QStringList binary = full;
    binary[9] = QString(QChar(0)) + QChar(0);
    QStringList endsInsideBlock = QStringList{QStringLiteral("t"), QStringLiteral("@")}
                                  + block([](int) { return QStringLiteral("0"); }).mid(0, 10);
    return {
        {"Empty", {}, 0},
        {"TitleOnly", {QStringLiteral("t")}, 2},
        {"PlainText", {QStringLiteral("Dear customer,"), QStringLiteral("thank you.")}, 2},
        {"BlockCutShort", cutShort, 257},
        {"FileEndsInsideABlock", endsInsideBlock, 13},
        {"OneDigitByte", oneDigit, 257},
        {"UnknownMark", unknownMark, 6},
        {"BadHexDigit", {QStringLiteral("t"), QStringLiteral("1G0")}, 2},
        {"ThreeDigits", {QStringLiteral("t"), QStringLiteral("1ABC")}, 2},
        {"ZeroWithValue", zeroWithValue, 9},
        {"SpaceAfterTheByte", spaceAfter, 8},
        {"Binary", binary, 10},
        {"BlankLineInsideABlock", blankInside, 7},
        {"LongBlock", longBlock, 258},
        {"TooManyBlocks", QStringList{QStringLiteral("t")} + emptyBlocks(257), 258},
        {"DataAfterTheLastPage",
         QStringList{QStringLiteral("t")} + emptyBlocks(256) + QStringList{QStringLiteral("101")},
         258},
        {"TextAfterTrailingBlankLines",
         QStringList{QStringLiteral("t"), QStringLiteral("@"), QString(), QStringLiteral("x")}, 3},
    };
}

class PageDataFileDamaged : public PageDataFileTest,
                            public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PageDataFileDamaged, IsRefusedAndChangesNothing)
{
    // State before the load: tab 2 current, a byte on page 0, the no-data mark on page A and a
    // title, all of which must survive the refusal.
    tabs.setCurrentTab(2);
    store.storeRead(1, 0, StoreCell::byte(0x42));
    store.storeRead(2, 0xA, StoreCell::noData());
    tabs.grid(0).setCell(1, StoreCell::byte(0x42));
    tabs.grid(2).setCell(2, StoreCell::noData());
    state.DataFileTitle = QStringLiteral("before");
    writeFile(GetParam().lines);

    const Result<void> outcome = Load_PageFile(store, tabs, state, view);

    ASSERT_FALSE(outcome.ok());
    // Refused rather than Failed: the file is rejected before the store is touched.
    EXPECT_TRUE(outcome.error().is(ErrorKind::Refused));
    const QString text = told(outcome).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The file cannot be used.\n"))) << qPrintable(text);
    if (GetParam().badLine > 0) {
        EXPECT_TRUE(text.contains(QStringLiteral("line %1:").arg(GetParam().badLine)))
            << qPrintable(text);
    }
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("before"));
    EXPECT_EQ(store.WorkData.text(0, 1, 0), QStringLiteral("42"));
    EXPECT_EQ(store.ReadData.text(0, 2, 0xA), QStringLiteral("xx"));
    EXPECT_TRUE(store.isPresent(1, 0));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 1));
    EXPECT_EQ(tabs.grid(0).cellText(1), QStringLiteral("42"));
    EXPECT_EQ(tabs.grid(2).cellText(2), QStringLiteral("xx"));
    EXPECT_EQ(tabs.CurrentTab(), 2);

    // The simulated camcorder reads its image through the same blocks: it refuses alike.
    const Result<CamcorderImage> image = CamcorderImage::parse(GetParam().lines);
    EXPECT_FALSE(image);
    const QString error = image.error().text;
    if (GetParam().badLine > 0) {
        EXPECT_TRUE(error.contains(QStringLiteral("line %1:").arg(GetParam().badLine)))
            << qPrintable(error);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PageDataFileDamaged, ::testing::ValuesIn(damagedFiles()),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(PageDataFileTest, ARefusalQuotesOnlyAShortPieceOfTheBadLine)
{
    // A line of 100001 characters. The message must stay under 200 characters, yet quote the
    // line's start, 1 and nine A, so it can still be found.
    const QString longLine = QStringLiteral("1") + QString(100000, QLatin1Char('A'));
    writeFile({QStringLiteral("t"), longLine});

    const Result<void> loaded = Load_PageFile(store, tabs, state, view);
    EXPECT_FALSE(loaded.ok());
    EXPECT_LT(told(loaded).text.size(), 200);
    EXPECT_TRUE(told(loaded).text.contains(QStringLiteral("1AAAAAAAAA")));
}

TEST_F(PageDataFileTest, AcceptsEitherCaseAndEmptyLinesAfterTheLastBlock)
{
    QStringList lines = QStringList{QStringLiteral("t")} + block([](int a) {
                            // A lower-case byte is stored upper-case and an upper-case mark is
                            // stored lower-case: 1ab gives AB and 1XX gives xx.
                            return a == 0xFF   ? QStringLiteral("1ab")
                                   : a == 0xFE ? QStringLiteral("1XX")
                                               : QStringLiteral("0");
                        }) + QStringList{QString(), QString()};
    // Two blank lines follow the only block. Blank lines at the end are accepted, unlike blank
    // lines with text after them.
    writeFile(lines);

    ASSERT_TRUE(Load_PageFile(store, tabs, state, view).ok());
    EXPECT_EQ(store.WorkData.text(0, 0xFF, 0), QStringLiteral("AB"));
    EXPECT_EQ(store.WorkData.text(0, 0xFE, 0), QStringLiteral("xx"));
}

TEST_F(PageDataFileTest, AMissingFileSaysSoAndChangesNothing)
{
    store.storeRead(1, 0, StoreCell::byte(0x42));
    state.DataFilePath = home.file(QStringLiteral("none.dat"));
    const Result<void> loaded = Load_PageFile(store, tabs, state, view);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().is(ErrorKind::FileMissing));
    EXPECT_EQ(told(loaded).text, QStringLiteral("The file does not exist."));
    // A missing file gets the Exclamation icon, not Critical, and the store keeps its byte.
    EXPECT_EQ(told(loaded).icon, MsgIcon::Exclamation);
    EXPECT_EQ(store.WorkData.text(0, 1, 0), QStringLiteral("42"));
}

TEST_F(PageDataFileTest, AFolderIsNotReportedAsMissing)
{
    store.storeRead(1, 0, StoreCell::byte(0x42));
    // A folder with a file-like name must be reported as a folder, not as a missing file.
    home.mkdir(QStringLiteral("folder.dat"));
    state.DataFilePath = home.file(QStringLiteral("folder.dat"));

    const Result<void> loaded = Load_PageFile(store, tabs, state, view);

    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().is(ErrorKind::FileIsFolder));
    const QString text = told(loaded).text;
    EXPECT_FALSE(text.contains(QStringLiteral("does not exist"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("folder.dat is a folder"))) << qPrintable(text);
    EXPECT_EQ(store.WorkData.text(0, 1, 0), QStringLiteral("42"));
}

TEST_F(PageDataFileTest, AFileTooLargeToBeAPageDataFileIsRefusedUnread)
{
    QFile file(state.DataFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3 shifted left by 30 is 3 GiB. resize makes the file sparse, so the size must be refused
    // before any reading.
    ASSERT_TRUE(file.resize(qint64(3) << 30)); // sparse: takes no room on the disk
    file.close();
    state.DataFileTitle = QStringLiteral("before");

    const Result<void> loaded = Load_PageFile(store, tabs, state, view);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().is(ErrorKind::FileTooLarge));
    const QString text = told(loaded).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The file cannot be used.\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("larger than"))) << qPrintable(text);
    // The refusal happens before the title is taken, so the title is untouched.
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("before"));
    QFile::remove(state.DataFilePath);
}

TEST_F(PageDataFileTest, AnEndlessDeviceIsRefusedUnread)
{
    // /dev/zero never ends, so reading it whole would never finish. The load must see that it is a
    // device and refuse it.
    state.DataFilePath = QStringLiteral("/dev/zero");
    const Result<void> loaded = Load_PageFile(store, tabs, state, view);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(told(loaded).text.contains(QStringLiteral("is a device, not a file")));
}

TEST_F(PageDataFileTest, AFailedSaveIsReported)
{
    store.storeRead(0, 0, StoreCell::byte(1));
    // A copy, so the fixture's state keeps its valid path.
    PageFileState bad = state;
    bad.DataFilePath = home.file(QStringLiteral("no/such/folder/page.dat"));

    const Result<void> saved = Save_PageFile(store, bad, view);
    ASSERT_FALSE(saved.ok());
    // notSaved gives the save-side wording with the Critical icon and names the file.
    const PageFileMessage m = PageFileMessage::notSaved(2, saved.error());
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("The file cannot be preserved.\n")))
        << qPrintable(m.text);
    EXPECT_TRUE(m.text.contains(QStringLiteral("page.dat"))) << qPrintable(m.text);
    EXPECT_EQ(m.icon, MsgIcon::Critical);
}

} // namespace
} // namespace tavrel
