// Feeds any bytes, as a file on disk, to the text file reader: whatever the bytes, it decodes
// without a crash, valid UTF-8 comes out as itself, the lines join back to the text, a
// message's excerpt of any line is short and printable, and the lines written and read again
// are the same lines.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), checked byte by
/// byte without the decoder under test.
bool isUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const std::uint8_t b = p[i];
        int more = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1;
            code = b & 0x1F;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2;
            code = b & 0x0F;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3;
            code = b & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

/// The text with every line end (CR LF, LF, CR) made one LF and a final line end dropped:
/// what the lines joined with LF must give.
QString withLfLineEnds(const QString &text)
{
    QString joined = text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (joined.endsWith(QLatin1Char('\n')))
        joined.chop(1);
    return joined;
}

/// A character a message may show without breaking its line or the box.
bool showable(QChar c)
{
    return c.isPrint() && c.category() != QChar::Separator_Line
           && c.category() != QChar::Separator_Paragraph;
}

void requireShortExcerpt(const QString &line, qsizetype maxChars)
{
    const QString excerpt = lineExcerpt(line, maxChars);
    require(excerpt.size() <= maxChars + 3, "an excerpt is longer than asked");
    for (const QChar c : excerpt)
        require(showable(c), "an excerpt holds a character that cannot be shown");
    if (line.size() <= maxChars) {
        bool plain = true;
        for (const QChar c : line)
            plain = plain && showable(c);
        require(!plain || excerpt == line, "a short printable line is not quoted as it is");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzz::writeScratch(QStringLiteral("text.txt"), data, size);

    const auto read = readTextFile(path);
    require(bool(read), "a small readable file is not read");
    const QString text = *read;
    if (isUtf8(bytes))
        require(text == QString::fromUtf8(bytes), "valid UTF-8 is not read as itself");
    require(!bytes.isEmpty() || text.isEmpty(), "an empty file reads as text");

    // The bytes read as bytes, and refused one byte beyond the limit.
    const auto raw = readFileBytes(path, qint64(size));
    require(bool(raw) && *raw == bytes, "the bytes are not read as they are");
    if (size > 0) {
        const auto cut = readFileBytes(path, qint64(size) - 1);
        require(!bool(cut), "a file larger than the limit is read");
        require(cut.error().text.contains(QStringLiteral("larger")),
                "a file refused by its size does not say so");
        require(!bool(readTextFile(path, qint64(size) - 1)),
                "a text file larger than the limit is read");
    }

    const QStringList lines = splitTextLines(text);
    const auto fileLines = readTextLines(path);
    require(bool(fileLines) && *fileLines == lines,
            "the file's lines are not the text's lines");
    require(lines.join(QLatin1Char('\n')) == withLfLineEnds(text),
            "the lines do not join back to the text");
    for (const QString &line : lines) {
        require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                "a line holds a line end");
    }

    const qsizetype maxChars = size > 0 ? data[0] % 64 : 40;
    requireShortExcerpt(text, 40);
    requireShortExcerpt(text, maxChars);
    for (const QString &line : lines)
        requireShortExcerpt(line, 40);

    // Written (UTF-8, CR LF) and read again: the same lines, and the same bytes once more.
    const QString copy = fuzz::scratchPath(QStringLiteral("copy.txt"));
    require(writeTextLines(copy, lines).ok(), "the lines cannot be written");
    const auto again = readTextLines(copy);
    require(bool(again) && *again == lines, "the written lines read back otherwise");
    const QByteArray written = fuzz::readScratch(copy);
    require(writeTextLines(copy, *again).ok(),
            "the lines cannot be written again");
    require(fuzz::readScratch(copy) == written, "writing again gives other bytes");
    return 0;
}
