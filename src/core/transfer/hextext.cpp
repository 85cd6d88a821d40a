/*
 * Converts between integers and the upper-case hex texts shown for pages, addresses and bytes.
 */
#include "core/transfer/hextext.h"

#include <limits>

namespace tavrel {

QString HexText::plain(int value)
{
    // For example, 70000 wraps to 4464 and gives "1170".
    return QString::number(static_cast<quint16>(value), 16).toUpper();
}

QString HexText::byte(int value)
{
    // Only the low 8 bits are kept: 0x1A5 gives "A5".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString HexText::page(int page)
{
    return QString::number(page, 16).toUpper();
}

std::optional<int> HexText::parse(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = QStringView(QStringLiteral("0123456789ABCDEF")).indexOf(c.toUpper());
        if (digit < 0)
            return std::nullopt;
        // Eight digits may go beyond int: refused before the multiplication could overflow.
        if (value > (std::numeric_limits<int>::max() - digit) / 16)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace tavrel
