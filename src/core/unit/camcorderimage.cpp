#include "core/unit/camcorderimage.h"

#include "core/app/pageblocks.h"
#include "core/app/textfile.h"

#include <QDir>

namespace tavrel {

namespace {

const QString kEndOfPage = QStringLiteral("@");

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
    out.reserve(PageCount * (AddressCount + 1) + 1);
    out.append(m_title);
    for (int page = 0; page < PageCount; ++page) {
        if (pageHasData(page)) {
            for (int address = AddressCount - 1; address >= 0; --address) {
                const std::int16_t value = at(page, address);
                out.append(value == NoData ? QStringLiteral("1xx")
                                           : QLatin1Char('1') + hex2(value));
            }
        }
        out.append(kEndOfPage);
    }
    return out;
}

Result<CamcorderImage> CamcorderImage::parse(const QStringList &lines)
{
    // The same strict reading as a page data file: an image damaged by hand or by a crash
    // is refused, never taken with its bytes shifted.
    const Result<PageBlocks> blocks = PageBlocks::parse(lines);
    if (!blocks)
        return blocks.error();
    CamcorderImage image;
    image.m_title = blocks->title;
    for (std::size_t page = 0; page < blocks->blocks.size(); ++page) {
        const PageBlocks::Block &block = blocks->blocks[page];
        for (int address = 0; block.hasLines && address < AddressCount; ++address) {
            const std::int16_t value = block.values[std::size_t(address)];
            // "0" and "1xx" both leave the address without data.
            image.set(int(page), address, value >= 0 ? value : NoData);
        }
    }
    return image;
}

QByteArray CamcorderImage::bytes() const
{
    // Built directly: the simulated camcorder writes its image after every write it takes.
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out = m_title.toUtf8();
    out.reserve(out.size() + 2 + PageCount * 3 + 32 * AddressCount * 5); // a camcorder's pages
    out.append("\r\n");
    for (int page = 0; page < PageCount; ++page) {
        if (pageHasData(page)) {
            for (int address = AddressCount - 1; address >= 0; --address) {
                const std::int16_t value = at(page, address);
                if (value == NoData) {
                    out.append("1xx\r\n");
                } else {
                    const char line[] = {'1', digits[(value >> 4) & 0x0F], digits[value & 0x0F],
                                         '\r', '\n'};
                    out.append(line, sizeof line);
                }
            }
        }
        out.append("@\r\n");
    }
    return out;
}

Result<CamcorderImage> CamcorderImage::fromBytes(const QByteArray &bytes)
{
    // Decoded as read() decodes the file: the simulated camcorder and the file readers
    // must see the same image.
    return parse(splitTextLines(decodeText(bytes)));
}

Result<CamcorderImage> CamcorderImage::read(const QString &path)
{
    const Result<QStringList> text = readTextLines(path, kPageFileLimit);
    if (!text)
        return text.error();
    Result<CamcorderImage> image = parse(*text);
    if (!image)
        return Error{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                  image.error().text)};
    return image;
}

Result<void> CamcorderImage::write(const QString &path) const
{
    return writeBytes(path, bytes());
}

Result<void> CamcorderImage::writeBytes(const QString &path, const QByteArray &bytes)
{
    return writeFileBytes(path, bytes);
}

} // namespace tavrel
