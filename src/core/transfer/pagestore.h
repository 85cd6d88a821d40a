#pragma once

#include "core/transfer/pagelayers.h"

#include <bitset>

namespace tavrel {

/// The program's image of the camcorder pages, shared by the data screen, the page data
/// files and the EVR data maker. WorkData holds what is shown and edited, ReadData what was
/// last read from the camcorder or loaded from a file (Restore copies it back), and the
/// present flag says a cell holds data.
class PageStore {
public:
    static constexpr int Pages = PageLayers::Pages;
    static constexpr int Addresses = PageLayers::Addresses;
    /// The normal pages 0..F; the grid clears of the data screen empty only these.
    static constexpr int NormalPages = 16;

    PageLayers WorkData;
    PageLayers ReadData;

    bool isPresent(int address, int page) const;
    void setPresent(int address, int page, bool present);

    /// Puts a byte as read from the camcorder into layer 0 of both stores: a byte is
    /// present, no data is stored as "xx" and is not present.
    void storeRead(int address, int page, StoreCell cell);
    /// Empties layers 0..2 of both stores and the present flags of pages first..last.
    void clearPages(int first, int last);
    /// Empties the whole image.
    void clear() { clearPages(0, Pages - 1); }

private:
    std::bitset<std::size_t(Pages) * Addresses> m_present;
};

} // namespace tavrel
