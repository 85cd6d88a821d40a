#pragma once

#include "core/app/result.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tavrel {

/// The page blocks of a page data file (".dat", ".pri", ".evr") and of a camcorder image,
/// read strictly: a damaged file must never reach a camcorder with its bytes shifted.
///
///     line 1     the title (any text)
///     per page   "@" alone (no data), or 256 address lines for FF down to 00, then "@"
///     address    "0" (nothing stored), "1" and two hex digits (either case), or "1xx"
///                (either case: the camcorder holds no data there)
///
/// Pages run from 0 up, at most 256 blocks, at least one. After the last "@" only empty
/// lines may follow (an editor may leave one); anything else refuses the file.
class PageBlocks {
public:
    static constexpr int MaxBlocks = 256;
    static constexpr int AddressCount = 256;
    /// What an address line holds besides a byte 0..255.
    static constexpr std::int16_t Absent = -1; ///< "0"
    static constexpr std::int16_t NoData = -2; ///< "1xx"

    /// One page; a block that is "@" alone has no lines.
    struct Block {
        bool hasLines = false;
        std::array<std::int16_t, AddressCount> values{}; ///< by address
    };

    QString title;
    std::vector<Block> blocks; ///< block i holds page i

    /// Reads the lines of a file. When they are not this layout the error names the line and
    /// quotes a short piece of it.
    static Result<PageBlocks> parse(const QStringList &lines);
};

} // namespace tavrel
