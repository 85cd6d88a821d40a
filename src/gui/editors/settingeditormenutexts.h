#pragma once

namespace tavrel {

/// The texts of the model setting editor's menu in the text table: Japanese ids from
/// SettingEditorTexts, English ones 4000 above (text(language, SettingEditorTexts, offset)).
inline constexpr int SettingEditorTexts = 1400;

/// Offsets of the texts from SettingEditorTexts.
enum SettingEditorText {
    TxtFileMenu = 1,     ///< "File"
    TxtOpen = 2,         ///< "Open", also the open dialog's title
    TxtSave = 3,         ///< "Save"
    TxtSaveAs = 4,       ///< "Save As..."
    TxtDataClear = 5,    ///< "Data Clear"
    TxtToMenu = 6,       ///< "To menu"
};

} // namespace tavrel
