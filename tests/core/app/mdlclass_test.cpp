/*
 * Checks the free helpers of mdlclass against tables of inputs and expected results. The helpers
 * turn text into numbers and back, filter and name key codes, measure and cut text by a width in
 * which double-byte characters count two, and wait for a duration given as text. The wait tests
 * run on a FakeClock, so both the time moved and the time slept can be checked without real
 * sleeping.
 */
#include "core/app/mdlclass.h"

#include "support/fakeclock.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// Readable QString values in failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavrel;

namespace {

// Turns the UTF-8 literals in the tables into QString.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(MdlClass, HexToLongReadsAnyTextAsHex)
{
    // Every character is a base-16 digit of either case, and unknown ones count as 0 but still
    // shift: "1x" is 1*16+0 = 16. Digits build up in 32 bits, so "FFFFFFFF" is -1 and a ninth
    // digit pushes the value out to 0.
    const struct { const char *text; qint32 value; } cases[] = {
        {"1F", 31}, {"ff", 255}, {"xx", 0}, {"", 0}, {"0", 0}, {"A", 10},
        {"1x", 16},                   // a foreign character is a zero digit, still weighted
        {"7FFFFFFF", INT_MAX}, {"FFFFFFFF", -1}, {"80000000", INT_MIN},
        {"100000000", 0},             // a ninth digit wraps out of 32 bits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexToLong(u(c.text)), c.value);
    }
}

TEST(MdlClass, Hex2ToIntKnowsOnlyUpperCaseLetters)
{
    // Unlike HexToLong, lowercase letters are not digits here: "1f" is 1*16+0 = 16 and "ff" is 0.
    const struct { const char *text; int value; } cases[] = {
        {"F", 15}, {"A0", 160}, {"FF", 255}, {"ff", 0}, {"1f", 16}, {"", 0}, {"xx", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Hex2ToInt(u(c.text)), c.value);
    }
}

TEST(MdlClass, HexInRangeIncludesBothBounds)
{
    // Arguments come as value, upper, lower. 1 means inside with both bounds included, and 2 means
    // outside.
    const struct { const char *value, *upper, *lower; int result; } cases[] = {
        {"10", "20", "05", 1}, {"21", "20", "05", 2}, {"05", "20", "05", 1},
        {"20", "20", "05", 1}, {"04", "20", "05", 2}, {"80", "FF", "00", 1},
        {"10", "05", "20", 2},  // bounds the wrong way round hold nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + c.lower + ".." + c.upper);
        EXPECT_EQ(HexInRange(u(c.value), u(c.upper), u(c.lower)), c.result);
    }
}

TEST(MdlClass, FilterHexKeyPassesHexAndEditingKeysOnly)
{
    // Hex digits pass, with lowercase letters raised to capitals. The editing codes listed, 8, 12,
    // 13, 27, 32, 37 and 40, pass unchanged. Everything else tried, including tab 9, 41 and 0,
    // becomes 0.
    const struct { int key; int result; } cases[] = {
        {'b', 'B'}, {'a', 'A'}, {'f', 'F'}, {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'F', 'F'},
        {8, 8}, {12, 12}, {13, 13}, {27, 27}, {32, 32}, {37, 37}, {40, 40},
        {'G', 0}, {'g', 0}, {'`', 0}, {'@', 0}, {'/', 0}, {':', 0}, {9, 0}, {41, 0}, {0, 0},
        {0x3042, 0},  // a Japanese character
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FilterHexKey(c.key), c.result);
    }
}

TEST(MdlClass, KeyNameNamesEditingKeysAndSpellsTheRest)
{
    // Codes with a name get it, other codes are spelled as their character, and -1 gives an empty
    // string.
    const struct { int key; const char *name; } cases[] = {
        {8, "BS"}, {9, "TAB"}, {13, "RET"}, {19, "PSE"}, {27, "ESC"}, {32, "SPC"},
        {37, "LFT"}, {38, "UP"}, {39, "RIT"}, {40, "DWN"}, {65, "A"}, {97, "a"}, {49, "1"},
        {-1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyName(c.key), u(c.name));
    }
}

TEST(MdlClass, CountCharCountsEveryOccurrence)
{
    EXPECT_EQ(CountChar(u("C:/Tavrel/Model/"), QLatin1Char('/')), 3);
    EXPECT_EQ(CountChar(u("abc"), QLatin1Char('/')), 0);
    EXPECT_EQ(CountChar(QString(), QLatin1Char('/')), 0);
    EXPECT_EQ(CountChar(u("機種-機種"), QChar(0x6A5F)), 2);
}

TEST(MdlClass, ByteWidthCountsDoubleByteCharactersTwice)
{
    // In these cases a code point below U+0100 counts one and a half-width katakana from U+FF61 to
    // U+FF9F counts one, while everything else counts two. "Data形式" is 4+2+2 = 8, and a surrogate
    // pair is one character of width 2.
    const struct { const char *text; int width; } cases[] = {
        {"", 0}, {"ABC", 3},
        {"é", 1},                   // U+00E9 is still in the single-byte range
        {"あい", 4},
        {"ｶﾒﾗ", 3},                 // half-width katakana are single-byte
        {"ｰ", 1}, {"｡", 1}, {"ﾟ", 1},  // U+FF70, U+FF61 and U+FF9F: ends of the range
        {"｠", 2}, {"ﾠ", 2},          // U+FF60 and U+FFA0: just outside it
        {"Data形式", 8}, {"通信ｴﾗｰ", 7},
        {"Ā", 2},                   // U+0100
        {"😀", 2},                   // one character, though two UTF-16 units
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ByteWidth(u(c.text)), c.width);
    }
}

TEST(MdlClass, CutToWidthStaysBelowTheLimit)
{
    // The result's width must stay strictly below the limit, so "ABC" with a limit of 3 keeps
    // "AB". A wide character or a surrogate pair is dropped whole once it would reach the limit,
    // and a limit of 1 or less gives nothing.
    const struct { const char *text; int limit; const char *result; } cases[] = {
        {"ABC", 3, "AB"},
        {"あB", 2, ""},             // the first character already reaches the limit
        {"ABC", 4, "ABC"}, {"ABC", 30, "ABC"}, {"", 5, ""},
        {"ABC", 1, ""}, {"ABC", 0, ""}, {"ABC", -4, ""},
        {"AあB", 3, "A"}, {"AあB", 4, "Aあ"},
        {"ｶﾒﾗ", 3, "ｶﾒ"},
        {"A😀B", 4, "A😀"},
        {"A😀B", 3, "A"},           // the pair is dropped whole, never split
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.limit));
        const QString cut = CutToWidth(u(c.text), c.limit);
        EXPECT_EQ(cut, u(c.result));
        // Only positive limits are checked for width, since no width can be below zero or a
        // negative limit.
        if (c.limit > 0) {
            EXPECT_LT(ByteWidth(cut), c.limit);
        }
    }
}

TEST(MdlClass, SetBitsChangesMaskedLowBitsAndStoresTheResult)
{
    // Only bits 0 to 7 of the mask act: a nonzero on sets them and 0 clears them, and bits of
    // value above bit 7 stay as they were. The result is returned and also written back through
    // value, so 0x0F with mask 0x03 and on 0 becomes 0x0C.
    const struct { int value, mask, on, result; } cases[] = {
        {0x0F, 0x03, 0, 0x0C}, {0x00, 0x81, 1, 0x81}, {0x00, 0x81, 7, 0x81},
        {0xFF, 0x00, 0, 0xFF}, {0x5A, 0xFF, 0, 0x00}, {0x5A, 0xFF, 1, 0xFF},
        {0x1FF, 0x100, 0, 0x1FF},  // mask bits above bit 7 do nothing
        {0x100, 0x01, 1, 0x101},   // value bits above bit 7 are kept
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        int value = c.value;
        EXPECT_EQ(SetBits(value, c.mask, c.on), c.result);
        EXPECT_EQ(value, c.result);
    }
}

TEST(MdlClass, ToBinaryTextGivesNineDigits)
{
    // Always nine binary digits, most significant first, so 256 gives 100000000.
    const struct { int value; const char *text; } cases[] = {
        {5, "000000101"}, {0, "000000000"}, {255, "011111111"}, {256, "100000000"},
        {511, "111111111"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToBinaryText(c.value), u(c.text));
    }
}

TEST(MdlClass, TailAfterCommonStartsAtTheFirstDifference)
{
    // Returns text from the first position where it differs from other, compared with case. A
    // prefix of other leaves nothing, and an empty other keeps the whole text.
    const struct { const char *text, *other, *tail; } cases[] = {
        {"C:\\A\\B", "C:\\A", "\\B"},
        {"/home/t/Model/M/NTSC/US", "/home/t/Model/M/NTSC/", "US"},
        {"abc", "abc", ""}, {"abc", "abd", "c"}, {"ab", "abc", ""},
        {"", "x", ""}, {"xyz", "", "xyz"}, {"xyz", "Xyz", "xyz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " vs " + c.other);
        EXPECT_EQ(TailAfterCommon(u(c.text), u(c.other)), u(c.tail));
    }
}

TEST(MdlClass, WaitSecondsReadsHoursMinutesSeconds)
{
    // Hours, minutes and seconds are weighted 3600, 60 and 1, so "01:02:03" is 3600+120+3 = 3723.
    // Minutes may go past 59 and a non-numeric field counts 0. "-1:00:00" gives 0, not -3600.
    const struct { const char *text; qint64 seconds; } cases[] = {
        {"00:00:05", 5}, {"01:02:03", 3723}, {"00:90:00", 5400}, {"48:00:00", 172800},
        {"0:0:7", 7}, {"ab:cd:05", 5}, {"", 0}, {"-1:00:00", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WaitSeconds(u(c.text)), c.seconds);
    }
}

TEST(MdlClass, WaitForLastsItsFullLengthAcrossHoursAndMidnight)
{
    const QDate day(2026, 1, 5);
    // Each row starts the fake clock at a time and expects it to end exactly the duration later,
    // across an hour change and across midnight. A zero duration leaves the clock where it was.
    const struct { QTime start; const char *duration; QDateTime end; } cases[] = {
        {QTime(10, 59, 58), "00:00:05", QDateTime(day, QTime(11, 0, 3))},
        {QTime(23, 59, 58), "00:00:05", QDateTime(day.addDays(1), QTime(0, 0, 3))},
        {QTime(23, 59, 30), "00:01:00", QDateTime(day.addDays(1), QTime(0, 0, 30))},
        {QTime(9, 0, 0), "00:00:00", QDateTime(day, QTime(9, 0, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.duration);
        test::FakeClock clock(QDateTime(day, c.start));
        const QDateTime begin = clock.now();
        WaitFor(clock, u(c.duration));
        EXPECT_EQ(clock.now(), c.end);
        // The time slept must equal the whole span moved, for example 5000 ms from 10:59:58 to
        // 11:00:03.
        EXPECT_EQ(clock.sleptMs(), begin.msecsTo(c.end));
    }
}
