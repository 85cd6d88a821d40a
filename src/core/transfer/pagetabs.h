#pragma once

#include "core/transfer/pagegrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace tavrel {

class PageStore;

/// The page tabs of the data screen and their grids, without widgets: up to 16 tabs, tab i
/// showing the i-th page of the model setting file's page lists (not page i), each with its
/// own PageGrid. The screen shows this state; transfers and file loads change it.
class PageTabs : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxTabs = 16;

    explicit PageTabs(QObject *parent = nullptr);

    /// Gives the first pageTexts.size() tabs (at most 16) the captions "Pg:" + page text
    /// (TabPageText: "0".."F", "17"); the others are hidden. TabCount follows.
    void setTabPages(const QStringList &pageTexts);

    int TabCount() const { return int(m_pages.size()); }
    int CurrentTab() const { return m_current; }
    /// Makes a tab current (also a hidden one, as the loaders do); emits currentTabChanged.
    void setCurrentTab(int tab);

    /// "Pg:" and the page text of a shown tab; empty for a hidden tab.
    QString caption(int tab) const;
    /// The TabPageText of a shown tab; empty for a hidden tab.
    QString tabPage(int tab) const;
    /// The page number of a shown tab (sub pages as 0x17); -1 for a hidden tab.
    int tabPageNumber(int tab) const;
    /// The first shown tab whose page is page; -1 when no tab shows it.
    int tabOfPage(int page) const;

    PageGrid &grid(int tab);
    const PageGrid &grid(int tab) const;
    PageGrid &currentGrid() { return grid(m_current); }

    /// The TabPageText of the current tab: its caption after the ":".
    QString Get_TabPage() const;
    /// The current cell of the current grid as two hex digits (row - 1, column - 1).
    QString Get_CellAddress() const;
    /// Makes (row, col), both 1..16, the current cell of the current grid.
    void Select_Cell(int col, int row);
    /// Makes current the tab showing pageText; false (current tab kept) when none does.
    bool Select_PageTab(const QString &pageText);

    /// Clears one grid and the present flags of the page it shows.
    void Clear_PageGrid(int tab, PageStore &store);
    /// Clears all 16 grids and empties pages 0..F of the store.
    void Clear_AllPages(PageStore &store);
    /// Clears the shown grids, selects cell (1,1) of the current grid, empties pages 0..F of
    /// the store and makes tab 0 current. (The caller also empties the loaded file's title.)
    void Reset_PageScreen(PageStore &store);

signals:
    void currentTabChanged(int tab);
    /// The tab captions or their number changed.
    void tabsChanged();

private:
    QStringList m_pages;
    int m_current = 0;
    std::array<PageGrid *, MaxTabs> m_grids{};
};

} // namespace tavrel
