/*
 * Turns hex texts into numbers, filters and names key codes, measures and cuts text by code-page
 * byte width, edits low bits and waits on a Clock. HexToLong and Hex2ToInt both run through
 * hexValue, hexDigit and hexDigitValue, and HexInRange compares with Hex2ToInt. ByteWidth and
 * CutToWidth both count with IsSingleByte. WaitFor takes its target from WaitSeconds and polls the
 * clock it is handed, so a test clock drives it. No function keeps state between calls.
 */
#include "core/app/mdlclass.h"

#include "core/app/clock.h"

#include <QStringList>

#include <algorithm>

namespace tavrel {

namespace {

int hexDigit(QChar c, bool lowerCaseLetters)
{
    const int digit = hexDigitValue(c);
    // When lower-case letters are off, a-f count 0, so Hex2ToInt("1a") is 0x10 = 16, not 26.
    if (digit < 0 || (!lowerCaseLetters && c.unicode() >= u'a'))
        return 0;
    return digit;
}

quint32 hexValue(const QString &text, bool lowerCaseLetters)
{
    // Unsigned arithmetic: a text longer than eight digits wraps instead of overflowing.
    quint32 value = 0;
    // Each digit shifts the value left by four bits, so "1F" gives 1*16 + 15 = 31.
    for (const QChar c : text)
        value = value * 16u + static_cast<quint32>(hexDigit(c, lowerCaseLetters));
    return value;
}

// Poll step of WaitFor: short, so a wait ends close to its target.
constexpr qint64 kPollMs = 50;
// Larger fields are taken as this many, which keeps the sum of the fields far from overflow.
constexpr qint64 kMaxField = 1000000000;

} // namespace

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

qint32 HexToLong(const QString &text)
{
    return static_cast<qint32>(hexValue(text, true));
}

int Hex2ToInt(const QString &text)
{
    // The 32-bit pattern is read as signed, so "FFFFFFFF" gives -1.
    return static_cast<int>(static_cast<qint32>(hexValue(text, false)));
}

int HexInRange(const QString &value, const QString &upper, const QString &lower)
{
    const int v = Hex2ToInt(value);
    return (Hex2ToInt(lower) <= v && v <= Hex2ToInt(upper)) ? 1 : 2;
}

int FilterHexKey(int keyCode)
{
    switch (keyCode) {
    case 8: case 12: case 13: case 27: case 32:
    case 37: case 38: case 39: case 40:
        return keyCode;
    default:
        break;
    }
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'F'))
        return keyCode;
    // Lower-case hex letters are handed on as upper case, so 'c' (99) comes back as 'C' (67).
    if (keyCode >= 'a' && keyCode <= 'f')
        return keyCode - 'a' + 'A';
    return 0;
}

QString KeyName(int keyCode)
{
    switch (keyCode) {
    case 8: return QStringLiteral("BS");
    case 9: return QStringLiteral("TAB");
    case 13: return QStringLiteral("RET");
    case 19: return QStringLiteral("PSE");
    case 27: return QStringLiteral("ESC");
    case 32: return QStringLiteral("SPC");
    case 37: return QStringLiteral("LFT");
    case 38: return QStringLiteral("UP");
    case 39: return QStringLiteral("RIT");
    case 40: return QStringLiteral("DWN");
    default: break;
    }
    // Codes outside the Unicode range give an empty name instead of an invalid character.
    if (keyCode < 0 || keyCode > 0x10FFFF)
        return QString();
    const char32_t c = static_cast<char32_t>(keyCode);
    return QString::fromUcs4(&c, 1);
}

int CountChar(const QString &text, QChar character)
{
    return static_cast<int>(text.count(character));
}

bool IsSingleByte(char32_t character)
{
    return character <= 0xFF || (character >= 0xFF61 && character <= 0xFF9F);
}

int ByteWidth(const QString &text)
{
    int width = 0;
    // The text is walked as UCS-4, so a surrogate pair counts once, as two bytes.
    for (const char32_t c : text.toUcs4())
        width += IsSingleByte(c) ? 1 : 2;
    return width;
}

QString CutToWidth(const QString &text, int limit)
{
    // Walk whole characters so a surrogate pair is kept or dropped as one.
    int width = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size()
                          && text.at(end + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1))
                                : text.at(end).unicode();
        width += IsSingleByte(c) ? 1 : 2;
        // The character that reaches the limit is itself left out. With "AB漢" and limit 3, the
        // width runs 1, 2, then 4, so the result is "AB". A limit of 1 or less gives an empty
        // text.
        if (width >= limit)
            break;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

int SetBits(int &value, int mask, int on)
{
    // Only the low eight bits of mask act. With value 0x101, mask 0x03 and on set, the result is
    // 0x103.
    const int bits = mask & 0xFF;
    value = on != 0 ? (value | bits) : (value & ~bits);
    return value;
}

QString ToBinaryText(int value)
{
    QString text;
    text.reserve(9);
    // Weights run 256, 128, ... 1, so 5 gives "000000101".
    for (int weight = 256; weight >= 1; weight /= 2)
        text += (value & weight) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString TailAfterCommon(const QString &text, const QString &other)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For "abcd" against "abX", position 2 differs and "cd" is returned. A text that is a
        // prefix of other, or equal to it, gives empty.
        if (i >= other.size() || text.at(i) != other.at(i))
            return text.mid(i);
    }
    return QString();
}

qint64 WaitSeconds(const QString &duration)
{
    // Fields are read from the right: seconds, then minutes, then hours.
    const QStringList fields = duration.split(QLatin1Char(':'));
    static constexpr qint64 kWeights[] = {1, 60, 3600};
    qint64 total = 0;
    for (qsizetype i = 0; i < fields.size() && i < 3; ++i) {
        bool ok = false;
        // Fields are taken from the right and at most three are read. For "1:02:03" the total is 3
        // + 2*60 + 1*3600 = 3723. A negative field counts 0.
        const qint64 n = fields.at(fields.size() - 1 - i).trimmed().toLongLong(&ok);
        if (ok && n > 0)
            total += std::min(n, kMaxField) * kWeights[i];
    }
    return total;
}

void WaitFor(Clock &clock, const QString &duration)
{
    const QDateTime target = clock.now().addSecs(WaitSeconds(duration));
    for (;;) {
        const qint64 left = clock.now().msecsTo(target);
        if (left <= 0)
            return;
        // Each sleep is at most 50 ms, so the cast to int cannot overflow, and the loop rereads
        // the clock instead of adding up its sleeps.
        clock.sleepMs(static_cast<int>(std::min(left, kPollMs)));
    }
}

} // namespace tavrel
