#pragma once

#include "core/transfer/storecell.h"

#include <QString>

#include <vector>

namespace tavrel {

/// Three layers of 256 pages by 256 addresses of cells: the shape of WorkData and ReadData.
/// Layer 0 is the byte shown and edited on the data screen; layers 1 and 2 belong to the EVR
/// data maker. A sub page is kept under its own number (sub page 17 at page 0x17).
class PageLayers {
public:
    static constexpr int Layers = 3;
    static constexpr int Addresses = 256;
    static constexpr int Pages = 256;

    PageLayers();

    /// The cell; an empty cell for indexes outside the image.
    StoreCell cell(int layer, int address, int page) const;
    /// The cell's text: "", "xx" or two upper-case hex digits.
    QString text(int layer, int address, int page) const
    {
        return cell(layer, address, page).text();
    }
    /// Sets a cell; indexes outside the image are ignored.
    void set(int layer, int address, int page, StoreCell value);
    /// Empties every layer of the pages first..last.
    void clearPages(int first, int last);
    /// True when any address of page holds a text (a byte or "xx") in layer.
    bool pageHasText(int layer, int page) const;

private:
    static bool inRange(int layer, int address, int page);
    static std::size_t indexOf(int layer, int address, int page);

    std::vector<StoreCell> m_cells;
};

} // namespace tavrel
