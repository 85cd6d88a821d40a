// Feeds arbitrary text and bytes to the hexadecimal helpers: what they read agrees with a
// plain reference, every byte and word written as text reads back as itself, and anything
// that is not hex is refused (or, for the lenient legacy readers, read the documented way).

#include "core/adjust/stepfieldtext.h"
#include "core/app/mdlclass.h"
#include "core/editors/evreditor.h"
#include "core/transfer/hextext.h"
#include "core/transfer/storecell.h"
#include "fuzzcheck.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using tavrel::HexText;
using tavrel::StoreCell;
using tavrel::fuzz::require;

// The reference value of one digit is its index in the digit string after upper-casing, so 'a' and
// 'A' both give 10; anything not listed gives -1.
int referenceDigit(QChar c)
{
    const int at = static_cast<int>(QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper()));
    // Characters at 128 and above are refused even if upper-casing maps them onto a listed digit,
    // so only ASCII digits count.
    return c.unicode() < 128 ? at : -1;
}

/// The value of text as hex digits in 64 bits (wrapping past 16 digits), nullopt when a
/// character is not a digit or text is empty.
std::optional<quint64> referenceValue(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = referenceDigit(c);
        if (digit < 0)
            return std::nullopt;
        // No overflow check is made: seventeen digits "10000000000000000" are 16^16, which wraps
        // to 0.
        value = value * 16u + static_cast<quint64>(digit);
    }
    return value;
}

void checkParse(QStringView text, int maxDigits)
{
    const std::optional<int> got = HexText::parse(text, maxDigits);
    const std::optional<quint64> want = referenceValue(text);
    // A parse must succeed only for all-digit text within both maxDigits and 16 digits whose value
    // fits an int. For example, "80000000" with maxDigits 8 is 2147483648, one above the int
    // maximum, so it must be refused. A maxDigits of 0 refuses everything.
    const bool fits = want && text.size() <= maxDigits && text.size() <= 16
                      && *want <= quint64(std::numeric_limits<int>::max());
    require(got.has_value() == fits, "parse takes exactly the hex texts that fit");
    if (got)
        require(quint64(*got) == *want, "parse reads the value of the digits");
}

void checkLegacyReaders(const QString &text)
{
    // The legacy readers take any text: a character that is no digit counts 0, and the
    // value wraps in 32 bits.
    quint32 lenient = 0;
    quint32 upperOnly = 0;
    for (const QChar c : text) {
        const int digit = referenceDigit(c);
        // "1G" reads as 0x10 = 16 here, since G counts as 0.
        lenient = lenient * 16u + quint32(digit < 0 ? 0 : digit);
        const bool lower = c.unicode() >= u'a' && c.unicode() <= u'f';
        // Lower-case a to f also count as 0 here, so "1a" gives 0x10 for Hex2ToInt, while
        // HexToLong reads 0x1A.
        upperOnly = upperOnly * 16u + quint32(digit < 0 || lower ? 0 : digit);
    }
    // The comparison is on signed 32-bit values, so "FFFFFFFF" must read as -1.
    require(tavrel::HexToLong(text) == static_cast<qint32>(lenient), "HexToLong reads digits");
    require(tavrel::Hex2ToInt(text) == static_cast<qint32>(upperOnly),
            "Hex2ToInt reads upper-case digits");
    // Empty text is not all digits, so isHexDigits must refuse it.
    bool allDigits = !text.isEmpty();
    for (const QChar c : text) {
        require(tavrel::hexDigitValue(c) == referenceDigit(c), "one digit's value");
        allDigits = allDigits && referenceDigit(c) >= 0;
    }
    require(tavrel::isHexDigits(text) == allDigits, "isHexDigits knows hex digits");
}

void checkCell(QStringView text)
{
    const std::optional<StoreCell> cell = StoreCell::fromText(text);
    const bool noData = text.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0;
    const bool byte = HexText::parse(text, 2).has_value();
    require(cell.has_value() == (text.isEmpty() || noData || byte),
            "a cell is empty, xx or one or two hex digits");
    if (!cell)
        return;
    // Whatever case or digit count the cell came from, its own text must parse back to an equal
    // cell.
    require(StoreCell::fromText(cell->text()) == cell, "a cell's text reads back as the cell");
    if (byte)
        require(cell->value() == *HexText::parse(text, 2), "a cell holds the byte it reads");
}

/// One piece of a pasted hex text as the editor documents it.
bool isPastePiece(const QString &piece)
{
    if (piece == QLatin1String("--") || piece.compare(QLatin1String("xx"),
                                                       Qt::CaseInsensitive) == 0)
        return true;
    QStringView digits(piece);
    // The prefix is stripped only when something follows it, so a bare "0x" goes to the digit
    // parse and is refused at the 'x'.
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && digits.size() > 2)
        digits = digits.mid(2);
    return HexText::parse(digits, 2).has_value();
}

void checkPaste(const QString &text)
{
    const tavrel::Result<std::vector<StoreCell>> cells = tavrel::EvrEditor::parseHexText(text);
    // Runs of whitespace, commas and semicolons act as one separator, and empty pieces are
    // dropped. Text made only of separators therefore has no pieces and must be refused.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    bool allPieces = !pieces.isEmpty();
    for (const QString &piece : pieces)
        allPieces = allPieces && isPastePiece(piece);
    require(cells.ok() == allPieces, "a paste takes exactly the texts of hex bytes");
    if (!cells) {
        require(!cells.error().text.isEmpty(), "a refused paste says why");
        require(cells.error().text.size() <= 120, "a refused paste quotes a short piece");
        return;
    }
    require(qsizetype(cells->size()) == pieces.size(), "one cell per piece");
    QStringList texts;
    for (const StoreCell &cell : *cells)
        texts << (cell.isEmpty() ? QStringLiteral("--") : cell.text());
    const tavrel::Result<std::vector<StoreCell>> again =
        tavrel::EvrEditor::parseHexText(texts.join(QLatin1Char(' ')));
    require(again.ok() && *again == *cells, "pasted cells written as text read back the same");
}

void checkBytes(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const int b = data[i];
        const QString text = HexText::byte(b);
        require(text.size() == 2 && text == text.toUpper(), "a byte is two upper-case digits");
        require(HexText::parse(text, 2) == b, "a byte's text reads back as the byte");
        require(HexText::parse(HexText::page(b), 2) == b, "a page's text reads back");
        require(StoreCell::fromText(text) == StoreCell::byte(b), "a byte's cell");
        if (i + 1 < size) {
            // Two neighbouring bytes form a big-endian word. For example, 0x80 0x01 gives the
            // int16 -32767, whose text must read back as the unsigned 0x8001 = 32769.
            const auto word = static_cast<std::int16_t>(data[i] << 8 | data[i + 1]);
            const std::optional<int> back = HexText::parse(HexText::plain(word));
            require(back == static_cast<quint16>(word), "a word's text reads back as the word");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The byte checks come before the size test because an empty input simply gives them nothing
    // to loop over.
    checkBytes(data, size);
    if (size == 0)
        return 0;
    // The first byte picks the most digits the reader takes; the rest is the text.
    const int maxDigits = data[0] % 12;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    checkParse(text, maxDigits);
    // Trimming removes the surrounding whitespace that the raw text may carry, so the same reader
    // is also tried on bare digits with a 4-digit limit.
    checkParse(text.trimmed(), 4);
    checkLegacyReaders(text);
    // Splitting on single spaces leaves empty pieces between doubled spaces; those must be
    // accepted as empty cells.
    for (const QString &piece : text.split(QLatin1Char(' ')))
        checkCell(piece);
    checkPaste(text);
    return 0;
}
