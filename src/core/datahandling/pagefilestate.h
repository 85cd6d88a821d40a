#pragma once

#include <QString>

namespace tavrel {

/// The page data file the data screen last loaded or saved, shared with its dialogs and the
/// EVR data maker.
struct PageFileState {
    /// The name typed into a dialog, or the first line of the file loaded; written as the
    /// first line of a saved file.
    QString DataFileTitle;
    /// Full path of the file to load, save or delete.
    QString DataFilePath;
};

} // namespace tavrel
