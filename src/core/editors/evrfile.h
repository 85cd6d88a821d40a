#pragma once

#include "core/app/messageservice.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

class EvrTabs;
class PageStore;
class RunHost;
struct PageFileState;

/// The files of the EVR data maker: preset files ".pri" it writes (16 page blocks, pages
/// 0..F, a hidden tab's page as "@"), and ".pri" or ".dat" files it reads, block n into page
/// n. Failures are returned for the front end to tell; nothing is changed by a failure.
class EvrFile {
public:
    static constexpr int SaveProgressMaximum = 4096;
    static constexpr int LoadProgressMaximum = 16;

    /// The save dialog: preset files, starting in the model folder modelRoot.
    static FileRequest saveRequest(const QString &modelRoot);
    /// The load dialog: preset files first, then page data files, in the model folder
    /// modelRoot.
    static FileRequest loadRequest(const QString &modelRoot);

    /// The file a save dialog's answer names: ".pri" appended unless the name ends in
    /// ".pri" (any case).
    static QString priFilePath(const QString &chosen);

    /// Writes the pages 0..F of the store to priFilePath(chosen); the first line is the
    /// file's name. The old file is replaced only by a complete new one; a failure returns
    /// the reason.
    static Result<void> save(PageStore &store, const EvrTabs &tabs, const QString &chosen,
                             RunHost &view);

    /// Reads path: its first line becomes DataFileTitle, pages 0..F of the store (all three
    /// layers) are emptied and take the file's blocks, every grid shows its page again, a
    /// hidden tab whose page gets data is shown, and the first shown tab becomes current.
    /// A file that cannot be read or is not a page data file fails as readPageFile() does,
    /// one that holds data for a page after F is Refused with its reason; neither changes
    /// anything.
    static Result<void> load(PageStore &store, EvrTabs &tabs, PageFileState &state,
                             const QString &path, RunHost &view);
};

} // namespace tavrel
