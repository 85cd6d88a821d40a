#pragma once

namespace tavrel {

/// The texts of safe writes, comparison and undo in the text table: Japanese ids from
/// SafeWriteTexts, English ones 4000 above (text(language, SafeWriteTexts, offset)).
inline constexpr int SafeWriteTexts = 4800;

/// Offsets of the texts from SafeWriteTexts.
enum SafeWriteText {
    TxtCompareItem = 0,       ///< "Compare…"
    TxtEditMenu = 1,          ///< "Edit"
    TxtUndo = 2,              ///< "Undo"
    TxtRedo = 3,              ///< "Redo"
    TxtDifferences = 4,       ///< the dock's title
    TxtPage = 5,
    TxtAddress = 6,
    TxtGrids = 7,
    TxtCamcorder = 8,
    TxtCompareQuestion = 9,   ///< what to compare the grids with
    TxtFileButton = 10,       ///< "File…"
    TxtCancel = 11,
    TxtNoDifferences = 12,
    TxtDifferenceCount = 13,  ///< "%1 differences"
    TxtBackupNotRead = 14,
    TxtWriteWithoutBackup = 15,
    TxtCompareNotRead = 16,
    TxtCompareTitle = 17,     ///< title of the comparison's messages
    TxtBackups = 18,          ///< the load dialog's switch to the backups
    TxtBackupSavedIn = 19,    ///< followed by the backup's path on a line of its own
    TxtBackupStopped = 20,    ///< a stop during the backup: nothing was written
};

} // namespace tavrel
