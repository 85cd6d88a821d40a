/*
 * Moves the page store to and from page data files. readPageFile reads the lines under a size
 * limit and parses them. Save_PageFile formats WorkData and writes it out. Load_PageFile first
 * checks that the file's pages fit the tabs, then empties and refills the store and every grid.
 * Progress is reported to the RunHost throughout.
 */
#include "core/datahandling/pagedatafile.h"

#include "core/app/runhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <array>

namespace tavrel {

namespace {
// 4096 is 16 pages of 256 lines. Values above it are skipped, so a 256-page save fills the bar by
// the end of page 15.
constexpr int SaveProgressMaximum = 4096;
// One progress step per block, for the first 16 blocks only.
constexpr int LoadProgressMaximum = 16;
} // namespace

Result<PageFileFormat::Content> readPageFile(const QString &path)
{
    const Result<QStringList> lines = readTextLines(path, kPageFileLimit);
    if (!lines)
        return lines.error();
    return PageFileFormat::parse(*lines);
}

void Reset_PageScreen(PageTabs &tabs, PageStore &store, PageFileState &state)
{
    tabs.Reset_PageScreen(store);
    state.DataFileTitle.clear();
}

Result<void> Save_PageFile(PageStore &store, const PageFileState &state, RunHost &view)
{
    view.setProgressMaximum(SaveProgressMaximum);
    // format may clear the present flags of empty cells, which is why the store is passed as
    // non-const.
    const QStringList lines = PageFileFormat::format(
        state.DataFileTitle, store, PageStore::Pages, [&view](int written) {
            if (written <= SaveProgressMaximum)
                view.setProgressValue(written);
        });
    return writeTextLines(state.DataFilePath, lines);
}

Result<void> Load_PageFile(PageStore &store, PageTabs &tabs, PageFileState &state,
                           RunHost &view)
{
    const Result<PageFileFormat::Content> read = readPageFile(state.DataFilePath);
    if (!read)
        return read.error();
    const PageFileFormat::Content &content = *read;

    const int lastData = content.lastPageWithData();
    // With no tabs, lastTabPage is -1, so any file holding data is refused.
    const int lastTabPage = tabs.TabCount() > 0 ? tabs.tabPageNumber(tabs.TabCount() - 1) : -1;
    // Example: the last tab is page 0x17 and the file has data in block 0x20; 32 > 23, so the
    // screen is reset. The message names page 20, and toUpper upper-cases the whole text.
    if (lastData >= 0 && lastData > lastTabPage) {
        Reset_PageScreen(tabs, store, state);
        store.clear();
        // Not a damaged file but one of another model: Failed, not Refused.
        return Error{QStringLiteral("The file holds data for page %1, after the last page tab "
                                    "of this model.")
                         .arg(lastData, 0, 16)
                         .toUpper(),
                     ErrorKind::Failed};
    }

    view.setProgressMaximum(LoadProgressMaximum);
    view.setProgressValue(0);
    // The grids and the store are emptied only after the file has parsed and passed the page
    // check.
    for (int t = 0; t < tabs.TabCount(); ++t)
        tabs.grid(t).clear();
    store.clear();
    state.DataFileTitle = content.title;
    // Every block goes into the store, including pages that have no tab.
    for (std::size_t page = 0; page < content.blocks.size(); ++page) {
        PageFileFormat::storeBlock(content.blocks[page], int(page), store);
        if (page < LoadProgressMaximum)
            view.setProgressValue(int(page) + 1);
    }
    for (int t = 0; t < tabs.TabCount(); ++t) {
        const int page = tabs.tabPageNumber(t);
        PageGrid &grid = tabs.grid(t);
        // Each grid gets its page's 256 cells in a single setCells call, starting at address 0.
        std::array<StoreCell, 256> cells{};
        for (int address = 0; address < 256; ++address)
            cells[std::size_t(address)] = store.WorkData.cell(0, address, page);
        grid.setCells(cells);
        grid.setCurrentAddress(0);
        // The host may handle events once after each tab is filled.
        view.letEventsThrough();
    }
    tabs.setCurrentTab(0);
    return {};
}

} // namespace tavrel
