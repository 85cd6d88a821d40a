/*
 * Checks how ModelSetting parses the CRLF text of a model setting file and writes it back through
 * lines(). Pages are split into a RAM list (No2) and an EVR list (No3), each page with a range
 * line. These lists are followed by the write-enable list (No4 with a count), an optional sub page
 * line (No5) and the key prohibition (No10). A file that is damaged or cut short must report
 * problem(), while an odd but readable file must read as meant and survive a write and a read
 * unchanged. The last tests cover the page limit, the order of the writer and the RAM page
 * announcement of a written file.
 */
#include "core/app/textfile.h"
#include "core/modelcfg/modelsession.h"
#include "core/modelcfg/modelsetting.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Joins the lines with CRLF and ends the last one too, the form of a saved file.
QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST(ModelSetting, ReadsEveryRecord)
{
    // The model name is everything after No1, commas included. Pages 0A and 17 sit in the No2 list
    // here and still count as pages.
    const ModelSetting s = ModelSetting::parse(crlf({
        "Version=3.1", "No1,KQZ-WE9, Rev.2,b", "No2,00.0A.17", "00:00-FF", "0A:00-FF",
        "17:00-FF", "No4,2", "0:10:55", "1:2F:00", "No5,10,20,01:00", "No10,3.1F.5"}));

    EXPECT_EQ(s.version, QStringLiteral("3.1"));
    EXPECT_EQ(s.ModelName, QStringLiteral("KQZ-WE9, Rev.2,b"));
    // Tab texts drop a leading zero and keep the hex digits as written.
    EXPECT_EQ(s.tabPageTexts(), (QStringList{"0", "A", "17"}));
    EXPECT_EQ(s.pageNumbers(), (QList<int>{0x0, 0xA, 0x17}));
    EXPECT_EQ(s.writeEnable, (QList<WriteEnableEntry>{{"0", "10", "55"}, {"1", "2F", "00"}}));
    ASSERT_TRUE(s.subPage);
    EXPECT_EQ(*s.subPage, (SubPageSwitch{0x10, 0x20, 0x01, 0x00}));
    EXPECT_EQ(s.prohibition, (KeyProhibitionSetting{"3", "1F", "5"}));
    EXPECT_TRUE(s.problem().isEmpty());
}

// For one file: the expected tab texts, the write-enable count and an optional part of problem().
struct ListCase {
    const char *name;
    QStringList lines;
    QStringList tabs;
    int writeEnableCount;
    const char *problem = nullptr; ///< part of problem(); nullptr: none
};

class ModelSettingLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ModelSettingLists, GiveTabsAndWriteEnableEntries)
{
    const ModelSetting s = ModelSetting::parse(crlf(GetParam().lines));
    EXPECT_EQ(s.tabPageTexts(), GetParam().tabs);
    EXPECT_EQ(s.writeEnable.size(), GetParam().writeEnableCount);
    if (GetParam().problem)
        EXPECT_TRUE(s.problem().contains(QString::fromUtf8(GetParam().problem)))
            << s.problem().toStdString();
    else
        EXPECT_TRUE(s.problem().isEmpty()) << s.problem().toStdString();
}

// EmptyLists accepts No2 and No3 with nothing after the comma, and BothLists accepts a range line
// with two ranges.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelSettingLists,
    ::testing::Values(
        ListCase{"EmptyLists",
                 {"Version=3.1", "No1,M", "No2,", "No3,", "No4,0", "No10,.."}, {}, 0},
        ListCase{"NoListsAtAll", {"Version=3.1", "No1,M", "No4,0", "No10,.."}, {}, 0},
        ListCase{"BothLists",
                 {"Version=3.1", "No1,M", "No2,00.01", "00:00-FF", "01:00-FF", "No3,0F.1A",
                  "0F:00-FF", "1A:00-7F.80-FF", "No4,0", "No10,.."},
                 {"0", "1", "F", "1A"}, 0},
        // A line without a colon is skipped, and the file is damaged.
        ListCase{"EntryWithoutColonSkipped",
                 {"Version=3.1", "No1,M", "No4,3", "0:10:55", "bad", "2:30:01", "No10,.."}, {}, 2,
                 "entry bad of"},
        // A count larger than the list stops at the next record: entries were lost.
        ListCase{"CountTooLarge",
                 {"Version=3.1", "No1,M", "No4,5", "0:10:55", "No5,10,20,01:00", "No10,.."},
                 {}, 1, "announces 5 write-enable entries but holds 1"},
        // More entries than the count: the last would never be switched off.
        ListCase{"CountTooSmall",
                 {"Version=3.1", "No1,M", "No4,1", "0:10:55", "0:11:5A", "No10,.."}, {}, 1,
                 "announces 1 write-enable entries but holds 2 or more"},
        ListCase{"RangeLinesDisagree",
                 {"Version=3.1", "No1,M", "No2,00.01", "00:00-FF", "No4,0", "No10,.."},
                 {"0", "1"}, 0, "names 2 pages but has 1 range lines"},
        ListCase{"EndsInsideTheRangeLines",
                 {"Version=3.1", "No1,M", "No2,00.01.02", "00:00-FF", "01:00-FF"},
                 {"0", "1", "2"}, 0, "ends inside its No2 page list"},
        ListCase{"EndsBeforeNo10",
                 {"Version=3.1", "No1,M", "No2,00", "00:00-FF", "No4,1", "0:10:55"}, {"0"}, 1,
                 "ends before its last record (No10)"},
        ListCase{"TwelveEntries",
                 {"Version=3.1", "No1,M", "No4,12", "0:00:01", "0:01:01", "0:02:01", "0:03:01",
                  "0:04:01", "0:05:01", "0:06:01", "0:07:01", "0:08:01", "0:09:01", "0:0A:01",
                  "0:0B:01", "No10,.."},
                 {}, 12}),
    [](const auto &param) { return std::string(param.param.name); });

// What an odd file must read as: its page numbers, write-enable entries and key prohibition.
struct OddFileCase {
    const char *name;
    QStringList lines;
    QList<int> pages;
    QList<WriteEnableEntry> writeEnable;
    KeyProhibitionSetting prohibition;
};

class ModelSettingOddFile : public ::testing::TestWithParam<OddFileCase> {};

// What a hand-edited or older file says is read the way it is meant, and a file written from
// that reading reads back as the same setting.
TEST_P(ModelSettingOddFile, ReadsAsMeantAndSurvivesWriteAndRead)
{
    const OddFileCase &c = GetParam();
    const ModelSetting first = ModelSetting::parse(crlf(c.lines));
    EXPECT_EQ(first.pageNumbers(), c.pages);
    EXPECT_EQ(first.writeEnable, c.writeEnable);
    EXPECT_EQ(first.prohibition, c.prohibition);
    // The odd file must parse without any problem.
    EXPECT_TRUE(first.problem().isEmpty()) << qPrintable(first.problem());

    // The file written from the first reading must give the same lines and the same value in every
    // field.
    const ModelSetting second = ModelSetting::parse(crlf(first.lines()));
    EXPECT_EQ(second.lines(), first.lines());
    EXPECT_EQ(second.ramPages, first.ramPages);
    EXPECT_EQ(second.evrPages, first.evrPages);
    EXPECT_EQ(second.tabPageTexts(), first.tabPageTexts());
    EXPECT_EQ(second.writeEnable, first.writeEnable);
    EXPECT_EQ(second.prohibition, first.prohibition);
    EXPECT_EQ(second.subPage, first.subPage);
    EXPECT_EQ(second.ModelName, first.ModelName);
}

// Page lists need no range lines and may give pages of one character. Repeated No2 lists add up
// their pages, unlike No4, where only the first list counts. Lower-case hex is read and then
// written in upper case, and a dot at the end adds no page.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelSettingOddFile,
    ::testing::Values(
        OddFileCase{"OneCharacterPage", {"Version=3.1", "No1,M", "No2,1", "No4,0", "No10,.."},
                    {1}, {}, {}},
        OddFileCase{"TwoListsOfOneCharacterPages",
                    {"Version=3.1", "No1,M", "No2,1", "No2,2", "No4,0", "No10,.."},
                    {1, 2}, {}, {}},
        OddFileCase{"OneCharacterPages",
                    {"Version=3.1", "No1,M", "No2,1.2", "No3,A.17", "No4,0", "No10,.."},
                    {1, 2, 0xA, 0x17}, {}, {}},
        OddFileCase{"LowerCase",
                    {"Version=3.1", "No1,M", "No3,0a.1f", "No4,1", "0:1f:a5", "No10,3.1f.5"},
                    {0xA, 0x1F}, {{"0", "1F", "A5"}}, {"3", "1F", "5"}},
        OddFileCase{"DotAtTheEnd", {"Version=3.1", "No1,M", "No2,00.01.", "No4,0", "No10,.."},
                    {0, 1}, {}, {}},
        // The first write-enable list counts; CheckLink and the simulated camcorder read the
        // first one too.
        OddFileCase{"SecondWriteEnableList",
                    {"Version=3.1", "No1,M", "No4,1", "0:10:55", "No4,2", "1:20:66", "2:30:77",
                     "No10,.."},
                    {}, {{"0", "10", "55"}}, {}}),
    [](const auto &param) { return std::string(param.param.name); });

// A file cut short anywhere after its first page (a full disk, a copy that broke off) is
// refused, or still holds every write-enable entry and the sub page switch: a run never goes
// on knowing fewer bytes to switch off than the model has.
TEST(ModelSetting, AFileCutShortIsRefusedOrKeepsWhatARunSwitchesBack)
{
    // Sixteen pages, two write-enable entries, a sub page switch and a prohibition, so the text
    // holds No2, No3, No4, No5 and No10 records.
    ModelSetting whole;
    whole.ModelName = QStringLiteral("VC-A100");
    QList<int> pages;
    for (int page = 0; page < 16; ++page)
        pages << page;
    whole.setPages(pages);
    whole.writeEnable = {{"0", "F0", "5A"}, {"0", "F1", "A5"}};
    whole.subPage = SubPageSwitch{0, 0xF8, 0x01, 0x00};
    whole.prohibition = {"3", "1F", "5"};
    const QString text = crlf(whole.lines());
    ASSERT_TRUE(ModelSetting::parse(text).problem().isEmpty());
    // The shortest prefix ends with the first digit of the first page, and the cuts grow one
    // character at a time up to one short of the whole text.
    for (qsizetype cut = text.indexOf(QStringLiteral("No2,")) + 5; cut < text.size(); ++cut) {
        const ModelSetting s = ModelSetting::parse(text.left(cut));
        // A refused prefix passes; only a prefix read without problem must keep everything a run
        // switches back.
        if (!s.problem().isEmpty())
            continue;
        EXPECT_EQ(s.writeEnable, whole.writeEnable) << "cut at " << cut;
        EXPECT_EQ(s.subPage, whole.subPage) << "cut at " << cut;
        EXPECT_EQ(s.pageNumbers(), whole.pageNumbers()) << "cut at " << cut;
    }
    // The file of 150 bytes: inside the range lines of its ten RAM pages.
    EXPECT_TRUE(ModelSetting::parse(text.left(150)).problem().contains(QStringLiteral("No2")));
}

TEST(ModelSetting, ProhibitionWithTwoDotsIsThreeEmptyFields)
{
    // No10,.. holds three empty fields, equal to a default KeyProhibitionSetting, and a default is
    // written back the same way.
    const ModelSetting s = ModelSetting::parse(crlf({"Version=3.1", "No1,M", "No4,0", "No10,.."}));
    EXPECT_EQ(s.prohibition, KeyProhibitionSetting{});
    EXPECT_EQ(s.lines().last(), QStringLiteral("No10,.."));
}

TEST(ModelSetting, MoreThanSixteenPagesOrABadEntryCannotBeUsed)
{
    ModelSetting s;
    // Seventeen pages exceed the limit of sixteen.
    s.setPages({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF, 0x17});
    EXPECT_EQ(s.pageCount(), 17);
    EXPECT_TRUE(s.problem().contains(QStringLiteral("17 pages")));
    // Two pages are within the limit.
    s.setPages({0, 0x17});
    EXPECT_TRUE(s.problem().isEmpty());
    // evrPages can be edited directly, and a page text that is not hex is quoted in the problem.
    s.evrPages << QStringLiteral("ZZ");
    EXPECT_TRUE(s.problem().contains(QStringLiteral("\"ZZ\"")));
    s.evrPages.last() = QStringLiteral("20");
    EXPECT_FALSE(s.problem().isEmpty());
}

TEST(ModelSetting, WriterPutsPagesInBoxOrderAndAlwaysWritesNo4AndNo10)
{
    ModelSetting s;
    s.ModelName = QStringLiteral("KQZ-WE9");
    // Pages are sorted and duplicates dropped. Pages below 0xA go to No2 and the rest to No3, each
    // with a 00-FF range line.
    s.setPages({0x1A, 0x2, 0x0, 0x17, 0xA, 0x2});
    // A lower-case entry is written in upper case.
    s.writeEnable = {{"0", "1f", "a5"}};
    EXPECT_EQ(s.lines(), (QStringList{"Version=3.1", "No1,KQZ-WE9", "No2,00.02", "00:00-FF",
                                      "02:00-FF", "No3,0A.17.1A", "0A:00-FF", "17:00-FF",
                                      "1A:00-FF", "No4,1", "0:1F:A5", "No10,.."}));

    // With no pages there are no No2 or No3 lines, but No4,0 is still written; No5 appears only
    // when a sub page switch is set.
    ModelSetting bare;
    bare.ModelName = QStringLiteral("M");
    bare.subPage = SubPageSwitch{0x10, 0x20, 0x01, 0x00};
    bare.prohibition = {"3", "1f", "5"};
    EXPECT_EQ(bare.lines(), (QStringList{"Version=3.1", "No1,M", "No4,0", "No5,10,20,01:00",
                                         "No10,3.1F.5"}));
}

TEST(ModelSetting, WrittenFileReadsBackAndAnnouncesTheRamPageLine)
{
    test::TempHome home;
    ModelSetting s;
    // A comma in the model name survives writing and reading.
    s.ModelName = QStringLiteral("A,B");
    s.setPages({0, 1, 0x18});
    s.writeEnable = {{"0", "10", "55"}};
    s.subPage = SubPageSwitch{0x0F, 0xF0, 0x01, 0x00};
    s.prohibition = {"3", "1F", "5"};
    const QString path = home.file(QStringLiteral("M-J.cfg"));

    // writeModelSetting writes the file and reports success through ok().
    ASSERT_TRUE(writeModelSetting(path, s).ok());

    // Only the RAM pages 0 and 1 are announced; page 0x18 lies in the No3 range.
    EXPECT_EQ(ramPageAnnouncement(s), QStringLiteral("ram page line = 00.01"));
    EXPECT_TRUE(home.read(QStringLiteral("M-J.cfg")).startsWith("Version=3.1\r\nNo1,A,B\r\n"));
    ModelSession read;
    ASSERT_TRUE(read.load(path).ok());
    // A session that loads the written file gets back the same lines.
    EXPECT_EQ(read.setting().lines(), s.lines());

    // With only page 0xA there is no RAM page, so the announcement is empty.
    s.setPages({0xA});
    ASSERT_TRUE(writeModelSetting(path, s).ok());
    EXPECT_EQ(ramPageAnnouncement(s), QString());
}

} // namespace
} // namespace tavrel
