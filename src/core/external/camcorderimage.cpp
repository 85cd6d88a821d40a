#include "core/external/camcorderimage.h"

#include "core/app/textfile.h"

#include <QDir>

namespace tavrel {

namespace {

const QString kEndOfPage = QStringLiteral("@");

std::optional<std::int16_t> parseAddressLine(const QString &line)
{
    if (line == QLatin1String("0"))
        return CamcorderImage::NoData;
    if (!line.startsWith(QLatin1Char('1')))
        return std::nullopt;
    const QString value = line.mid(1);
    if (value.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0)
        return CamcorderImage::NoData;
    if (value.isEmpty() || value.size() > 2)
        return std::nullopt;
    bool ok = false;
    const int byte = value.toInt(&ok, 16);
    if (!ok || value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return static_cast<std::int16_t>(byte);
}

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
    auto fail = [error](qsizetype lineIndex, const QString &why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(why);
        return std::nullopt;
    };
    if (lines.isEmpty()) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return std::nullopt;
    }

    // Blank lines are only allowed after the last block: inside a block they would shift
    // every following byte to the wrong address.
    qsizetype last = lines.size();
    while (last > 1 && lines.at(last - 1).trimmed().isEmpty())
        --last;

    CamcorderImage image;
    image.m_title = lines.first();
    int page = 0;
    int linesInPage = 0;
    for (qsizetype i = 1; i < last; ++i) {
        const QString line = lines.at(i).trimmed();
        if (line == kEndOfPage) {
            ++page;
            linesInPage = 0;
            continue;
        }
        if (page >= PageCount)
            return fail(i, QStringLiteral("data after the last page (FF)"));
        if (linesInPage >= AddressCount)
            return fail(i, QStringLiteral("more than 256 addresses in page %1")
                               .arg(hex2(page)));
        const std::optional<std::int16_t> value = parseAddressLine(line);
        if (!value)
            return fail(i, QStringLiteral("\"%1\" is not an address line").arg(line));
        image.set(page, AddressCount - 1 - linesInPage, *value);
        ++linesInPage;
    }
    return image;
}

std::optional<CamcorderImage> CamcorderImage::read(const QString &path, QString *error)
{
    const std::optional<QStringList> text = readTextLines(path);
    if (!text) {
        if (error)
            *error = QStringLiteral("%1 cannot be read").arg(QDir::toNativeSeparators(path));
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
    return writeTextLines(path, lines());
}

} // namespace tavrel
