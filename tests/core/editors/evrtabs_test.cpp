/*
 * Checks EvrTabs, the sixteen page tabs 0 to F of the preset data screen. pageButton toggles a tab
 * between shown and hidden: hiding the current tab moves the current tab to the next shown one, or
 * else to the one before. The last shown tab is kept rather than hidden. fillFrom rebuilds every
 * grid from layer 0 of its PageStore page and resets its cells, marks and current address.
 */
#include "core/editors/evrtabs.h"
#include "core/transfer/pagestore.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(EvrTabsTest, AllSixteenPagesShownOnOpening)
{
    EvrTabs tabs;
    EXPECT_EQ(tabs.TabCount(), 16);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(EvrTabs::caption(0), QStringLiteral("Page 0"));
    EXPECT_EQ(EvrTabs::caption(15), QStringLiteral("Page F"));
    // The shown-page set has a bit past page F, and that bit stays clear.
    EXPECT_EQ(tabs.shownPages().count(), 16u);
    EXPECT_FALSE(tabs.shownPages().test(16));
}

TEST(EvrTabsTest, PageButtonsHideAndShowButKeepTheLastTab)
{
    EvrTabs tabs;
    ASSERT_TRUE(tabs.setCurrentTab(5));
    // Hiding the current tab hands over to the next shown one.
    EXPECT_EQ(tabs.pageButton(5), EvrTabs::PageButton::Hidden);
    EXPECT_FALSE(tabs.isShown(5));
    EXPECT_EQ(tabs.CurrentTab(), 6);
    EXPECT_EQ(tabs.TabCount(), 15);
    EXPECT_FALSE(tabs.setCurrentTab(5)) << "a hidden tab cannot be current";
    EXPECT_EQ(tabs.CurrentTab(), 6);

    // Tab 5 is already hidden, so this loop hides the other fourteen. Each hide of the current tab
    // pushes the current tab on, ending at 15.
    for (int t = 0; t < 15; ++t) {
        if (t != 5) {
            EXPECT_EQ(tabs.pageButton(t), EvrTabs::PageButton::Hidden) << t;
        }
    }
    EXPECT_EQ(tabs.CurrentTab(), 15);
    EXPECT_EQ(tabs.TabCount(), 1);
    EXPECT_EQ(tabs.pageButton(15), EvrTabs::PageButton::KeptLast);
    EXPECT_TRUE(tabs.isShown(15));
    EXPECT_EQ(tabs.TabCount(), 1);

    // Showing a tab makes it current.
    EXPECT_EQ(tabs.pageButton(3), EvrTabs::PageButton::Shown);
    EXPECT_EQ(tabs.CurrentTab(), 3);
    EXPECT_EQ(tabs.TabCount(), 2);
    // Without a shown tab after it, the one before it becomes current.
    ASSERT_TRUE(tabs.setCurrentTab(15));
    EXPECT_EQ(tabs.pageButton(15), EvrTabs::PageButton::Hidden);
    EXPECT_EQ(tabs.CurrentTab(), 3);
    // The expected set is built from a fresh EvrTabs with all bits cleared, then bit 3 set.
    EXPECT_EQ(tabs.shownPages(), EvrTabs().shownPages().reset().set(3));
}

TEST(EvrTabsTest, GridsShowLayerZeroOfTheirPages)
{
    PageStore store;
    store.WorkData.set(0, 0x00, 0x0, StoreCell::byte(0x11));
    store.WorkData.set(0, 0xFF, 0xF, StoreCell::noData());
    store.WorkData.set(1, 0x05, 0x2, StoreCell::byte(0x22)); // another layer: not shown
    store.WorkData.set(0, 0x05, 0x17, StoreCell::byte(0x33)); // a sub page: not shown
    EvrTabs tabs;
    // Grid 4 gets a cell, a mark and a current address that fillFrom must wipe, since page 4 of
    // the store is empty.
    tabs.grid(4).setCell(0x10, StoreCell::byte(0x44));
    tabs.grid(4).setMarked(0x10, true);
    tabs.grid(4).setCurrentAddress(0x10);
    tabs.fillFrom(store);
    EXPECT_EQ(tabs.grid(0).cellText(0x00), QStringLiteral("11"));
    // A StoreCell::noData cell shows as "xx".
    EXPECT_EQ(tabs.grid(15).cellText(0xFF), QStringLiteral("xx"));
    EXPECT_EQ(tabs.grid(2).cellText(0x05), QString());
    EXPECT_EQ(tabs.grid(4).cellText(0x10), QString());
    EXPECT_FALSE(tabs.grid(4).isMarked(0x10));
    EXPECT_EQ(tabs.grid(4).currentAddress(), 0);
}

} // namespace
} // namespace tavrel
