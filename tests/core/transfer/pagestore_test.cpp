/*
 * Tests the text form of StoreCell, the hex texts of HexText, and PageStore, whose WorkData and
 * ReadData tables are indexed as (layer, address, page) and whose present flags are indexed as
 * (address, page). storeRead fills layer 0 of both tables, while WorkData.set reaches one layer of
 * WorkData alone; clearPages and out-of-range indexes are checked too.
 */
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/storecell.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct CellTextCase {
    const char *in;
    bool valid;
    const char *out;
};

class StoreCellText : public ::testing::TestWithParam<CellTextCase> {};

TEST_P(StoreCellText, ReadsAndWritesTheTextsOfTheStore)
{
    const CellTextCase c = GetParam();
    const auto cell = StoreCell::fromText(QString::fromLatin1(c.in));
    ASSERT_EQ(cell.has_value(), c.valid) << c.in;
    if (c.valid) {
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.out)) << c.in;
    }
}

// No-data "xx" in either case comes out lower case, and a byte comes out as two upper-case digits
// ("5" gives "05"). The empty text is a valid empty cell, while three digits, a non-hex digit, a
// sign or a space are refused.
INSTANTIATE_TEST_SUITE_P(Texts, StoreCellText,
                         ::testing::Values(CellTextCase{"", true, ""},
                                           CellTextCase{"xx", true, "xx"},
                                           CellTextCase{"XX", true, "xx"},
                                           CellTextCase{"5", true, "05"},
                                           CellTextCase{"a5", true, "A5"},
                                           CellTextCase{"FF", true, "FF"},
                                           CellTextCase{"100", false, ""},
                                           CellTextCase{"G1", false, ""},
                                           CellTextCase{"-1", false, ""},
                                           CellTextCase{" 5", false, ""}));

TEST(StoreCell, ValueIsMinusOneUnlessAByte)
{
    // value() gives -1 for the empty cell and for no data alike, so only text() tells them apart:
    // "" against "xx".
    EXPECT_EQ(StoreCell().value(), -1);
    EXPECT_EQ(StoreCell::noData().value(), -1);
    EXPECT_EQ(StoreCell::byte(0).value(), 0);
    EXPECT_EQ(StoreCell::byte(0xA5).value(), 0xA5);
}

TEST(HexText, PlainTextOfUnitResults)
{
    EXPECT_EQ(HexText::plain(5), QStringLiteral("5"));
    EXPECT_EQ(HexText::plain(0xA5), QStringLiteral("A5"));
    // -1 prints as FFFF, while page() adds no leading zero: 0xA gives "A".
    EXPECT_EQ(HexText::plain(-1), QStringLiteral("FFFF"));
    EXPECT_EQ(HexText::page(0x17), QStringLiteral("17"));
    EXPECT_EQ(HexText::page(0xA), QStringLiteral("A"));
    EXPECT_EQ(HexText::parse(u"1a"), 0x1A);
    EXPECT_FALSE(HexText::parse(u""));
    EXPECT_FALSE(HexText::parse(u"123", 2));
}

TEST(PageStore, KeepsSubPagesUnderTheirOwnNumberAndLayersApart)
{
    PageStore store;
    store.storeRead(0x10, 0x17, StoreCell::byte(0x05));
    // A no-data read stores "xx" yet sets no present flag.
    store.storeRead(0x11, 0x17, StoreCell::noData());
    store.WorkData.set(2, 0x10, 0x17, StoreCell::byte(0x77));

    EXPECT_EQ(store.WorkData.text(0, 0x10, 0x17), QStringLiteral("05"));
    EXPECT_EQ(store.ReadData.text(0, 0x10, 0x17), QStringLiteral("05"));
    EXPECT_TRUE(store.isPresent(0x10, 0x17));
    EXPECT_EQ(store.WorkData.text(0, 0x11, 0x17), QStringLiteral("xx"));
    EXPECT_FALSE(store.isPresent(0x11, 0x17));
    // Sub page 0x17 and normal page 0x07 are separate keys: nothing read for 0x17 shows under
    // 0x07.
    EXPECT_EQ(store.WorkData.text(0, 0x10, 0x07), QString());
    EXPECT_EQ(store.WorkData.text(2, 0x10, 0x17), QStringLiteral("77"));
    EXPECT_EQ(store.ReadData.text(2, 0x10, 0x17), QString());
}

TEST(PageStore, ClearingNormalPagesLeavesSubPages)
{
    PageStore store;
    store.storeRead(0, 0x0F, StoreCell::byte(1));
    store.WorkData.set(1, 0, 0x0F, StoreCell::byte(2));
    store.storeRead(0, 0x17, StoreCell::byte(3));

    // Clears every layer and the present flags of the normal pages, yet sub page 0x17 keeps its
    // text and its flag.
    store.clearPages(0, PageStore::NormalPages - 1);

    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x0F));
    EXPECT_FALSE(store.WorkData.pageHasText(1, 0x0F));
    EXPECT_FALSE(store.isPresent(0, 0x0F));
    EXPECT_TRUE(store.WorkData.pageHasText(0, 0x17));
    EXPECT_TRUE(store.isPresent(0, 0x17));
}

TEST(PageStore, IndexesOutsideTheImageAreHarmless)
{
    PageStore store;
    // Page 256 and address -1 lie outside the image: the calls change nothing, and reads at such
    // indexes give empty text and false.
    store.storeRead(256, 0, StoreCell::byte(1));
    store.storeRead(0, -1, StoreCell::byte(1));
    store.WorkData.set(3, 0, 0, StoreCell::byte(1));
    EXPECT_EQ(store.WorkData.text(0, 256, 0), QString());
    EXPECT_FALSE(store.isPresent(0, 256));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0));
}

} // namespace
} // namespace tavrel
