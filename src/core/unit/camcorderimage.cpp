#include "core/unit/camcorderimage.h"

#include "core/app/pageblocks.h"
#include "core/app/textfile.h"

#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>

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

std::optional<CamcorderImage> CamcorderImage::parse(const QStringList &lines, QString *error)
{
    // The same strict reading as a page data file: an image damaged by hand or by a crash
    // is refused, never taken with its bytes shifted.
    const Result<PageBlocks> blocks = PageBlocks::parse(lines);
    if (!blocks) {
        if (error)
            *error = blocks.error().text;
        return std::nullopt;
    }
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

std::optional<CamcorderImage> CamcorderImage::fromBytes(const QByteArray &bytes,
                                                        QString *error)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);

    // CR LF, LF or CR ends a line; a final line end gives no empty last line.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return parse(lines, error);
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
    if (!image && error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return image;
}

QString CamcorderImage::write(const QString &path) const
{
    return writeBytes(path, bytes());
}

QString CamcorderImage::writeBytes(const QString &path, const QByteArray &bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The old file is replaced only once the new one is completely on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 cannot be written: %2").arg(shown, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1 cannot be written: %2").arg(shown, why);
    }
    if (!file.commit())
        return QStringLiteral("%1 cannot be written: %2").arg(shown, file.errorString());
    return {};
}

} // namespace tavrel
