#pragma once

#include "core/transfer/pagetabs.h"
#include "core/transfer/storecell.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace tavrel {

class PageStore;

/// Layer 0 of the page store (WorkData, ReadData, the present flags) and the cells and
/// yellow marks of the 16 grids at one moment: what an edit of the data screen can change.
class ScreenCells {
public:
    static ScreenCells capture(const PageStore &store, const PageTabs &tabs);

private:
    friend class EditStep;
    static constexpr std::size_t Cells = 256 * 256;

    std::vector<StoreCell> m_work;
    std::vector<StoreCell> m_read;
    std::bitset<Cells> m_present;
    std::array<std::array<StoreCell, 256>, PageTabs::MaxTabs> m_shown{};
    std::array<std::bitset<256>, PageTabs::MaxTabs> m_marked{};
};

/// One undoable step of the data screen (a byte entered, a Restore, a Load) as data: the
/// cells it changed with what they held before and after, so that it can be taken back and
/// done again without the screen. The store's texts, the present flags, the grid cells and
/// their marks all follow.
class EditStep {
public:
    /// The changes between two captures taken around one action.
    static EditStep between(const QString &text, const ScreenCells &before,
                            const ScreenCells &after);

    QString text() const { return m_text; }
    /// True when the action changed nothing (no step to keep).
    bool isEmpty() const { return m_store.empty() && m_grid.empty(); }
    /// How many cells of the store and of the grids the step changed.
    std::size_t storeChanges() const { return m_store.size(); }

    void undo(PageStore &store, PageTabs &tabs) const { apply(store, tabs, false); }
    void redo(PageStore &store, PageTabs &tabs) const { apply(store, tabs, true); }

    /// The tab and address of the first grid cell the step changed, to show it.
    std::optional<std::pair<int, int>> firstGridCell() const;

private:
    struct StoreChange {
        int page = 0;
        int address = 0;
        StoreCell work[2];
        StoreCell read[2];
        bool present[2] = {false, false};
    };
    struct GridChange {
        int tab = 0;
        int address = 0;
        StoreCell shown[2];
        bool marked[2] = {false, false};
    };

    void apply(PageStore &store, PageTabs &tabs, bool after) const;

    QString m_text;
    std::vector<StoreChange> m_store;
    std::vector<GridChange> m_grid;
};

} // namespace tavrel
