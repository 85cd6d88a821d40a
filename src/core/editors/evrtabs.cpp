/*
 * Keeps which of the 16 page tabs are shown, which one is current, and one grid per tab, and
 * reports changes through the two signals. pageButton shows or hides a tab and moves the current
 * tab off a tab it hides, while showTab only shows one. Grid lookups clamp the tab, so they always
 * reach one of the 16 grids. fillFrom reloads every grid, page by page, from layer 0 of the
 * store's WorkData.
 */
#include "core/editors/evrtabs.h"

#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"

#include <algorithm>

namespace tavrel {

namespace {
bool validTab(int tab)
{
    return tab >= 0 && tab < EvrTabs::Tabs;
}
} // namespace

EvrTabs::EvrTabs(QObject *parent) : QObject(parent)
{
    // Every tab starts shown, so TabCount is 16 and tab 0 is current.
    m_shown.fill(true);
    for (EvrGrid *&g : m_grids)
        g = new EvrGrid(this);
}

QString EvrTabs::caption(int tab)
{
    return QStringLiteral("Page ") + HexText::page(tab);
}

bool EvrTabs::isShown(int tab) const
{
    return validTab(tab) && m_shown[std::size_t(tab)];
}

int EvrTabs::TabCount() const
{
    return int(std::count(m_shown.begin(), m_shown.end(), true));
}

PageFileFormat::PageSet EvrTabs::shownPages() const
{
    PageFileFormat::PageSet pages;
    for (int t = 0; t < Tabs; ++t)
        pages.set(std::size_t(t), isShown(t));
    return pages;
}

bool EvrTabs::setCurrentTab(int tab)
{
    if (!isShown(tab))
        return false;
    // A tab that is already current still returns true, but no signal is sent.
    if (tab != m_current) {
        m_current = tab;
        emit currentTabChanged(tab);
    }
    return true;
}

EvrTabs::PageButton EvrTabs::pageButton(int tab)
{
    if (!validTab(tab))
        return PageButton::KeptLast;
    if (!isShown(tab)) {
        showTab(tab);
        setCurrentTab(tab);
        return PageButton::Shown;
    }
    // The last shown tab is never hidden, so another shown tab is always there to take over below.
    if (TabCount() <= 1)
        return PageButton::KeptLast;
    m_shown[std::size_t(tab)] = false;
    if (tab == m_current) {
        int next = -1;
        // Searches upward first, then downward. With tabs 3, 5 and 7 shown, hiding current tab 5
        // makes 7 current; hiding current tab 7 then finds nothing above it and takes 5.
        for (int t = tab + 1; t < Tabs && next < 0; ++t)
            next = isShown(t) ? t : -1;
        for (int t = tab - 1; t >= 0 && next < 0; --t)
            next = isShown(t) ? t : -1;
        m_current = next;
        emit tabShownChanged(tab, false);
        emit currentTabChanged(next);
    } else {
        emit tabShownChanged(tab, false);
    }
    return PageButton::Hidden;
}

void EvrTabs::showTab(int tab)
{
    if (!validTab(tab) || isShown(tab))
        return;
    m_shown[std::size_t(tab)] = true;
    emit tabShownChanged(tab, true);
}

EvrGrid &EvrTabs::grid(int tab)
{
    // An out-of-range tab is clamped: -1 gives grid 0 and 20 gives grid 15.
    return *m_grids[std::size_t(std::clamp(tab, 0, Tabs - 1))];
}

const EvrGrid &EvrTabs::grid(int tab) const
{
    return *m_grids[std::size_t(std::clamp(tab, 0, Tabs - 1))];
}

void EvrTabs::fillFrom(const PageStore &store)
{
    for (int page = 0; page < Tabs; ++page) {
        EvrGrid &g = grid(page);
        // The pending digit is dropped before the cells are replaced, so a half-typed byte from
        // the old data cannot land in the new data.
        g.clearPendingDigit();
        g.clear();
        std::array<StoreCell, 256> cells{};
        for (int address = 0; address < PageStore::Addresses; ++address)
            cells[std::size_t(address)] = store.WorkData.cell(0, address, page);
        g.setCells(cells);
        g.setCurrentAddress(0);
    }
}

} // namespace tavrel
