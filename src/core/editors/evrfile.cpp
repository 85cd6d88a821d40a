/*
 * Builds the file dialogs' requests and moves pages 0..F between the store and preset or page data
 * files through PageFileFormat, reporting progress on the RunHost. save formats the shown pages
 * and writes the lines. load checks the file's last page with data before clearing anything, so a
 * refused file leaves the store and tabs as they were.
 */
#include "core/editors/evrfile.h"

#include "core/app/runhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/editors/evrtabs.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"

#include <QFileInfo>

namespace tavrel {

namespace {
const QString PriSuffix = QStringLiteral(".pri");
} // namespace

FileRequest EvrFile::saveRequest(const QString &modelRoot)
{
    FileRequest request;
    request.title = QStringLiteral("Save File");
    request.folder = modelRoot;
    request.filter = QStringLiteral("PriSet(*.pri)");
    return request;
}

FileRequest EvrFile::loadRequest(const QString &modelRoot)
{
    FileRequest request;
    request.title = QStringLiteral("Load File");
    request.folder = modelRoot;
    request.filter = QStringLiteral("PriSet(*.pri);;CamData(*.dat)");
    return request;
}

QString EvrFile::priFilePath(const QString &chosen)
{
    // "setup" becomes "setup.pri"; "SETUP.PRI" is kept as it is.
    if (chosen.endsWith(PriSuffix, Qt::CaseInsensitive))
        return chosen;
    return chosen + PriSuffix;
}

Result<void> EvrFile::save(PageStore &store, const EvrTabs &tabs, const QString &chosen,
                           RunHost &view)
{
    const QString path = priFilePath(chosen);
    view.setProgressMaximum(SaveProgressMaximum);
    // The bar starts at 0 and is moved by the format callback as cells are written.
    view.setProgressValue(0);
    const QStringList lines =
        PageFileFormat::format(QFileInfo(path).fileName(), store, EvrTabs::Tabs,
                               tabs.shownPages(), [&view](int written) {
                                   view.setProgressValue(written);
                               });
    return writeTextLines(path, lines);
}

Result<void> EvrFile::load(PageStore &store, EvrTabs &tabs, PageFileState &state,
                           const QString &path, RunHost &view)
{
    const Result<PageFileFormat::Content> read = readPageFile(path);
    if (!read)
        return read.error();
    const PageFileFormat::Content &content = *read;
    const int lastData = content.lastPageWithData();
    // Checked before the store is cleared: data on page 0x10 or later refuses the whole file.
    if (lastData >= EvrTabs::Tabs) {
        return Error{QStringLiteral("The file holds data for page %1; preset data is made for "
                                    "the pages 0 to F only.")
                         .arg(HexText::page(lastData)),
                     ErrorKind::Refused};
    }

    view.setProgressMaximum(LoadProgressMaximum);
    view.setProgressValue(0);
    // The file replaces the pages it is about, so nothing of an earlier file stays to be
    // saved again unseen.
    store.clearPages(0, EvrTabs::Tabs - 1);
    state.DataFileTitle = content.title;
    for (int page = 0; page < EvrTabs::Tabs; ++page) {
        // A file with fewer than 16 blocks leaves the later pages cleared; their tabs keep their
        // shown state.
        if (std::size_t(page) < content.blocks.size()) {
            const PageFileFormat::Block &block = content.blocks[std::size_t(page)];
            PageFileFormat::storeBlock(block, page, store);
            // Only a block with lines shows its tab; a tab already shown is never hidden here.
            if (block.hasLines)
                tabs.showTab(page);
        }
        view.setProgressValue(page + 1);
    }
    // Grids are filled once, after all blocks are stored.
    tabs.fillFrom(store);
    for (int tab = 0; tab < EvrTabs::Tabs; ++tab) {
        // setCurrentTab succeeds only for a shown tab, so the first shown one becomes current.
        if (tabs.setCurrentTab(tab))
            break;
    }
    view.letEventsThrough();
    return {};
}

} // namespace tavrel
