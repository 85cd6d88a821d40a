/*
 * Keeps the data screen's tab state: the page texts of the shown tabs, the current tab index and
 * sixteen grids created once in the constructor. A tab's page number is its text parsed as hex, so
 * finding the tab of a page scans the shown tabs. Grid access clamps the tab into 0..15, so every
 * index gives a grid. The clear and reset commands empty grids here and the matching pages of a
 * PageStore passed in.
 */
#include "core/transfer/pagetabs.h"

#include "core/transfer/hextext.h"
#include "core/transfer/pagegridlayout.h"
#include "core/transfer/pagestore.h"

#include <algorithm>

namespace tavrel {

PageTabs::PageTabs(QObject *parent) : QObject(parent)
{
    // Each of the sixteen slots gets a grid with this object as parent, so no slot stays null
    // after construction.
    for (PageGrid *&g : m_grids)
        g = new PageGrid(this);
}

void PageTabs::setTabPages(const QStringList &pageTexts)
{
    // Texts past the sixteenth are dropped; for example, 20 texts give TabCount 16.
    m_pages = pageTexts.mid(0, MaxTabs);
    emit tabsChanged();
}

void PageTabs::setCurrentTab(int tab)
{
    // Out-of-range tabs are ignored and emit nothing; a hidden tab below 16 is accepted.
    if (tab < 0 || tab >= MaxTabs)
        return;
    m_current = tab;
    emit currentTabChanged(tab);
}

QString PageTabs::caption(int tab) const
{
    const QString page = tabPage(tab);
    return page.isEmpty() ? QString() : QStringLiteral("Pg:") + page;
}

QString PageTabs::tabPage(int tab) const
{
    return tab >= 0 && tab < m_pages.size() ? m_pages.at(tab) : QString();
}

int PageTabs::tabPageNumber(int tab) const
{
    // A hidden tab's empty text, or a text that does not parse, gives -1.
    return HexText::parse(tabPage(tab), 2).value_or(-1);
}

int PageTabs::tabOfPage(int page) const
{
    for (int t = 0; t < TabCount(); ++t) {
        if (tabPageNumber(t) == page)
            return t;
    }
    return -1;
}

PageGrid &PageTabs::grid(int tab)
{
    // Tab -1 gives grid 0 and tab 20 gives grid 15.
    return *m_grids[std::size_t(std::clamp(tab, 0, MaxTabs - 1))];
}

const PageGrid &PageTabs::grid(int tab) const
{
    return *m_grids[std::size_t(std::clamp(tab, 0, MaxTabs - 1))];
}

QString PageTabs::Get_TabPage() const
{
    return tabPage(m_current);
}

QString PageTabs::Get_CellAddress() const
{
    const int a = grid(m_current).currentAddress();
    return PageGridLayout::addressText(PageGridLayout::rowOf(a), PageGridLayout::columnOf(a));
}

void PageTabs::Select_Cell(int col, int row)
{
    if (PageGridLayout::isDataCell(row, col))
        currentGrid().setCurrentAddress(PageGridLayout::addressAt(row, col));
}

bool PageTabs::Select_PageTab(const QString &pageText)
{
    const int page = HexText::parse(pageText, 2).value_or(-1);
    const int tab = tabOfPage(page);
    if (tab < 0)
        return false;
    setCurrentTab(tab);
    return true;
}

void PageTabs::Clear_PageGrid(int tab, PageStore &store)
{
    grid(tab).clear();
    const int page = tabPageNumber(tab);
    if (page < 0)
        return;
    for (int a = 0; a < PageStore::Addresses; ++a)
        store.setPresent(a, page, false);
}

void PageTabs::Clear_AllPages(PageStore &store)
{
    // Hidden tabs have page -1, so only their grids are cleared here; the store's normal pages are
    // emptied whole afterwards.
    for (int t = 0; t < MaxTabs; ++t)
        Clear_PageGrid(t, store);
    store.clearPages(0, PageStore::NormalPages - 1);
}

void PageTabs::Reset_PageScreen(PageStore &store)
{
    for (int t = 0; t < TabCount(); ++t)
        grid(t).clear();
    // This runs before setCurrentTab(0), so it resets the grid that is current at call time.
    currentGrid().setCurrentAddress(0);
    store.clearPages(0, PageStore::NormalPages - 1);
    setCurrentTab(0);
}

} // namespace tavrel
