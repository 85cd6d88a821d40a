#pragma once

namespace tavrel {

/// The texts of the model selection in the text table: Japanese ids from SelectionTexts,
/// English ones 4000 above (text(language, SelectionTexts, offset)).
inline constexpr int SelectionTexts = 1060;

/// Offsets of the texts from SelectionTexts.
enum SelectionText {
    TxtSelectModel = 2,   ///< "*** Select the model. *** ", the menus' line without a selection
    TxtDestination = 9,   ///< "Destination"
    TxtSystem = 11,       ///< "NTSC/PAL"
};

} // namespace tavrel
