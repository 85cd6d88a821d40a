#pragma once

#include "core/app/result.h"
#include "core/transfer/storecell.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <functional>
#include <vector>

namespace tavrel {

class PageStore;

/// The page data file layout (".dat", ".pri", ".evr"): line 1 the title, then one block per
/// page from page 0 up: "@" alone for a page without data, or 256 address lines for the
/// addresses FF down to 00 followed by "@". An address line is "0" (no data) or "1" and
/// the byte text (two hex digits or "xx"). The data screen writes 256 blocks, the EVR data
/// maker 16; readers take any number from 1 to 256. Reading is PageBlocks' (strict: see
/// there), shared with the simulated camcorder's image.
class PageFileFormat {
public:
    /// One address line of a block.
    struct AddressLine {
        bool present = false; ///< the line began with "1"
        StoreCell value;      ///< its byte text; empty for a "0" line
    };
    /// One page block; lines are indexed by address. A block that is "@" alone has no lines.
    struct Block {
        bool hasLines = false;
        std::array<AddressLine, 256> lines{};
    };
    struct Content {
        QString title;
        std::vector<Block> blocks; ///< block i holds page i

        /// The highest page for which the file holds address lines; -1 when none.
        int lastPageWithData() const;
    };
    /// Reads the lines of a file. Refused, with the line named in the error: anything but the
    /// layout (PageBlocks::parse).
    static Result<Content> parse(const QStringList &lines);

    /// Puts the address lines of block into layer 0 of WorkData and ReadData of page, with
    /// the present flags, as a load does; a block without lines changes nothing.
    static void storeBlock(const Block &block, int page, PageStore &store);

    /// A set of pages by number (0..255).
    using PageSet = std::bitset<256>;

    /// The lines of layer 0 of WorkData for the pages 0..pageCount-1. An address written as
    /// "0" is not present afterwards, as a later load would read it. progress, when given,
    /// is called with the number of address lines written so far.
    static QStringList format(const QString &title, PageStore &store, int pageCount,
                              const std::function<void(int)> &progress = {});
    /// As above, but a page outside pages gets "@" alone whatever it holds (the EVR data
    /// maker writes its hidden page tabs so).
    static QStringList format(const QString &title, PageStore &store, int pageCount,
                              const PageSet &pages,
                              const std::function<void(int)> &progress = {});
};

} // namespace tavrel
