#pragma once

#include "core/datahandling/pagefileformat.h"
#include "core/editors/evrgrid.h"

#include <QObject>
#include <QString>

#include <array>

namespace tavrel {

class PageStore;

/// The page tabs of the EVR data maker, without widgets: 16 tabs, tab i showing page i with
/// its own grid. The page buttons show and hide tabs, but the last shown tab stays. The
/// current page is always the current tab's page, whatever made that tab current (a click,
/// a page button, a load), so typed bytes land where the technician sees them.
class EvrTabs : public QObject {
    Q_OBJECT
public:
    static constexpr int Tabs = 16;

    /// What a page button did.
    enum class PageButton { Shown, Hidden, KeptLast };

    explicit EvrTabs(QObject *parent = nullptr);

    /// "Page 0" .. "Page F".
    static QString caption(int tab);

    bool isShown(int tab) const;
    /// The number of tabs shown (TabCount).
    int TabCount() const;
    /// The pages whose tabs are shown: what a save writes.
    PageFileFormat::PageSet shownPages() const;

    int CurrentTab() const { return m_current; }
    /// The page typed bytes go to: the current tab's.
    int currentPage() const { return m_current; }
    /// Makes a shown tab current; false (nothing changes) for a hidden tab or no tab.
    bool setCurrentTab(int tab);

    /// Page button of tab: a hidden tab is shown and made current; a shown tab is hidden
    /// unless it is the last one shown. A current tab that is hidden hands over to the next
    /// shown tab (or the one before it).
    PageButton pageButton(int tab);
    /// Shows a hidden tab without making it current (a load that brings data for its page).
    void showTab(int tab);

    EvrGrid &grid(int tab);
    const EvrGrid &grid(int tab) const;
    EvrGrid &currentGrid() { return grid(m_current); }

    /// Every grid shows layer 0 of WorkData of its page, without marks and pending digits,
    /// and its cell (1,1) becomes current.
    void fillFrom(const PageStore &store);

signals:
    void currentTabChanged(int tab);
    void tabShownChanged(int tab, bool shown);

private:
    std::array<bool, Tabs> m_shown{};
    std::array<EvrGrid *, Tabs> m_grids{};
    int m_current = 0;
};

} // namespace tavrel
