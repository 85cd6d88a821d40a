#pragma once

#include "core/app/result.h"
#include "core/datahandling/pagefileformat.h"

#include <QString>

namespace tavrel {

class PageStore;
class PageTabs;
class RunHost;
struct PageFileState;

/// Save and load return why they failed; the front end tells the technician.

/// Writes the page store to state.DataFilePath: the title line, then a block for each of the
/// 256 pages. The file is replaced only when written completely; a failed save returns the
/// reason and leaves the old file as it was.
Result<void> Save_PageFile(PageStore &store, const PageFileState &state, RunHost &view);

/// Reads state.DataFilePath into the page store and the grids; its first line becomes
/// state.DataFileTitle. The store is emptied first, so pages of an earlier camcorder never
/// stay behind to be saved again. Each grid shows only its own page; bytes of a page
/// without a tab are kept in the store. A file that cannot be read or is not exactly a page
/// data file changes nothing and fails as readPageFile() does. A data block for a page after
/// the last tab refuses the file with ErrorKind::Failed: the screen and the store are reset.
/// The screen enables its transfer buttons again afterwards.
Result<void> Load_PageFile(PageStore &store, PageTabs &tabs, PageFileState &state,
                           RunHost &view);

/// The content of the page data file path. A file that cannot be read fails with its file
/// kind (missing, a folder, unreadable, too large); one that is not exactly a page data file
/// (PageFileFormat) is Refused, the bad line named.
Result<PageFileFormat::Content> readPageFile(const QString &path);

/// Reset_PageScreen of the tabs and store, and the loaded file's title emptied.
void Reset_PageScreen(PageTabs &tabs, PageStore &store, PageFileState &state);

} // namespace tavrel
