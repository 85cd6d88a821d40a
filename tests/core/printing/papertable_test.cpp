/*
 * Checks PaperTable's mapping from the code stored under paper in the Printer section of the ini
 * to a Paper entry with name, font size and option index. It also checks that Settings writes a
 * code that reads back unchanged. LT, LGL and A4 map to options 0, 1 and 2; an empty, absent,
 * lower-case or unknown code, and any option outside 0 to 2, fall back to Letter.
 */
#include "core/app/inifile.h"
#include "core/app/settings.h"
#include "core/printing/papertable.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct StoredPaperCase {
    const char *stored; ///< nullptr: no [Printer] section at all
    const char *code;
    const char *name;
    int fontSize;
    int option;
};

class StoredPaper : public ::testing::TestWithParam<StoredPaperCase> {};

TEST_P(StoredPaper, GivesThePaperAndItsFontSize)
{
    const StoredPaperCase &c = GetParam();
    test::TempHome home;
    const QString ini = home.file(QStringLiteral("Tavrel.ini"));
    home.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=KQZ\r\n");
    if (c.stored != nullptr) {
        ASSERT_TRUE(IniWrite(QStringLiteral("Printer"), QStringLiteral("paper"), ini,
                             QString::fromLatin1(c.stored)));
    }

    // stored returns a reference into the table, and byOption for the same option must give that
    // very entry, which the check compares by address.
    const Paper &paper = PaperTable::stored(Settings(ini));
    EXPECT_EQ(paper.code, QLatin1String(c.code));
    EXPECT_EQ(paper.name, QLatin1String(c.name));
    EXPECT_EQ(paper.fontSize, c.fontSize);
    EXPECT_EQ(paper.option, c.option);
    EXPECT_EQ(&PaperTable::byOption(c.option), &paper);
}

// Codes match exactly, so a4 and B5 fall back to Letter just as an empty or absent code does.
INSTANTIATE_TEST_SUITE_P(
    Codes, StoredPaper,
    ::testing::Values(StoredPaperCase{"LT", "LT", "Letter", 9, 0},
                      StoredPaperCase{"LGL", "LGL", "Legal", 11, 1},
                      StoredPaperCase{"A4", "A4", "A4", 9, 2},
                      StoredPaperCase{"", "LT", "Letter", 9, 0},
                      StoredPaperCase{nullptr, "LT", "Letter", 9, 0},
                      StoredPaperCase{"a4", "LT", "Letter", 9, 0},
                      StoredPaperCase{"B5", "LT", "Letter", 9, 0}));

TEST(PaperTable, OptionOutsideTheTableIsLetter)
{
    EXPECT_EQ(PaperTable::byOption(-1).code, QLatin1String("LT"));
    // Option 3 is one past A4, the last entry.
    EXPECT_EQ(PaperTable::byOption(3).code, QLatin1String("LT"));
}

TEST(PaperTable, StoredCodeIsReadBackAsWritten)
{
    test::TempHome home;
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    ASSERT_TRUE(settings.savePaper(QStringLiteral("LGL")).ok());
    EXPECT_EQ(IniRead(QStringLiteral("Printer"), QStringLiteral("paper"), settings.iniPath()),
              QLatin1String("LGL"));
    EXPECT_EQ(PaperTable::stored(settings).name, QLatin1String("Legal"));
}

} // namespace
} // namespace tavrel
