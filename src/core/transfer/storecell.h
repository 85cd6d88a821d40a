#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tavrel {

/// One cell of the page image: a byte, "no data at this address" (shown "xx"), or nothing
/// read yet (shown empty). Two bytes instead of a text, with the same texts coming out.
class StoreCell {
public:
    constexpr StoreCell() = default;
    static constexpr StoreCell noData() { return StoreCell(NoDataCode); }
    static constexpr StoreCell byte(int value)
    {
        return StoreCell(static_cast<std::int16_t>(value & 0xFF));
    }
    /// "" -> empty, "xx" (either case) -> no data, one or two hex digits -> a byte;
    /// nullopt for any other text.
    static std::optional<StoreCell> fromText(QStringView text);

    constexpr bool isEmpty() const { return m_code == EmptyCode; }
    constexpr bool isNoData() const { return m_code == NoDataCode; }
    constexpr bool isByte() const { return m_code >= 0; }
    /// The byte; -1 for an empty or no-data cell (what a page write passes for "leave alone").
    constexpr int value() const { return isByte() ? m_code : -1; }
    /// "", "xx" or two upper-case hex digits.
    QString text() const;

    constexpr bool operator==(const StoreCell &) const = default;

private:
    static constexpr std::int16_t EmptyCode = -1;
    static constexpr std::int16_t NoDataCode = -2;
    constexpr explicit StoreCell(std::int16_t code) : m_code(code) {}

    std::int16_t m_code = EmptyCode;
};

} // namespace tavrel
