#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

/// Hexadecimal texts of pages, addresses and bytes as the technician reads and types them.
class HexText {
public:
    /// Upper-case hex without leading zeros; a negative 16-bit value shows as its unsigned
    /// form (-1 gives "FFFF"), as the unit's results are 16-bit words.
    static QString plain(int value);
    /// Two upper-case digits ("05", "A5"); for 0..255.
    static QString byte(int value);
    /// A page as shown on a tab: one digit for 0..F, two for the sub pages ("17", "1A").
    static QString page(int page);
    /// Reads 1 to maxDigits hex digits (either case); nullopt for anything else, including ""
    /// and a value beyond int (8 digits from 80000000 up).
    static std::optional<int> parse(QStringView text, int maxDigits = 4);
};

} // namespace tavrel
