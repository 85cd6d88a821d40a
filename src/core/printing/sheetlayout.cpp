/*
 * Lays out the data screen's page tabs as text sheets, two grids to a sheet, each line paired with
 * its font size; nothing is drawn here. sheets() builds every sheet from a title, blank lines,
 * grids and a footer. The helpers append to the sheet's body and tab list in order.
 */
#include "core/printing/sheetlayout.h"

#include "core/app/clock.h"
#include "core/printing/gridtext.h"
#include "core/transfer/pagetabs.h"

namespace tavrel {

namespace {

constexpr int GridsPerSheet = 2;
constexpr int LastColumn = 16;

void addBlankLines(Sheet &sheet, int count, int fontSize)
{
    for (int i = 0; i < count; ++i)
        sheet.body.append({QString(), fontSize});
}

/// The sub title with the tab's caption (paper size), then the grid one size smaller.
void addGrid(Sheet &sheet, const PageTabs &tabs, int tab)
{
    sheet.body.append({GridText::subTitle(tabs.caption(tab)), sheet.fontSize});
    for (const QString &line : GridText::lines(tabs.grid(tab), LastColumn))
        sheet.body.append({line, sheet.fontSize - 1});
    sheet.tabs.append(tab);
}

} // namespace

QString SheetLayout::title(const QString &model, const QString &destination)
{
    return QStringLiteral("ModelName  : ") + model + QStringLiteral(" - ") + destination;
}

QString SheetLayout::footer(int number, int count, const QDateTime &time)
{
    return QStringLiteral("%1/%2").arg(number).arg(count) + QString(13, QLatin1Char(' '))
           + time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QList<Sheet> SheetLayout::sheets(const PageTabs &tabs, const QString &model,
                                 const QString &destination, const Paper &paper,
                                 const Clock &clock)
{
    const int n = tabs.TabCount();
    // The count rounds up: 5 tabs give 3 sheets holding tabs 0-1, 2-3 and 4, so the last has one
    // grid; 0 tabs give no sheets.
    const int count = (n + GridsPerSheet - 1) / GridsPerSheet;
    QList<Sheet> result;
    for (int k = 0; k < n; k += GridsPerSheet) {
        Sheet sheet;
        sheet.number = k / GridsPerSheet + 1;
        sheet.count = count;
        sheet.fontSize = paper.fontSize;
        sheet.title = title(model, destination);
        // Body order is 2 blank lines at the paper size, the first grid, 4 blank lines, then the
        // second grid when there is one.
        addBlankLines(sheet, 2, paper.fontSize);
        addGrid(sheet, tabs, k);
        // The blank lines after the first grid keep its smaller size.
        addBlankLines(sheet, 4, paper.fontSize - 1);
        if (k + 1 < n)
            addGrid(sheet, tabs, k + 1);
        // The clock is read for each sheet, so sheets made across a second boundary can show
        // different times.
        sheet.footer = footer(sheet.number, count, clock.now());
        result.append(sheet);
    }
    return result;
}

QStringList SheetLayout::plainLines(const Sheet &sheet)
{
    QStringList lines{sheet.title};
    for (const SheetLine &line : sheet.body)
        lines << line.text;
    lines << sheet.footer;
    return lines;
}

} // namespace tavrel
