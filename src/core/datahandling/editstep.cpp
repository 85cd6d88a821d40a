/*
 * Records undoable edits as differences. ScreenCells::capture takes a snapshot of layer 0 of
 * WorkData and ReadData, the present flags, and every grid's cells and marks. between compares two
 * such snapshots taken around one action and keeps only the entries that differ, with both values.
 * apply writes one side back: undo writes the before values and redo the after values, into the
 * same store and tabs the captures came from.
 */
#include "core/datahandling/editstep.h"

#include "core/transfer/pagestore.h"

namespace tavrel {

namespace {
// Pages and addresses each run 0..255, so the flat index of a cell is page * 256 + address.
constexpr int Side = 256;
} // namespace

ScreenCells ScreenCells::capture(const PageStore &store, const PageTabs &tabs)
{
    ScreenCells cells;
    cells.m_work.resize(Cells);
    cells.m_read.resize(Cells);
    for (int page = 0; page < Side; ++page) {
        for (int address = 0; address < Side; ++address) {
            // Example: page 0x17, address 0x05 gives 23*256+5 = 5893; between recovers 23 and 5
            // with / and %.
            const std::size_t i = std::size_t(page) * Side + std::size_t(address);
            cells.m_work[i] = store.WorkData.cell(0, address, page);
            cells.m_read[i] = store.ReadData.cell(0, address, page);
            cells.m_present[i] = store.isPresent(address, page);
        }
    }
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        const PageGrid &grid = tabs.grid(t);
        for (int address = 0; address < Side; ++address) {
            cells.m_shown[std::size_t(t)][std::size_t(address)] = grid.cell(address);
            cells.m_marked[std::size_t(t)][std::size_t(address)] = grid.isMarked(address);
        }
    }
    return cells;
}

EditStep EditStep::between(const QString &text, const ScreenCells &before,
                           const ScreenCells &after)
{
    EditStep step;
    step.m_text = text;
    for (std::size_t i = 0; i < ScreenCells::Cells; ++i) {
        // A store entry is recorded only when its work text, read text or present flag changed, so
        // unchanged addresses add nothing to the step.
        if (before.m_work[i] == after.m_work[i] && before.m_read[i] == after.m_read[i]
            && before.m_present[i] == after.m_present[i]) {
            continue;
        }
        StoreChange c;
        c.page = int(i / Side);
        c.address = int(i % Side);
        c.work[0] = before.m_work[i];
        c.work[1] = after.m_work[i];
        c.read[0] = before.m_read[i];
        c.read[1] = after.m_read[i];
        c.present[0] = before.m_present[i];
        c.present[1] = after.m_present[i];
        step.m_store.push_back(c);
    }
    // Grid cells are compared on their own, apart from the store, because a shown cell can differ
    // from WorkData (for example, an emptied data box).
    for (std::size_t t = 0; t < std::size_t(PageTabs::MaxTabs); ++t) {
        for (std::size_t a = 0; a < std::size_t(Side); ++a) {
            const StoreCell shownBefore = before.m_shown[t][a];
            const StoreCell shownAfter = after.m_shown[t][a];
            const bool markedBefore = before.m_marked[t][a];
            const bool markedAfter = after.m_marked[t][a];
            if (shownBefore == shownAfter && markedBefore == markedAfter)
                continue;
            GridChange c;
            c.tab = int(t);
            c.address = int(a);
            c.shown[0] = shownBefore;
            c.shown[1] = shownAfter;
            c.marked[0] = markedBefore;
            c.marked[1] = markedAfter;
            step.m_grid.push_back(c);
        }
    }
    return step;
}

void EditStep::apply(PageStore &store, PageTabs &tabs, bool after) const
{
    // Index 0 of each pair holds the value before the action and index 1 the value after.
    const std::size_t side = after ? 1 : 0;
    for (const StoreChange &c : m_store) {
        store.WorkData.set(0, c.address, c.page, c.work[side]);
        store.ReadData.set(0, c.address, c.page, c.read[side]);
        store.setPresent(c.address, c.page, c.present[side]);
    }
    // Each grid takes its cells in one go: a Load taken back changes thousands of them.
    std::array<bool, PageTabs::MaxTabs> touched{};
    std::array<std::array<StoreCell, 256>, PageTabs::MaxTabs> cells{};
    for (const GridChange &c : m_grid) {
        const auto t = std::size_t(c.tab);
        // A grid starts from the cells it shows now, so addresses the step did not change keep
        // their current values when setCells replaces them all.
        if (!touched[t]) {
            touched[t] = true;
            for (int a = 0; a < Side; ++a)
                cells[t][std::size_t(a)] = tabs.grid(c.tab).cell(a);
        }
        cells[t][std::size_t(c.address)] = c.shown[side];
    }
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        if (touched[std::size_t(t)])
            tabs.grid(t).setCells(cells[std::size_t(t)]);
    }
    for (const GridChange &c : m_grid)
        tabs.grid(c.tab).setMarked(c.address, c.marked[side]);
}

std::optional<std::pair<int, int>> EditStep::firstGridCell() const
{
    // A step that changed only the store has no grid cell to show.
    if (m_grid.empty())
        return std::nullopt;
    // Because between loops by tab and then by address, this is the lowest changed address on the
    // lowest changed tab.
    return std::make_pair(m_grid.front().tab, m_grid.front().address);
}

} // namespace tavrel
