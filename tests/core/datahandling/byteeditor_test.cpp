/*
 * Tests ByteEditor, which applies text typed in the data box to the current cell of the current
 * page tab and to layer 0 of the store's WorkData, and marks the cell when its byte differs from
 * the one read. The fixture makes page 0x17's tab current at address 0x3C, where both the store
 * and the grid hold 10. Each test then calls enterData, completeData or restore and compares the
 * grid cell, its mark and WorkData.
 */
#include "core/datahandling/byteeditor.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Page 0x17 has a tab of its own, "17", so every edit here is filed under that page number.
constexpr int SubPage = 0x17;
constexpr int Address = 0x3C;

/// Tabs for pages 0 and 17 with the sub page tab current at address 3C, which was read
/// as 10.
class ByteEditorTest : public ::testing::Test {
protected:
    // storeRead and setCell together give the state a READ leaves: the store has 10 as the read
    // byte and the grid shows it, so a restore has a byte to go back to.
    ByteEditorTest()
    {
        tabs.setTabPages({"0", "17"});
        tabs.setCurrentTab(1);
        tabs.currentGrid().setCurrentAddress(Address);
        store.storeRead(Address, SubPage, StoreCell::byte(0x10));
        tabs.currentGrid().setCell(Address, StoreCell::byte(0x10));
    }

    QString cellText() const { return tabs.grid(1).cellText(Address); }
    bool marked() const { return tabs.grid(1).isMarked(Address); }
    QString work() const { return store.WorkData.text(0, Address, SubPage); }

    PageStore store;
    PageTabs tabs;
    // Declared after store and tabs, so both are already constructed when the editor takes
    // references to them.
    ByteEditor editor{store, tabs};
};

// The cell and WorkData can differ: an emptied box clears the cell but leaves the stored byte.
struct EntryCase {
    const char *name;
    const char *typed;
    const char *cell;   // what the cell shows afterwards
    const char *work;   // layer 0 of WorkData afterwards
    bool marked;
};

class ByteEditorEntry : public ByteEditorTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ByteEditorEntry, DataBoxTextReachesCellStoreAndMark)
{
    const EntryCase &c = GetParam();
    editor.enterData(QString::fromLatin1(c.typed));
    EXPECT_EQ(cellText(), QLatin1String(c.cell));
    EXPECT_EQ(work(), QLatin1String(c.work));
    EXPECT_EQ(marked(), c.marked);
    EXPECT_TRUE(store.isPresent(Address, SubPage));
    // The byte is filed under page 0x17 itself; page 0x07 at the same address stays empty.
    EXPECT_EQ(store.WorkData.text(0, Address, 0x07), QString()) << "stored under the sub page";
}

// Only two hex digits that differ from the read 10 change anything and set the mark. Typing 10
// again changes nothing. One digit, the xx mark and G1 leave both cell and store at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteEditorEntry,
    ::testing::Values(EntryCase{"changed", "A5", "A5", "A5", true},
                      EntryCase{"sameByte", "10", "10", "10", false},
                      EntryCase{"oneDigitWaits", "5", "10", "10", false},
                      EntryCase{"noDataMarkIgnored", "xx", "10", "10", false},
                      EntryCase{"notHex", "G1", "10", "10", false},
                      EntryCase{"emptiedBoxEmptiesOnlyTheCell", "", "", "10", false}),
    [](const ::testing::TestParamInfo<EntryCase> &p) { return p.param.name; });

// On Enter, completeData pads the typed text to two digits: 5 becomes 05, which differs from 10
// and so is marked. An empty box becomes 00, which also reaches WorkData.
TEST_F(ByteEditorTest, EnterCompletesToTwoDigits)
{
    EXPECT_EQ(editor.completeData(QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(cellText(), QStringLiteral("05"));
    EXPECT_TRUE(marked());

    EXPECT_EQ(editor.completeData(QString()), QStringLiteral("00"));
    EXPECT_EQ(work(), QStringLiteral("00"));
}

// With the cell read as the no-data mark, Enter keeps xx instead of padding it into a byte, and
// the cell is not present in the store afterwards.
TEST_F(ByteEditorTest, EnterOnTheNoDataMarkInventsNoByte)
{
    store.storeRead(Address, SubPage, StoreCell::noData());
    tabs.currentGrid().setCell(Address, StoreCell::noData());

    EXPECT_EQ(editor.completeData(QStringLiteral("xx")), QStringLiteral("xx"));
    EXPECT_EQ(cellText(), QStringLiteral("xx"));
    EXPECT_EQ(work(), QStringLiteral("xx"));
    EXPECT_FALSE(store.isPresent(Address, SubPage));
}

TEST_F(ByteEditorTest, RestoreBringsBackTheReadByteAndClearsTheMark)
{
    editor.enterData(QStringLiteral("A5"));
    EXPECT_EQ(editor.restore(), QStringLiteral("10"));
    EXPECT_EQ(cellText(), QStringLiteral("10"));
    EXPECT_EQ(work(), QStringLiteral("10"));
    EXPECT_FALSE(marked());
}

// Address 0x40 was never read, so restore has no byte to return to: it empties the cell and
// WorkData, returns an empty text and drops the mark.
TEST_F(ByteEditorTest, RestoreOfAByteNeverReadEmptiesIt)
{
    tabs.currentGrid().setCurrentAddress(0x40);
    editor.enterData(QStringLiteral("77"));
    ASSERT_TRUE(tabs.grid(1).isMarked(0x40));

    EXPECT_EQ(editor.restore(), QString());
    EXPECT_EQ(tabs.grid(1).cellText(0x40), QString());
    EXPECT_EQ(store.WorkData.text(0, 0x40, SubPage), QString());
    EXPECT_FALSE(store.isPresent(0x40, SubPage));
    EXPECT_FALSE(tabs.grid(1).isMarked(0x40));
}

// With no tab there is no current cell, so enterData reports false and page 0 address 0 in the
// store stays empty.
TEST_F(ByteEditorTest, NothingHappensWithoutAPageTab)
{
    PageTabs none;
    ByteEditor noTabs(store, none);
    EXPECT_FALSE(noTabs.enterData(QStringLiteral("A5")));
    EXPECT_EQ(noTabs.restore(), QString());
    EXPECT_EQ(store.WorkData.text(0, 0, 0), QString());
}

} // namespace
} // namespace tavrel
