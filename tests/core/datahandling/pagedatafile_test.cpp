#include "core/app/appcontext.h"
#include "core/app/clock.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/transferview.h"

#include "../transfer/mockedcontext.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

/// A block of 256 address lines (FF down to 00) followed by "@"; value(a) gives each line.
template <typename F>
QStringList block(F value)
{
    QStringList lines;
    for (int a = 255; a >= 0; --a)
        lines << value(a);
    lines << QStringLiteral("@");
    return lines;
}

QStringList emptyBlocks(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("@");
    return lines;
}

class PageDataFileTest : public ::testing::Test, protected test::MockedContext {
protected:
    PageDataFileTest()
    {
        tabs.setTabPages({"0", "1", "A", "17"});
        state.DataFilePath = home.file(QStringLiteral("page.dat"));
        state.DataFileTitle = QStringLiteral("Unit 42");
    }

    void writeFile(const QStringList &lines)
    {
        ASSERT_TRUE(writeTextLines(state.DataFilePath, lines).isEmpty());
    }
    QStringList fileLines() const { return readTextLines(state.DataFilePath).value_or(QStringList()); }

    test::TempHome home;
    PageStore store;
    PageTabs tabs;
    PageFileState state;
    NullTransferView view;
};

TEST_F(PageDataFileTest, SaveWritesAllPagesWithDataInDescendingAddressOrder)
{
    store.storeRead(0xFF, 0, StoreCell::byte(0x05));
    store.storeRead(0xFE, 0, StoreCell::noData());
    store.WorkData.set(0, 0x00, 0, StoreCell::byte(0xA5));

    ASSERT_TRUE(Save_PageFile(context, store, state, view).ok());

    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1 + 257 + 255);
    EXPECT_EQ(lines.at(0), QStringLiteral("Unit 42"));
    EXPECT_EQ(lines.at(1), QStringLiteral("105"));  // address FF
    EXPECT_EQ(lines.at(2), QStringLiteral("1xx"));  // address FE
    EXPECT_EQ(lines.at(3), QStringLiteral("0"));    // address FD, never read
    EXPECT_EQ(lines.at(256), QStringLiteral("1A5")); // address 00
    EXPECT_EQ(lines.at(257), QStringLiteral("@"));
    EXPECT_EQ(lines.mid(258), emptyBlocks(255));
    EXPECT_TRUE(home.read(QStringLiteral("page.dat")).startsWith("Unit 42\r\n105\r\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PageDataFileTest, SavedFileLoadsBackTheSameStoreAndGrids)
{
    store.storeRead(0x10, 0x0, StoreCell::byte(0x01));
    store.storeRead(0x11, 0x0, StoreCell::noData());
    store.storeRead(0x20, 0xA, StoreCell::byte(0xFE));
    store.storeRead(0x30, 0x17, StoreCell::byte(0x3C));
    ASSERT_TRUE(Save_PageFile(context, store, state, view).ok());

    PageStore loaded;
    state.DataFileTitle.clear();
    ASSERT_TRUE(Load_PageFile(context, loaded, tabs, state, view).ok());

    EXPECT_EQ(state.DataFileTitle, QStringLiteral("Unit 42"));
    for (int page : {0x0, 0xA, 0x17}) {
        for (int a = 0; a < 256; ++a) {
            ASSERT_EQ(loaded.WorkData.text(0, a, page), store.WorkData.text(0, a, page));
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
    EXPECT_EQ(tabs.grid(1).cellText(0x10), QString());
    EXPECT_EQ(tabs.CurrentTab(), 0);
}

TEST_F(PageDataFileTest, LoadEmptiesTheStoreSoAnEarlierCamcorderIsNotSavedAgain)
{
    store.storeRead(0x40, 0x1, StoreCell::byte(0x99));  // earlier camcorder, page 1
    store.storeRead(0x40, 0x17, StoreCell::byte(0x98)); // and a sub page
    store.WorkData.set(1, 0x40, 0x2, StoreCell::byte(0x97));
    writeFile(QStringList{QStringLiteral("other")} + block([](int a) {
                  return a == 0 ? QStringLiteral("112") : QStringLiteral("0");
              }) + emptyBlocks(255));

    ASSERT_TRUE(Load_PageFile(context, store, tabs, state, view).ok());
    EXPECT_EQ(store.WorkData.text(0, 0x40, 0x1), QString());
    EXPECT_EQ(store.WorkData.text(0, 0x40, 0x17), QString());
    EXPECT_EQ(store.WorkData.text(1, 0x40, 0x2), QString());
    EXPECT_FALSE(store.isPresent(0x40, 0x1));

    ASSERT_TRUE(Save_PageFile(context, store, state, view).ok());
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1 + 257 + 255);
    EXPECT_EQ(lines.at(256), QStringLiteral("112"));
}

TEST_F(PageDataFileTest, APageWithoutATabIsKeptButShownOnNoOtherGrid)
{
    tabs.setTabPages({"0", "A"});
    // Page 1 has no tab; the tab that is current while it loads shows page A.
    writeFile(QStringList{QStringLiteral("t")} + emptyBlocks(1)
              + block([](int) { return QStringLiteral("155"); }) + emptyBlocks(8)
              + block([](int a) { return a == 3 ? QStringLiteral("166") : QStringLiteral("0"); }));

    ASSERT_TRUE(Load_PageFile(context, store, tabs, state, view).ok());
    EXPECT_EQ(store.WorkData.text(0, 7, 0x1), QStringLiteral("55"));
    EXPECT_EQ(tabs.grid(1).cellText(3), QStringLiteral("66"));
    EXPECT_EQ(tabs.grid(1).cellText(7), QString());
    EXPECT_EQ(tabs.grid(0).cellText(7), QString());
}

TEST_F(PageDataFileTest, ADataBlockAfterTheLastTabRefusesTheFile)
{
    tabs.setTabPages({"0", "1"});
    store.storeRead(0, 0x17, StoreCell::byte(1));
    tabs.grid(0).setCell(0, StoreCell::byte(1));
    tabs.setCurrentTab(1);
    writeFile(QStringList{QStringLiteral("t")} + emptyBlocks(2)
              + block([](int) { return QStringLiteral("101"); }));

    const PageFileOutcome outcome = Load_PageFile(context, store, tabs, state, view);

    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The file cannot be used.")});
    EXPECT_EQ(state.DataFileTitle, QString());
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(tabs.grid(0).cellText(0), QString());
    EXPECT_FALSE(store.WorkData.pageHasText(0, 2));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x17));
}

TEST_F(PageDataFileTest, ReadsTheSixteenBlocksOfAPresetFile)
{
    writeFile(QStringList{QStringLiteral("preset.pri")} + emptyBlocks(10)
              + block([](int a) { return a == 0xFF ? QStringLiteral("1C3") : QStringLiteral("0"); })
              + emptyBlocks(5));
    ASSERT_TRUE(Load_PageFile(context, store, tabs, state, view).ok());
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("preset.pri"));
    EXPECT_EQ(tabs.grid(2).cellText(0xFF), QStringLiteral("C3"));
}

struct BadFileCase {
    const char *name;
    QStringList lines;
};

class PageDataFileBadFile : public PageDataFileTest,
                            public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PageDataFileBadFile, IsRefusedAndChangesNothing)
{
    store.storeRead(1, 0, StoreCell::byte(0x42));
    state.DataFileTitle = QStringLiteral("before");
    writeFile(GetParam().lines);

    EXPECT_FALSE(Load_PageFile(context, store, tabs, state, view).ok());

    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_TRUE(messages.calls().at(0).text.startsWith(QStringLiteral("The file cannot be used.")));
    EXPECT_EQ(store.WorkData.text(0, 1, 0), QStringLiteral("42"));
    EXPECT_EQ(state.DataFileTitle, QStringLiteral("before"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PageDataFileBadFile,
    ::testing::Values(
        BadFileCase{"BadByte", QStringList{QStringLiteral("t"), QStringLiteral("1G0")}},
        BadFileCase{"LongBlock", QStringList{QStringLiteral("t")}
                                     + block([](int) { return QStringLiteral("0"); }).mid(0, 256)
                                     + QStringList{QStringLiteral("0")}},
        BadFileCase{"TooManyBlocks", QStringList{QStringLiteral("t")} + emptyBlocks(257)}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(PageDataFileTest, AMissingFileSaysSoAndChangesNothing)
{
    store.storeRead(1, 0, StoreCell::byte(0x42));
    state.DataFilePath = home.file(QStringLiteral("none.dat"));
    EXPECT_FALSE(Load_PageFile(context, store, tabs, state, view).ok());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The file does not exist.")});
    EXPECT_EQ(store.WorkData.text(0, 1, 0), QStringLiteral("42"));
}

TEST_F(PageDataFileTest, AFailedSaveIsReported)
{
    store.storeRead(0, 0, StoreCell::byte(1));
    PageFileState bad = state;
    bad.DataFilePath = home.file(QStringLiteral("no/such/folder/page.dat"));

    EXPECT_FALSE(Save_PageFile(context, store, bad, view).ok());
    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_TRUE(messages.calls().at(0).text.startsWith(
        QStringLiteral("The file cannot be preserved.\n")));
    EXPECT_EQ(messages.calls().at(0).icon, MsgIcon::Critical);
}

TEST(PageFileFormat, AFileEndingWithoutItsLastMarkStillGivesItsBlock)
{
    QStringList lines{QStringLiteral("t"), QStringLiteral("@"), QStringLiteral("1AB")};
    const auto parsed = PageFileFormat::parse(lines);
    ASSERT_TRUE(parsed.content);
    ASSERT_EQ(parsed.content->blocks.size(), 2u);
    EXPECT_EQ(parsed.content->blocks[1].lines[255].value.text(), QStringLiteral("AB"));
}

} // namespace
} // namespace tavrel
