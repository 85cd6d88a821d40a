#pragma once

namespace tavrel {

/// The texts of the data screen in the text table: Japanese ids from DataScreenTexts,
/// English ones 4000 above (text(language, DataScreenTexts, offset)).
inline constexpr int DataScreenTexts = 1000;

/// Offsets of the texts from DataScreenTexts.
enum DataScreenText {
    TxtModel = 30,       ///< "Model"
    TxtOneByte = 58,     ///< "1data", the scope of one byte
    TxtOnePage = 59,     ///< "1page", the scope of one page
};

} // namespace tavrel
