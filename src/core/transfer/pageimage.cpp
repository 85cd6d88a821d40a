/*
 * Holds every cell of 256 pages of 256 addresses in one page-major vector and lists where two
 * images differ. ofWorkData copies layer 0 of a PageStore's WorkData into an image, differences
 * walks both images in the same order, and differenceLine prints each result.
 */
#include "core/transfer/pageimage.h"

#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"

#include <algorithm>

namespace tavrel {

namespace {
bool inRange(int page, int address)
{
    return page >= 0 && page < PageImage::Pages && address >= 0
           && address < PageImage::Addresses;
}

std::size_t indexOf(int page, int address)
{
    // Page-major: the 256 addresses of a page are contiguous, so page 2, address 5 is 517.
    return std::size_t(page) * PageImage::Addresses + std::size_t(address);
}
} // namespace

PageImage::PageImage() : m_cells(std::size_t(Pages) * Addresses) {}

PageImage PageImage::ofWorkData(const PageStore &store)
{
    PageImage image;
    for (int page = 0; page < Pages; ++page) {
        for (int address = 0; address < Addresses; ++address)
            image.m_cells[indexOf(page, address)] = store.WorkData.cell(0, address, page);
    }
    return image;
}

StoreCell PageImage::cell(int page, int address) const
{
    return inRange(page, address) ? m_cells[indexOf(page, address)] : StoreCell();
}

void PageImage::set(int page, int address, StoreCell value)
{
    if (inRange(page, address))
        m_cells[indexOf(page, address)] = value;
}

std::vector<CellDifference> PageImage::differences(const PageImage &thisSide,
                                                   const PageImage &thatSide,
                                                   const QList<int> &pages)
{
    std::vector<CellDifference> found;
    const auto comparePage = [&](int page) {
        // A page number outside 0..255 is skipped without error.
        if (page < 0 || page >= Pages)
            return;
        const std::size_t first = indexOf(page, 0);
        for (int address = 0; address < Addresses; ++address) {
            const StoreCell a = thisSide.m_cells[first + std::size_t(address)];
            const StoreCell b = thatSide.m_cells[first + std::size_t(address)];
            // Differences are added in address order, which gives the promised order within a
            // page.
            if (a != b)
                found.push_back({page, address, a, b});
        }
    };
    if (pages.isEmpty()) {
        for (int page = 0; page < Pages; ++page)
            comparePage(page);
    } else {
        // Sorting and removing duplicates reports each page once and in page order: {0x17, 3,
        // 0x17} compares 3 and then 0x17.
        QList<int> sorted = pages;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int page : sorted)
            comparePage(page);
    }
    return found;
}

QString differenceSideText(StoreCell cell)
{
    // An empty cell prints as "-", while a no-data cell keeps its own "xx" text.
    return cell.isEmpty() ? QStringLiteral("-") : cell.text();
}

QString differenceLine(const CellDifference &difference)
{
    // The page has no padding but the address always has two digits: page 5, address 0x0A gives "5
    // 0A ...".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(HexText::page(difference.page), HexText::byte(difference.address),
             differenceSideText(difference.thisSide), differenceSideText(difference.thatSide));
}

} // namespace tavrel
