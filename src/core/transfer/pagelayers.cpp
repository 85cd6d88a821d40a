/*
 * Stores three layers of 256 pages by 256 addresses in one vector of 196608 cells, layer first,
 * then page, then address. Every access goes through a range check, so reads outside the image
 * return an empty cell and writes outside it do nothing.
 */
#include "core/transfer/pagelayers.h"

#include <algorithm>

namespace tavrel {

PageLayers::PageLayers() : m_cells(std::size_t(Layers) * Pages * Addresses) {}

bool PageLayers::inRange(int layer, int address, int page)
{
    return layer >= 0 && layer < Layers && address >= 0 && address < Addresses && page >= 0
           && page < Pages;
}

std::size_t PageLayers::indexOf(int layer, int address, int page)
{
    // Layer 1, address 5, page 2 gives (1 * 256 + 2) * 256 + 5 = 66053.
    return (std::size_t(layer) * Pages + std::size_t(page)) * Addresses + std::size_t(address);
}

StoreCell PageLayers::cell(int layer, int address, int page) const
{
    if (!inRange(layer, address, page))
        return {};
    return m_cells[indexOf(layer, address, page)];
}

void PageLayers::set(int layer, int address, int page, StoreCell value)
{
    if (inRange(layer, address, page))
        m_cells[indexOf(layer, address, page)] = value;
}

void PageLayers::clearPages(int first, int last)
{
    for (int layer = 0; layer < Layers; ++layer) {
        // The range is clamped to 0..255, so clearPages(-3, 300) empties every page, and first >
        // last empties none.
        for (int page = std::max(first, 0); page <= std::min(last, Pages - 1); ++page) {
            for (int address = 0; address < Addresses; ++address)
                m_cells[indexOf(layer, address, page)] = StoreCell();
        }
    }
}

bool PageLayers::pageHasText(int layer, int page) const
{
    for (int address = 0; address < Addresses; ++address) {
        // cell() checks the range, so a layer or page outside the image gives false.
        if (!cell(layer, address, page).isEmpty())
            return true;
    }
    return false;
}

} // namespace tavrel
