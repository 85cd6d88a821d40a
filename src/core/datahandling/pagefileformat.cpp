/*
 * Converts between page data file lines and the page store. parse turns the raw values from
 * PageBlocks into blocks of AddressLines. storeBlock copies one block into both WorkData and
 * ReadData. format writes WorkData back out in the same layout: each page's addresses from FF down
 * to 00, with "@" after every page.
 */
#include "core/datahandling/pagefileformat.h"

#include "core/app/pageblocks.h"
#include "core/transfer/pagestore.h"

namespace tavrel {

Result<PageFileFormat::Content> PageFileFormat::parse(const QStringList &lines)
{
    const Result<PageBlocks> blocks = PageBlocks::parse(lines);
    if (!blocks)
        return blocks.error();
    Content content;
    content.title = blocks->title;
    content.blocks.resize(blocks->blocks.size());
    for (std::size_t page = 0; page < blocks->blocks.size(); ++page) {
        const PageBlocks::Block &from = blocks->blocks[page];
        Block &to = content.blocks[page];
        to.hasLines = from.hasLines;
        // An Absent value gives an empty cell on a line that is not present, NoData gives the
        // no-data cell, and any other value gives that byte.
        for (std::size_t address = 0; from.hasLines && address < 256; ++address) {
            const std::int16_t value = from.values[address];
            AddressLine &line = to.lines[address];
            line.present = value != PageBlocks::Absent;
            line.value = value == PageBlocks::Absent  ? StoreCell()
                         : value == PageBlocks::NoData ? StoreCell::noData()
                                                       : StoreCell::byte(value);
        }
    }
    return content;
}

int PageFileFormat::Content::lastPageWithData() const
{
    // Scanning from the last block down means the first block with lines found is the highest
    // page.
    for (int page = int(blocks.size()) - 1; page >= 0; --page) {
        if (blocks[std::size_t(page)].hasLines)
            return page;
    }
    return -1;
}

void PageFileFormat::storeBlock(const Block &block, int page, PageStore &store)
{
    for (int address = 0; block.hasLines && address < 256; ++address) {
        const AddressLine &line = block.lines[std::size_t(address)];
        store.setPresent(address, page, line.present);
        store.WorkData.set(0, address, page, line.value);
        // ReadData gets the same value, so a restore after a load brings back the file's byte.
        store.ReadData.set(0, address, page, line.value);
    }
}

QStringList PageFileFormat::format(const QString &title, PageStore &store, int pageCount,
                                   const std::function<void(int)> &progress)
{
    // A PageSet with every bit set leaves the choice to whether each page has text.
    return format(title, store, pageCount, PageSet().set(), progress);
}

QStringList PageFileFormat::format(const QString &title, PageStore &store, int pageCount,
                                   const PageSet &pages,
                                   const std::function<void(int)> &progress)
{
    QStringList lines;
    // The list holds one title line, at least one "@" per page, and 256 more lines for each page
    // written with data.
    lines.reserve(1 + pageCount);
    lines << title;
    int written = 0;
    for (int page = 0; page < pageCount; ++page) {
        // An unselected page, or one without text in WorkData, is written as "@" alone.
        if (pages.test(std::size_t(page)) && store.WorkData.pageHasText(0, page)) {
            for (int address = 255; address >= 0; --address) {
                const StoreCell cell = store.WorkData.cell(0, address, page);
                if (cell.isEmpty()) {
                    // An empty cell is written as "0" and loses its present flag, matching what a
                    // later load of this line would set.
                    store.setPresent(address, page, false);
                    lines << QStringLiteral("0");
                } else {
                    lines << QLatin1Char('1') + cell.text();
                }
                if (progress)
                    progress(++written);
            }
        }
        lines << QStringLiteral("@");
        // written is set to the page boundary, so progress still advances by 256 for a page
        // written as "@" alone; after page 2 it is 768.
        written = 256 * (page + 1);
        if (progress)
            progress(written);
    }
    return lines;
}

} // namespace tavrel
