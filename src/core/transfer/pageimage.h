#pragma once

#include "core/transfer/storecell.h"

#include <QList>
#include <QString>

#include <vector>

namespace tavrel {

class PageStore;

/// One cell that holds one thing on one side and another on the other: the grids against a
/// file, a file against the camcorder, or a byte sent against the byte read back. An empty
/// side is nothing (an address without a line, or a byte that could not be read).
struct CellDifference {
    int page = 0;    ///< 0..FF, sub pages under their own number (0x17)
    int address = 0; ///< 0..FF
    StoreCell thisSide;
    StoreCell thatSide;

    bool operator==(const CellDifference &) const = default;
};

/// The bytes of all 256 pages of 256 addresses, as a page data file or the grids hold them:
/// the one shape both sides of a comparison are brought into.
class PageImage {
public:
    static constexpr int Pages = 256;
    static constexpr int Addresses = 256;

    PageImage();
    /// Layer 0 of WorkData: what the grids show and a save would write.
    static PageImage ofWorkData(const PageStore &store);

    /// An empty cell for indexes outside the image.
    StoreCell cell(int page, int address) const;
    /// Indexes outside the image are ignored.
    void set(int page, int address, StoreCell value);

    /// The cells of pages (all 256 pages when empty) that differ, by page, then address.
    static std::vector<CellDifference> differences(const PageImage &thisSide,
                                                   const PageImage &thatSide,
                                                   const QList<int> &pages = {});

private:
    std::vector<StoreCell> m_cells;
};

/// A side of a difference as printed: the byte, "xx" for no data, "-" for nothing.
QString differenceSideText(StoreCell cell);
/// One difference as tavrelctl prints it: page (as on its tab), address, this side, that
/// side, separated by one space: "17 F0 xx 5A".
QString differenceLine(const CellDifference &difference);

} // namespace tavrel
