/*
 * Tests the grid geometry of PageGridLayout, the PageGrid item model and PageTabs. The layout puts
 * the 256 addresses in rows and columns 1 to 16 beside headers, while PageGrid's model indexes
 * have no header row or column: address 0xA2 is layout cell (11, 3) but model index (10, 2).
 * PageTabs keeps one PageGrid per page text, along with a current tab and a current cell, and its
 * clearing methods also reach a PageStore.
 */
#include "core/transfer/pagegrid.h"
#include "core/transfer/pagegridlayout.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(PageGridLayout, CellsAndAddressesMapBothWays)
{
    for (int address = 0; address < 256; ++address) {
        const int row = PageGridLayout::rowOf(address);
        const int column = PageGridLayout::columnOf(address);
        ASSERT_TRUE(PageGridLayout::isDataCell(row, column));
        ASSERT_EQ(PageGridLayout::addressAt(row, column), address);
    }
    EXPECT_EQ(PageGridLayout::addressAt(1, 1), 0x00);
    EXPECT_EQ(PageGridLayout::addressAt(2, 1), 0x10);
    EXPECT_EQ(PageGridLayout::addressAt(16, 16), 0xFF);
    // Layout cells give address (row - 1) * 16 + column - 1, so (11, 3) is 10 * 16 + 2 = 0xA2.
    // Headers are two hex digits: the first address of a row, or the low digit of a column.
    EXPECT_EQ(PageGridLayout::addressText(11, 3), QStringLiteral("A2"));
    EXPECT_EQ(PageGridLayout::rowHeader(16), QStringLiteral("F0"));
    EXPECT_EQ(PageGridLayout::columnHeader(11), QStringLiteral("0A"));
    EXPECT_FALSE(PageGridLayout::isDataCell(0, 5));
    EXPECT_FALSE(PageGridLayout::isDataCell(5, 17));
}

TEST(PageGrid, ModelShowsCellsHeadersAndMarks)
{
    PageGrid grid;
    // Fatal mode aborts the test at the first call that breaks the item-model rules.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);

    grid.setCell(0xA2, StoreCell::byte(5));
    grid.setMarked(0xA2, true);
    // Only real changes emit dataChanged: the first setCell and setMarked make two signals, and
    // this call makes none.
    grid.setCell(0xA2, StoreCell::byte(5)); // unchanged: no signal

    const QModelIndex i = grid.indexOfAddress(0xA2);
    EXPECT_EQ(i.row(), 10);
    EXPECT_EQ(i.column(), 2);
    EXPECT_EQ(PageGrid::addressOf(i), 0xA2);
    EXPECT_EQ(grid.data(i).toString(), QStringLiteral("05"));
    EXPECT_TRUE(grid.data(i, PageGrid::MarkedRole).toBool());
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("00"));
    EXPECT_EQ(grid.headerData(15, Qt::Horizontal).toString(), QStringLiteral("0F"));
    EXPECT_EQ(grid.headerData(15, Qt::Vertical).toString(), QStringLiteral("F0"));
    EXPECT_EQ(changed.count(), 2);

    std::array<StoreCell, 256> cells{};
    cells[0xFF] = StoreCell::noData();
    // setCells emits one dataChanged for the whole grid; default cells show empty text.
    grid.setCells(cells);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(grid.cellText(0xA2), QString());
    EXPECT_EQ(grid.cellText(0xFF), QStringLiteral("xx"));
    EXPECT_TRUE(grid.isMarked(0xA2)); // marks stay until the grid is cleared

    grid.clear();
    EXPECT_EQ(grid.cellText(0xFF), QString());
    EXPECT_FALSE(grid.isMarked(0xA2));
}

class PageTabsTest : public ::testing::Test {
protected:
    void SetUp() override { tabs.setTabPages({"0", "A", "17"}); }
    PageTabs tabs;
    PageStore store;
};

TEST_F(PageTabsTest, CaptionsAndPagesOfTheShownTabs)
{
    EXPECT_EQ(tabs.TabCount(), 3);
    EXPECT_EQ(tabs.caption(0), QStringLiteral("Pg:0"));
    EXPECT_EQ(tabs.caption(2), QStringLiteral("Pg:17"));
    // An out-of-range tab gives an empty caption and page -1, and a page without a tab gives tab
    // -1: 0x7 is not 0x17.
    EXPECT_EQ(tabs.caption(3), QString());
    EXPECT_EQ(tabs.tabPageNumber(1), 0xA);
    EXPECT_EQ(tabs.tabPageNumber(2), 0x17);
    EXPECT_EQ(tabs.tabPageNumber(5), -1);
    EXPECT_EQ(tabs.tabOfPage(0x17), 2);
    EXPECT_EQ(tabs.tabOfPage(0x7), -1);
}

TEST_F(PageTabsTest, SelectPageTabKeepsTheTabForAnUnknownPage)
{
    QSignalSpy spy(&tabs, &PageTabs::currentTabChanged);
    // Select_PageTab matches the page text, and only this call changes the tab, so the spy counts
    // one signal; unknown or empty text returns false and keeps tab 2.
    EXPECT_TRUE(tabs.Select_PageTab(QStringLiteral("17")));
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_EQ(tabs.Get_TabPage(), QStringLiteral("17"));
    EXPECT_FALSE(tabs.Select_PageTab(QStringLiteral("5")));
    EXPECT_FALSE(tabs.Select_PageTab(QString()));
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(PageTabsTest, CellAddressOfTheCurrentGrid)
{
    tabs.setCurrentTab(1);
    // Row and column are layout coordinates, so (3, 11) is address A2 on the current grid only;
    // grid 0 keeps address 0.
    tabs.Select_Cell(3, 11);
    EXPECT_EQ(tabs.Get_CellAddress(), QStringLiteral("A2"));
    EXPECT_EQ(tabs.grid(0).currentAddress(), 0);
    tabs.Select_Cell(0, 11); // header cell: ignored
    EXPECT_EQ(tabs.Get_CellAddress(), QStringLiteral("A2"));
}

TEST_F(PageTabsTest, ClearingAGridClearsThePresentFlagsOfItsPage)
{
    store.storeRead(5, 0x17, StoreCell::byte(1));
    store.storeRead(5, 0x0A, StoreCell::byte(1));
    tabs.grid(2).setCell(5, StoreCell::byte(1));

    // Empties grid 2 and the present flags of its page 0x17, but keeps WorkData's text and the
    // flags of page 0x0A.
    tabs.Clear_PageGrid(2, store);

    EXPECT_EQ(tabs.grid(2).cellText(5), QString());
    EXPECT_FALSE(store.isPresent(5, 0x17));
    EXPECT_EQ(store.WorkData.text(0, 5, 0x17), QStringLiteral("01"));
    EXPECT_TRUE(store.isPresent(5, 0x0A));
}

TEST_F(PageTabsTest, ResetEmptiesNormalPagesAndGoesToTheFirstTab)
{
    store.storeRead(5, 0x0A, StoreCell::byte(1));
    store.storeRead(5, 0x17, StoreCell::byte(2));
    tabs.grid(1).setCell(5, StoreCell::byte(1));
    tabs.setCurrentTab(1);
    tabs.Select_Cell(4, 4);

    // Goes to tab 0, clears grid 1 and resets its current cell to 0, and empties WorkData of
    // normal page 0x0A; sub page 0x17 keeps its text.
    tabs.Reset_PageScreen(store);

    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(tabs.grid(1).cellText(5), QString());
    EXPECT_EQ(tabs.grid(1).currentAddress(), 0);
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x0A));
    EXPECT_TRUE(store.WorkData.pageHasText(0, 0x17));
}

TEST(PageTabs, NoMoreThanSixteenTabs)
{
    PageTabs tabs;
    QStringList pages;
    // Eighteen page texts, 0 to 11 in hex; setTabPages keeps only MaxTabs of them.
    for (int p = 0; p < 18; ++p)
        pages << QString::number(p, 16).toUpper();
    tabs.setTabPages(pages);
    EXPECT_EQ(tabs.TabCount(), PageTabs::MaxTabs);
}

} // namespace
} // namespace tavrel
