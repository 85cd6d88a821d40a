/*
 * Builds the printout lines of a page grid from PageGridLayout's headers and addresses and
 * PageGrid's cell texts. Layout row 0 becomes the header and ruler lines; rows 1 and up become row
 * lines.
 */
#include "core/printing/gridtext.h"

#include "core/transfer/pagegrid.h"
#include "core/transfer/pagegridlayout.h"

namespace tavrel {

namespace {

/// Row 0 of a grid: column 0 is the corner and has no header.
QString columnHeaderText(int column)
{
    return column >= 1 && column <= 16 ? PageGridLayout::columnHeader(column) : QString();
}

} // namespace

QStringList GridText::lines(const PageGrid &grid, int col)
{
    QStringList result{headerLine(col), rulerLine(col)};
    for (int row = 1; row < PageGridLayout::Rows; ++row)
        result << rowLine(grid, row);
    return result;
}

QString GridText::headerLine(int col)
{
    QString line(9, QLatin1Char(' '));
    // Column 0 adds only " | ". For col 1 the line is nine spaces, " | ", the header of column 1
    // and " | ".
    for (int column = 0; column <= col; ++column)
        line += columnHeaderText(column) + QStringLiteral(" | ");
    return line;
}

QString GridText::rulerLine(int col)
{
    // For col 16 the dashes repeat 17 times, once per column including the corner.
    return QStringLiteral("       ---|") + QStringLiteral("-----").repeated(col + 1);
}

QString GridText::rowLine(const PageGrid &grid, int row)
{
    QString line = QString(7, QLatin1Char(' ')) + PageGridLayout::rowHeader(row)
                   + QStringLiteral(" | ");
    for (int column = 1; column < PageGridLayout::Columns; ++column) {
        const QString cell = grid.cellText(PageGridLayout::addressAt(row, column));
        line += (cell.isEmpty() ? QStringLiteral("  ") : cell) + QStringLiteral(" , ");
    }
    // Chopping two characters removes the ", " of the last separator, so the line ends in one
    // space.
    line.chop(2);
    return line;
}

QString GridText::subTitle(const QString &text)
{
    return QString(6, QLatin1Char(' ')) + text;
}

} // namespace tavrel
