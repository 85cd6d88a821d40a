/*
 * Checks how SheetLayout splits the tabs of a PageTabs into printable sheets and how GridText
 * writes one page grid as text lines. Each sheet holds at most two tabs, a title naming the model
 * and destination, and a footer with the sheet number, the count and the clock's time. Its body is
 * made of blank lines and, for each tab, a sub title, header, ruler and sixteen rows, with font
 * sizes taken from the chosen paper. Laying out sheets must leave the current tab and cell as they
 * were.
 */
#include "core/printing/gridtext.h"
#include "core/printing/papertable.h"
#include "core/printing/sheetlayout.h"
#include "core/transfer/pagetabs.h"

#include "support/fakeclock.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Column header of a grid: the labels 00 to 0F after the blank row-label column.
const QString kHeader = QStringLiteral(
    "          | 00 | 01 | 02 | 03 | 04 | 05 | 06 | 07 | 08 | 09 | 0A | 0B | 0C | 0D | 0E | 0F"
    " | ");
// Rule under the header: 85 dashes after the row-label column.
const QString kRuler = QStringLiteral("       ---|") + QString(85, QLatin1Char('-'));

class SheetLayoutTest : public ::testing::Test {
protected:
    // A fixed clock time so the footers can be compared exactly.
    SheetLayoutTest() { clock.set(QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7))); }

    // Sets the pages as tabs and lays them out for model KQZ and destination J on the given paper,
    // Letter by default.
    QList<Sheet> sheets(const QStringList &pages, const QString &paper = QStringLiteral("LT"))
    {
        tabs.setTabPages(pages);
        return SheetLayout::sheets(tabs, QStringLiteral("KQZ"), QStringLiteral("J"),
                                   PaperTable::byCode(paper), clock);
    }

    /// The sub title lines of a sheet, in order.
    static QStringList subTitles(const Sheet &sheet)
    {
        QStringList found;
        for (const SheetLine &line : sheet.body) {
            // Sub titles are the lines starting with six spaces and Pg:, and trimming drops that
            // indent.
            if (line.text.startsWith(QStringLiteral("      Pg:")))
                found << line.text.trimmed();
        }
        return found;
    }

    PageTabs tabs;
    test::FakeClock clock;
};

TEST_F(SheetLayoutTest, GridLinesOfASubPageTab)
{
    // Tab 1 is page 17; only four cells get content, and cell 01 gets the no-data marker, printed
    // as xx.
    sheets({QStringLiteral("0"), QStringLiteral("17")});
    PageGrid &grid = tabs.grid(1);
    grid.setCell(0x00, StoreCell::byte(0x5A));
    grid.setCell(0x0F, StoreCell::byte(0x01));
    grid.setCell(0x01, StoreCell::noData());
    grid.setCell(0xF0, StoreCell::byte(0xFF));

    // 18 lines: the header, the ruler and one row for each of 00 to F0.
    const QStringList lines = GridText::lines(grid);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.at(0), kHeader);
    EXPECT_EQ(lines.at(1), kRuler);
    // Empty cells print as two spaces between the separators; the last separator loses
    // its comma and the space after it.
    EXPECT_EQ(lines.at(2), QStringLiteral("       00 | 5A , xx , ") + QStringLiteral("   , ")
                               .repeated(13) + QStringLiteral("01 "));
    // A row with no content: fifteen empty cells with separators, then a last one of three spaces.
    EXPECT_EQ(lines.at(3), QStringLiteral("       10 | ") + QStringLiteral("   , ").repeated(15)
                               + QStringLiteral("   "));
    // Row F0, at index 17, has FF in its first cell.
    EXPECT_EQ(lines.at(17), QStringLiteral("       F0 | FF , ") + QStringLiteral("   , ")
                                .repeated(14) + QStringLiteral("   "));
    // A sub title puts six spaces and Pg: before the tab caption.
    EXPECT_EQ(GridText::subTitle(tabs.caption(1)), QStringLiteral("      Pg:17"));
}

TEST_F(SheetLayoutTest, ThreeTabsMakeTwoSheets)
{
    const QList<Sheet> result =
        sheets({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("A")});
    ASSERT_EQ(result.size(), 2);
    // Tabs are grouped two to a sheet in order, and the third gets a sheet of its own.
    EXPECT_EQ(result.at(0).tabs, (QList<int>{0, 1}));
    EXPECT_EQ(result.at(1).tabs, (QList<int>{2}));
    EXPECT_EQ(subTitles(result.at(0)), (QStringList{"Pg:0", "Pg:1"}));
    EXPECT_EQ(subTitles(result.at(1)), (QStringList{"Pg:A"}));
    for (const Sheet &sheet : result)
        EXPECT_EQ(sheet.title, QStringLiteral("ModelName  : KQZ - J"));
    // The footer gives the sheet number and count first, then the clock time.
    EXPECT_EQ(result.at(0).footer, QStringLiteral("1/2             2026/03/04 09:08:07"));
    EXPECT_EQ(result.at(1).footer, QStringLiteral("2/2             2026/03/04 09:08:07"));
}

TEST_F(SheetLayoutTest, SheetBodyInPrintingOrder)
{
    const QList<Sheet> result = sheets({QStringLiteral("0"), QStringLiteral("1")});
    ASSERT_EQ(result.size(), 1);
    const QList<SheetLine> &body = result.at(0).body;
    // Two blank lines, a grid (sub title, header, ruler, 16 rows), four blank lines, a grid.
    ASSERT_EQ(body.size(), 2 + 19 + 4 + 19);
    EXPECT_EQ(body.at(0).text, QString());
    EXPECT_EQ(body.at(1).text, QString());
    EXPECT_EQ(body.at(2).text, QStringLiteral("      Pg:0"));
    EXPECT_EQ(body.at(3).text, kHeader);
    EXPECT_EQ(body.at(4).text, kRuler);
    // Indexes 21 to 24 are the four blank lines, since the first grid ends at index 20 (2 blank
    // lines plus 19 grid lines).
    for (int i = 21; i < 25; ++i)
        EXPECT_EQ(body.at(i).text, QString()) << i;
    EXPECT_EQ(body.at(25).text, QStringLiteral("      Pg:1"));
    // plainLines gives two more lines than the body holds.
    EXPECT_EQ(SheetLayout::plainLines(result.at(0)).size(), body.size() + 2);
}

TEST_F(SheetLayoutTest, FontSizesFollowThePaper)
{
    struct Case {
        const char *paper;
        int title;
        int grid;
    };
    // Titles use the paper's font size and grid lines one point less: 9 and 8 for Letter and A4,
    // 11 and 10 for Legal.
    for (const Case c : {Case{"LT", 9, 8}, Case{"LGL", 11, 10}, Case{"A4", 9, 8}}) {
        const QList<Sheet> result =
            sheets({QStringLiteral("0"), QStringLiteral("1")}, QString::fromLatin1(c.paper));
        ASSERT_EQ(result.size(), 1);
        const Sheet &sheet = result.at(0);
        EXPECT_EQ(sheet.fontSize, c.title) << c.paper;
        for (qsizetype i = 0; i < sheet.body.size(); ++i) {
            const SheetLine &line = sheet.body.at(i);
            // The blank lines under the title and the sub titles are in the paper's size.
            const bool paperSized =
                i < 2 || line.text.startsWith(QStringLiteral("      Pg:"));
            EXPECT_EQ(line.fontSize, paperSized ? c.title : c.grid)
                << c.paper << " line " << i;
        }
    }
}

TEST_F(SheetLayoutTest, NoTabsNoSheets)
{
    // An empty tab list yields no sheet at all rather than an empty sheet.
    EXPECT_TRUE(sheets({}).isEmpty());
}

TEST_F(SheetLayoutTest, SixteenTabsMakeEightSheetsAndTheCurrentCellStays)
{
    QStringList pages;
    for (int p = 0; p < 16; ++p)
        pages << QString::number(p, 16).toUpper();
    tabs.setTabPages(pages);
    tabs.setCurrentTab(5);
    // This selection, like current tab 5, must survive the layout unchanged.
    tabs.Select_Cell(3, 4);
    const QList<Sheet> result = SheetLayout::sheets(tabs, QStringLiteral("KQZ"),
                                                    QStringLiteral("J"),
                                                    PaperTable::byCode("A4"), clock);
    // Sixteen tabs at two to a sheet give eight sheets, the last holding pages E and F.
    ASSERT_EQ(result.size(), 8);
    EXPECT_EQ(result.last().footer.left(4), QStringLiteral("8/8 "));
    EXPECT_EQ(subTitles(result.last()), (QStringList{"Pg:E", "Pg:F"}));
    EXPECT_EQ(tabs.CurrentTab(), 5);
    EXPECT_EQ(tabs.Get_CellAddress(), QStringLiteral("32"));
}

} // namespace
} // namespace tavrel
