/*
 * Builds the hex header and address texts of a page grid from 1-based layout rows and columns.
 */
#include "core/transfer/pagegridlayout.h"

#include "core/transfer/hextext.h"

namespace tavrel {

QString PageGridLayout::rowHeader(int row)
{
    // Row 11 gives "A" + "0", that is "A0".
    return HexText::page(row - 1) + QLatin1Char('0');
}

QString PageGridLayout::columnHeader(int column)
{
    return QLatin1Char('0') + HexText::page(column - 1);
}

QString PageGridLayout::addressText(int row, int column)
{
    // Row 11, column 6 gives "A5".
    return HexText::page(row - 1) + HexText::page(column - 1);
}

} // namespace tavrel
