/*
 * Turns a camcorder's page memory into text lines and reads it back. Every byte starts as NoData.
 * lines() writes the title, then for each page either one line per address or nothing, and always
 * an "@" line to end the page. parse() takes its page blocks from PageBlocks::parse. read() and
 * write() wrap these two with the text file helpers.
 */
#include "core/external/camcorderimage.h"

#include "core/app/pageblocks.h"
#include "core/app/textfile.h"

#include <QDir>

namespace tavrel {

namespace {

const QString kEndOfPage = QStringLiteral("@");

// Two upper-case hex digits with a leading zero: 10 becomes "0A" and 255 becomes "FF".
QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CamcorderImage::CamcorderImage()
    : m_bytes(static_cast<std::size_t>(PageCount) * AddressCount, NoData)
{
}

bool CamcorderImage::pageHasData(int page) const
{
    for (int address = 0; address < AddressCount; ++address) {
        if (at(page, address) != NoData)
            return true;
    }
    return false;
}

QStringList CamcorderImage::lines() const
{
    QStringList out;
    // Room for the most lines lines() can produce: one per address plus the "@" line for each
    // page, and one title line.
    out.reserve(PageCount * (AddressCount + 1) + 1);
    out.append(m_title);
    for (int page = 0; page < PageCount; ++page) {
        // A page whose bytes are all NoData is written as a lone "@" line, so an empty image costs
        // one line per page.
        if (pageHasData(page)) {
            // Addresses are written from the highest down to 0, not in index order.
            for (int address = AddressCount - 1; address >= 0; --address) {
                const std::int16_t value = at(page, address);
                // Each line is "1" followed by two hex digits, or "1xx" for a byte without data.
                out.append(value == NoData ? QStringLiteral("1xx")
                                           : QLatin1Char('1') + hex2(value));
            }
        }
        out.append(kEndOfPage);
    }
    return out;
}

std::optional<CamcorderImage> CamcorderImage::parse(const QStringList &lines, QString *error)
{
    // The same strict reading as a page data file: an image damaged by hand or by a crash
    // is refused, never taken with its bytes shifted.
    const std::optional<PageBlocks> blocks = PageBlocks::parse(lines, error);
    if (!blocks)
        return std::nullopt;
    // A fresh image is all NoData, so pages and addresses that the blocks do not fill stay without
    // data.
    CamcorderImage image;
    image.m_title = blocks->title;
    for (std::size_t page = 0; page < blocks->blocks.size(); ++page) {
        const PageBlocks::Block &block = blocks->blocks[page];
        // A block without lines leaves its whole page as NoData.
        for (int address = 0; block.hasLines && address < AddressCount; ++address) {
            const std::int16_t value = block.values[std::size_t(address)];
            // "0" and "1xx" both leave the address without data.
            image.set(int(page), address, value >= 0 ? value : NoData);
        }
    }
    return image;
}

std::optional<CamcorderImage> CamcorderImage::read(const QString &path, QString *error)
{
    TextFileError unread;
    const std::optional<QStringList> text = readTextLines(path, kPageFileLimit, &unread);
    if (!text) {
        if (error)
            *error = unread.reason;
        return std::nullopt;
    }
    QString why;
    std::optional<CamcorderImage> image = parse(*text, &why);
    // Only a parse failure gets the file's native path in front of its reason; a read failure
    // passes the reader's reason unchanged.
    if (!image && error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return image;
}

QString CamcorderImage::write(const QString &path) const
{
    return writeTextLines(path, lines());
}

} // namespace tavrel
