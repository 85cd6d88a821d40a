/*
 * Pairs the WorkData and ReadData layers with a bitset that records which page and address cells
 * hold a byte read from the camcorder. storeRead and clearPages keep the three in step.
 */
#include "core/transfer/pagestore.h"

#include <algorithm>

namespace tavrel {

namespace {
bool inRange(int address, int page)
{
    return address >= 0 && address < PageStore::Addresses && page >= 0 && page < PageStore::Pages;
}
std::size_t bitOf(int address, int page)
{
    // The bit order is page-major, like the layer storage: page 1, address 0 is bit 256.
    return std::size_t(page) * PageStore::Addresses + std::size_t(address);
}
} // namespace

bool PageStore::isPresent(int address, int page) const
{
    return inRange(address, page) && m_present.test(bitOf(address, page));
}

void PageStore::setPresent(int address, int page, bool present)
{
    if (inRange(address, page))
        m_present.set(bitOf(address, page), present);
}

void PageStore::storeRead(int address, int page, StoreCell cell)
{
    WorkData.set(0, address, page, cell);
    ReadData.set(0, address, page, cell);
    // Only a byte counts as present; storing "xx" or an empty cell clears the bit.
    setPresent(address, page, cell.isByte());
}

void PageStore::clearPages(int first, int last)
{
    WorkData.clearPages(first, last);
    ReadData.clearPages(first, last);
    // Uses the same 0..255 clamping as PageLayers::clearPages, so the bits stay in step with the
    // cleared cells.
    for (int page = std::max(first, 0); page <= std::min(last, Pages - 1); ++page) {
        for (int address = 0; address < Addresses; ++address)
            m_present.reset(bitOf(address, page));
    }
}

} // namespace tavrel
