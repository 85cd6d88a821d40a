/*
 * Checks the message lookups against the shared text table by comparing each result with LoadText
 * for the id it should read. A lookup turns a language and a message number into an id counted
 * from a base: language 1 reads that id and language 2 reads the id 4000 higher. Numbers outside a
 * lookup's listed set, and language 0, give an empty string; general message 10 is the one
 * exception. Unit and link errors take negative codes with their own ids. Link errors also pick an
 * icon, and code -5 returns a fixed text instead of a table entry.
 */
#include "core/app/msglookup.h"
#include "core/app/texttable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace tavrel;

namespace {

// One lookup under test: a name used in failure messages, the function, the language 1 id of
// message number 1, and the numbers that must give text.
struct Lookup {
    const char *name;
    std::function<QString(int, int)> fn;
    // Number n reads id japaneseBase + n - 1. For example, MsgConfirm with number 2 reads 1301 in
    // language 1 and 5301 in language 2.
    int japaneseBase;
    std::set<int> listed;
};

// The one link error text that comes from no table id, so both languages expect this same string.
const QString CommunicationError = QStringLiteral(
    "Communication error.There is no power supply of the camera or the communication cable is "
    "not connected. The communication address is not correct.");

} // namespace

TEST(MsgLookup, ListedNumbersGiveTheirGroupTextOthersNothing)
{
    // General numbers are 1 to 22 without 10, which gives one text in every language and is
    // checked in its own test.
    std::set<int> general;
    for (int n = 1; n <= 22; ++n) {
        if (n != 10)
            general.insert(n);
    }
    const Lookup lookups[] = {
        {"MsgConfirm", MsgConfirm, 1300, {1, 2, 3, 4}},
        {"MsgSettingFile", MsgSettingFile, 1530, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"MsgDbMaker", MsgDbMaker, 3100,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18}},
        {"MsgDbInput", MsgDbInput, 3300, {1, 2, 3, 4}},
        {"MsgGeneral", MsgGeneral, 4000, general},
    };
    for (const Lookup &l : lookups) {
        // The range -2 to 30 also covers zero, negatives and numbers past the highest listed, and
        // all of these must come back empty.
        for (int n = -2; n <= 30; ++n) {
            // General number 10 would fail the rule for unlisted numbers, so it is skipped here.
            if (QLatin1String(l.name) == QLatin1String("MsgGeneral") && n == 10)
                continue;
            const bool isListed = l.listed.count(n) > 0;
            const int id = l.japaneseBase + n - 1;
            for (int language : {1, 2}) {
                const QString expected =
                    isListed ? LoadText(id + (language == 2 ? 4000 : 0)) : QString();
                EXPECT_EQ(l.fn(language, n), expected)
                    << l.name << "(" << n << ") language " << language;
                if (isListed) {
                    // Keeps the equality above from passing only because a listed id has an empty
                    // table entry.
                    EXPECT_FALSE(expected.isEmpty()) << l.name << "(" << n << ")";
                }
            }
            // Language 0 is neither Japanese nor English, so every listed number must also come
            // back empty for it.
            EXPECT_TRUE(l.fn(0, n).isEmpty()) << l.name << "(" << n << ") language 0";
        }
    }
}

TEST(MsgLookup, GeneralMessagesInBothLanguages)
{
    EXPECT_EQ(MsgGeneral(2, 17), QStringLiteral("Set the model from *Model selection menu."));
    EXPECT_EQ(MsgGeneral(1, 17), QStringLiteral("■選択ﾒﾆｭｰより機種の設定を行って下さい。"));
    // Number 10 ignores the language, including 0, and always answers in English.
    for (int language : {1, 2, 0})
        EXPECT_EQ(MsgGeneral(language, 10), QStringLiteral("Please input the name data base."));
    // 23 is one past the last general number.
    EXPECT_TRUE(MsgGeneral(2, 23).isEmpty());
    EXPECT_TRUE(MsgGeneral(1, 23).isEmpty());
    EXPECT_EQ(MsgConfirm(2, 2), QStringLiteral("Can I overwrite?"));
    EXPECT_EQ(MsgSettingFile(2, 13), QStringLiteral("Data is not correctly input."));
}

TEST(MsgLookup, UnitErrorsHaveTheirText)
{
    struct Case {
        int code;
        int englishId; // 0: no text
    };
    // Codes -1 to -10 read ids 5099 - code: -10 reads 5109. Zero, positive codes and -11 have no
    // text.
    const Case cases[] = {{-1, 5100}, {-2, 5101}, {-10, 5109}, {0, 0}, {1, 0}, {-11, 0}};
    for (int language : {1, 2}) {
        for (const Case &c : cases) {
            const QString message = unitErrorText(language, c.code);
            if (c.englishId == 0)
                EXPECT_TRUE(message.isEmpty()) << "code " << c.code;
            else
                EXPECT_EQ(message, LoadText(c.englishId - (language == 1 ? 4000 : 0)));
        }
    }
    EXPECT_EQ(unitErrorText(2, -2), QStringLiteral("When beginning to communicate, AC of PIC does "
                                                   "not become LOW.Unit is not connected."));
}

TEST(MsgLookup, LinkErrorsHaveTheirTextAndIcon)
{
    struct Case {
        int code;
        int japaneseId; // 0: no text; -1: the fixed communication text
        MsgIcon icon;
    };
    const MsgIcon error = MsgIcon::Critical;
    const MsgIcon warning = MsgIcon::Exclamation;
    // Most codes read 1120 - code, so -8 reads 1128. The exceptions are -5, which gives the fixed
    // text, -7, which has none, and -21, which reads 1122. Only -4 and -5 use the Critical icon.
    const Case cases[] = {{-3, 1123, warning}, {-4, 1124, error},   {-5, -1, error},
                          {-6, 1126, warning}, {-8, 1128, warning}, {-9, 1129, warning},
                          {-21, 1122, warning}, {-1, 0, warning},   {-2, 0, warning},
                          {-7, 0, warning},    {-10, 0, warning},   {0, 0, warning},
                          {3, 0, warning}};
    for (int language : {1, 2}) {
        for (const Case &c : cases) {
            const QString message = linkErrorText(language, c.code);
            if (c.japaneseId == 0) {
                EXPECT_TRUE(message.isEmpty()) << "code " << c.code;
                continue;
            }
            const QString expected = c.japaneseId < 0
                ? CommunicationError
                : LoadText(c.japaneseId + (language == 2 ? 4000 : 0));
            EXPECT_EQ(message, expected) << "code " << c.code << " language " << language;
            EXPECT_FALSE(message.isEmpty());
            // The icon is checked only for codes that have text.
            EXPECT_EQ(linkErrorIcon(c.code), c.icon) << "code " << c.code;
        }
    }
    EXPECT_EQ(linkErrorText(2, -9), QStringLiteral("The file does not exist."));
    // The fixed text is the same in language 1.
    EXPECT_EQ(linkErrorText(1, -5), CommunicationError);
}
