#pragma once

#include "core/app/result.h"
#include "core/datahandling/pagefileformat.h"

#include <QString>

namespace tavrel {

class AppContext;
class PageStore;
class PageTabs;
class RunHost;
struct PageFileState;

/// Save and load fail with the reason, which is also shown to the technician.

/// Writes the page store to state.DataFilePath: the title line, then a block for each of the
/// 256 pages. The file is replaced only when written completely; a failed save shows "The file
/// cannot be preserved." with the reason and leaves the old file as it was.
Result<void> Save_PageFile(AppContext &context, PageStore &store, const PageFileState &state,
                           RunHost &view);

/// Reads state.DataFilePath into the page store and the grids; its first line becomes
/// state.DataFileTitle. The store is emptied first, so pages of an earlier camcorder never
/// stay behind to be saved again. Each grid shows only its own page; bytes of a page
/// without a tab are kept in the store. A data block for a page after the last tab refuses
/// the file: the screen and the store are reset and "The file cannot be used." is shown.
/// A file that cannot be read or is not exactly a page data file (PageFileFormat) changes
/// nothing: "The file cannot be used." names the bad line, or showPageFileProblem() says
/// why the file cannot be read.
/// The screen enables its transfer buttons again afterwards.
Result<void> Load_PageFile(AppContext &context, PageStore &store, PageTabs &tabs,
                           PageFileState &state, RunHost &view);

/// Shows why a page data file cannot be read: "The file does not exist." only when it is
/// not there; a folder or a file without read permission gets a line saying so, a file far
/// too large "The file cannot be used." and the reason.
void showPageFileProblem(AppContext &context, const Error &problem);

/// The content of the page data file path; when it cannot be read or is not exactly a page
/// data file (PageFileFormat), the technician is told why (showPageFileProblem, or "The file
/// cannot be used." naming the bad line) and the reason is returned.
Result<PageFileFormat::Content> readPageFile(AppContext &context, const QString &path);

/// "The file cannot be preserved." and the reason a page data file was not written.
void showPageFileNotSaved(AppContext &context, const QString &reason);
/// "The file cannot be used." and the reason a page data file was refused.
void showPageFileUnusable(AppContext &context, const QString &reason);

/// Reset_PageScreen of the tabs and store, and the loaded file's title emptied.
void Reset_PageScreen(PageTabs &tabs, PageStore &store, PageFileState &state);

} // namespace tavrel
