#include "core/datahandling/pagedatafile.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/runhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <array>

namespace tavrel {

namespace {
constexpr int SaveProgressMaximum = 4096;
constexpr int LoadProgressMaximum = 16;
constexpr int FileNotFound = -9;

QString withReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}
} // namespace

void showPageFileProblem(AppContext &context, const Error &problem)
{
    if (problem.is(ErrorKind::FileMissing)) {
        ShowLinkError(context.messages(), context.selection.Language, FileNotFound);
    } else if (problem.is(ErrorKind::FileTooLarge)) {
        showPageFileUnusable(context, problem.text);
    } else {
        // A folder or an unreadable file: "The file does not exist." would send the
        // technician looking for a file that is there, so the reason itself is shown.
        context.messages().message(problem.text, programTitle(), MsgIcon::Exclamation);
    }
}

Result<PageFileFormat::Content> readPageFile(AppContext &context, const QString &path)
{
    const Result<QStringList> lines = readTextLines(path, kPageFileLimit);
    if (!lines) {
        showPageFileProblem(context, lines.error());
        return lines.error();
    }
    Result<PageFileFormat::Content> parsed = PageFileFormat::parse(*lines);
    if (!parsed)
        showPageFileUnusable(context, parsed.error().text);
    return parsed;
}

void showPageFileNotSaved(AppContext &context, const QString &reason)
{
    context.messages().message(withReason(MsgConfirm(context.selection.Language, 3), reason),
                               programTitle(), MsgIcon::Critical);
}

void showPageFileUnusable(AppContext &context, const QString &reason)
{
    context.messages().message(withReason(MsgConfirm(context.selection.Language, 4), reason),
                               programTitle(), MsgIcon::Critical);
}

void Reset_PageScreen(PageTabs &tabs, PageStore &store, PageFileState &state)
{
    tabs.Reset_PageScreen(store);
    state.DataFileTitle.clear();
}

Result<void> Save_PageFile(AppContext &context, PageStore &store, const PageFileState &state,
                           RunHost &view)
{
    view.setProgressMaximum(SaveProgressMaximum);
    const QStringList lines = PageFileFormat::format(
        state.DataFileTitle, store, PageStore::Pages, [&view](int written) {
            if (written <= SaveProgressMaximum)
                view.setProgressValue(written);
        });
    const Result<void> written = writeTextLines(state.DataFilePath, lines);
    if (!written)
        showPageFileNotSaved(context, written.error().text);
    return written;
}

Result<void> Load_PageFile(AppContext &context, PageStore &store, PageTabs &tabs,
                           PageFileState &state, RunHost &view)
{
    const int language = context.selection.Language;
    const Result<PageFileFormat::Content> read = readPageFile(context, state.DataFilePath);
    if (!read)
        return read.error();
    const PageFileFormat::Content &content = *read;

    const int lastData = content.lastPageWithData();
    const int lastTabPage = tabs.TabCount() > 0 ? tabs.tabPageNumber(tabs.TabCount() - 1) : -1;
    if (lastData >= 0 && lastData > lastTabPage) {
        Reset_PageScreen(tabs, store, state);
        store.clear();
        context.messages().message(MsgConfirm(language, 4), programTitle(), MsgIcon::Critical);
        return Error{QStringLiteral("The file holds data for page %1, after the last page tab "
                                    "of this model.")
                         .arg(lastData, 0, 16)
                         .toUpper()};
    }

    view.setProgressMaximum(LoadProgressMaximum);
    view.setProgressValue(0);
    for (int t = 0; t < tabs.TabCount(); ++t)
        tabs.grid(t).clear();
    store.clear();
    state.DataFileTitle = content.title;
    for (std::size_t page = 0; page < content.blocks.size(); ++page) {
        PageFileFormat::storeBlock(content.blocks[page], int(page), store);
        if (page < LoadProgressMaximum)
            view.setProgressValue(int(page) + 1);
    }
    for (int t = 0; t < tabs.TabCount(); ++t) {
        const int page = tabs.tabPageNumber(t);
        PageGrid &grid = tabs.grid(t);
        std::array<StoreCell, 256> cells{};
        for (int address = 0; address < 256; ++address)
            cells[std::size_t(address)] = store.WorkData.cell(0, address, page);
        grid.setCells(cells);
        grid.setCurrentAddress(0);
        view.letEventsThrough();
    }
    tabs.setCurrentTab(0);
    return {};
}

} // namespace tavrel
