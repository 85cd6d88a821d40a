/*
 * Reads the lines of a page data file into a title and page blocks, refusing anything that does
 * not follow the layout. parse walks the lines once, filling one block and counting its address
 * lines. Each "@" stores that block and starts the next, and addressValue turns each address line
 * into a byte, Absent or NoData. Every refusal goes through fail, which names the 1-based line.
 */
#include "core/app/pageblocks.h"

#include "core/app/mdlclass.h"
#include "core/app/textfile.h"

#include <optional>

namespace tavrel {

namespace {

const QString kEndOfBlock = QStringLiteral("@");

// "0" gives Absent, and "1xx" in either case gives NoData. "1" with two hex digits gives the byte:
// "1A7" is 10 * 16 + 7 = 167. Any other length, first character or digit gives no value, and the
// caller refuses the line.
std::optional<std::int16_t> addressValue(QStringView line)
{
    if (line == u"0")
        return PageBlocks::Absent;
    if (line.size() != 3 || line.front() != u'1')
        return std::nullopt;
    const QStringView value = line.sliced(1);
    if (value.compare(u"xx", Qt::CaseInsensitive) == 0)
        return PageBlocks::NoData;
    const int high = hexDigitValue(value.at(0));
    const int low = hexDigitValue(value.at(1));
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::int16_t>(high * 16 + low);
}

QString pageText(int page)
{
    // Two upper-case hex digits, zero-padded: page 15 gives "0F".
    return QStringLiteral("%1").arg(page, 2, 16, QLatin1Char('0')).toUpper();
}

QString quoted(const QString &line)
{
    return QLatin1Char('"') + lineExcerpt(line) + QLatin1Char('"');
}

} // namespace

Result<PageBlocks> PageBlocks::parse(const QStringList &lines)
{
    const auto fail = [](qsizetype index, const QString &why) {
        return Error{QStringLiteral("line %1: %2").arg(index + 1).arg(why), ErrorKind::Refused};
    };
    if (lines.isEmpty())
        return Error{QStringLiteral("the file is empty"), ErrorKind::Refused};
    qsizetype end = lines.size();
    // Trailing empty lines are dropped before the loop, so they are never seen as an empty line
    // inside a block. The loop stops at 1, so the title line stays even when it is empty.
    while (end > 1 && lines.at(end - 1).isEmpty())
        --end;

    PageBlocks result;
    // Byte order marks are no part of the title: reading takes the first off the file, and
    // one left in the title would be taken off when the file is written and read again.
    const QString &first = lines.first();
    qsizetype marks = 0;
    while (marks < first.size() && first.at(marks) == QChar(0xFEFF))
        ++marks;
    result.title = first.mid(marks);
    Block block;
    int count = 0; // address lines of the block being read
    for (qsizetype i = 1; i < end; ++i) {
        const QString &line = lines.at(i);
        const int page = int(result.blocks.size());
        // Once 256 blocks are stored, any further kept line is refused.
        if (page == MaxBlocks)
            return fail(i, quoted(line) + QStringLiteral(" after the block of the last page "
                                                         "(FF)"));
        // A "@" with no address lines before it stores an empty block: hasLines stays false and
        // every value stays 0.
        if (line == kEndOfBlock) {
            // A block cut short would move every later byte to the wrong address.
            if (count != 0 && count != AddressCount) {
                return fail(i, QStringLiteral("the block of page %1 ends after %2 of 256 "
                                              "address lines")
                                   .arg(pageText(page))
                                   .arg(count));
            }
            result.blocks.push_back(block);
            block = Block();
            count = 0;
            continue;
        }
        if (count == AddressCount) {
            return fail(i, quoted(line) + QStringLiteral(" where the block of page %1 ends: it "
                                                         "has 256 address lines, then \"@\"")
                                              .arg(pageText(page)));
        }
        if (line.isEmpty())
            return fail(i, QStringLiteral("an empty line inside the page blocks"));
        const std::optional<std::int16_t> value = addressValue(line);
        if (!value) {
            return fail(i, quoted(line) + QStringLiteral(" is not an address line (\"0\", \"1\" "
                                                         "and two hex digits, or \"1xx\")"));
        }
        // Address lines run from FF down to 00. The first line (count 0) fills values[255] and the
        // 256th fills values[0].
        block.values[std::size_t(AddressCount - 1 - count)] = *value;
        block.hasLines = true;
        ++count;
    }
    if (count > 0) {
        // end is one past the last kept line, so the error names the line just after it.
        return fail(end, QStringLiteral("the file ends inside the block of page %1, after %2 "
                                        "of 256 address lines")
                             .arg(pageText(int(result.blocks.size())))
                             .arg(count));
    }
    if (result.blocks.empty())
        return fail(end, QStringLiteral("the file ends before the first page block"));
    return result;
}

} // namespace tavrel
