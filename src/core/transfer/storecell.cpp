/*
 * Converts a page-image cell to and from its screen text: empty, "xx" for no data, or a hex byte.
 */
#include "core/transfer/storecell.h"

#include "core/transfer/hextext.h"

namespace tavrel {

std::optional<StoreCell> StoreCell::fromText(QStringView text)
{
    if (text.isEmpty())
        return StoreCell();
    // This is checked before the hex parse because "xx" is not hex text.
    if (text.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0)
        return noData();
    if (const auto v = HexText::parse(text, 2))
        return byte(*v);
    return std::nullopt;
}

QString StoreCell::text() const
{
    if (isEmpty())
        return {};
    if (isNoData())
        return QStringLiteral("xx");
    return HexText::byte(m_code);
}

} // namespace tavrel
