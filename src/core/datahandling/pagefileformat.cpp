#include "core/datahandling/pagefileformat.h"

#include "core/transfer/pagestore.h"

namespace tavrel {

PageFileFormat::Parsed PageFileFormat::parse(const QStringList &lines)
{
    Parsed result;
    Content content;
    if (!lines.isEmpty())
        content.title = lines.first();
    Block block;
    int address = 255;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (line == QLatin1String("@")) {
            if (content.blocks.size() == 256) {
                result.error = where + QStringLiteral("more than 256 page blocks");
                return result;
            }
            content.blocks.push_back(block);
            block = Block();
            address = 255;
            continue;
        }
        if (address < 0) {
            result.error = where + QStringLiteral("more than 256 address lines in the block "
                                                  "of page %1")
                                       .arg(content.blocks.size(), 0, 16).toUpper();
            return result;
        }
        AddressLine &entry = block.lines[std::size_t(address)];
        entry.present = line.startsWith(QLatin1Char('1'));
        if (entry.present) {
            const auto value = StoreCell::fromText(line.mid(1));
            if (!value || value->isEmpty()) {
                result.error = where + QStringLiteral("\"%1\" is not an address line").arg(line);
                return result;
            }
            entry.value = *value;
        }
        block.hasLines = true;
        --address;
    }
    if (block.hasLines && content.blocks.size() < 256)
        content.blocks.push_back(block);
    result.content = std::move(content);
    return result;
}

QStringList PageFileFormat::format(const QString &title, PageStore &store, int pageCount,
                                   const std::function<void(int)> &progress)
{
    QStringList lines;
    lines.reserve(1 + pageCount);
    lines << title;
    int written = 0;
    for (int page = 0; page < pageCount; ++page) {
        if (store.WorkData.pageHasText(0, page)) {
            for (int address = 255; address >= 0; --address) {
                const StoreCell cell = store.WorkData.cell(0, address, page);
                if (cell.isEmpty()) {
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
        written = 256 * (page + 1);
        if (progress)
            progress(written);
    }
    return lines;
}

} // namespace tavrel
