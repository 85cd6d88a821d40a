/*
 * Tests the helpers around Language.dat. The version check reads the last Version line as a
 * rounded number. The startup check rewrites older files or asks for conversion. The menu load
 * takes the language and version text from the first two items. The writers store a language
 * together with a given version. Round trips check that quoted items survive being stored again,
 * and that the program's own version is written when none was read.
 */
#include "core/app/languagefile.h"

#include "core/app/programversion.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// Language 2 with the program's version line; the startup check rewrites a file into exactly these
// bytes.
const QByteArray kCurrent = "Font=2\r\nVersion=3.1\r\n";

QString languageDat(const test::TempHome &home)
{
    return home.file(QStringLiteral("Language.dat"));
}

} // namespace

// kVersionNumber must be above 3, so a stored 3.1, read as 3, still counts as older than the
// program.
TEST(ProgramVersion, ComparisonDisplayAndCaption)
{
    EXPECT_LT(3, kVersionNumber);
    EXPECT_EQ(displayVersion(), QStringLiteral("3.11"));
    EXPECT_EQ(programVersionLine(), QStringLiteral("Version=3.1"));
    EXPECT_EQ(programCaption(), QStringLiteral("Tavrel 3.11 01/03"));
}

TEST(LanguageFile, VersionCheckReadsTheLastVersionLine)
{
    struct Case {
        QByteArray content;
        int expected;
    };
    // Every file whose number rounds below 3, or that has no usable version line, gives -1. For
    // example 2.5 rounds to the even 2, and text with no number reads as 0. Above that the rounded
    // number comes back: 2.6 gives 3, 3.5 and 4.5 both give 4, 3e1 gives 30, and a number too big
    // for 16 bits stops at 32767.
    const Case cases[] = {
        {kCurrent, 3},                            // 3.1 reads as 3
        {"Font=2\r\nVersion=2.5\r\n", -1},        // halves go to the even neighbour
        {"Font=2\r\nVersion=2.6\r\n", 3},
        {"Version=3.5", 4},
        {"Version=4.5", 4},
        {"VERSION=3.0\r\n", 3},                   // "version" in any case
        {"Version= 3.1kit", 3},                   // leading numeric part only
        {"Version=abc", -1},                      // no number reads as 0
        {"Version:3", 3},                         // any eighth character is skipped
        {"Version", -1},
        {" Version=3.1", -1},                     // the line must start with the word
        {"Font=2,Version=3.1", -1},
        {"Font=2\r\n", -1},                       // no version line
        {"", -1},
        {"Version=2.0\r\nVersion=3.1\r\n", 3},    // the last line wins
        {"Version=3.1\r\nVersion=2.0\r\n", -1},
        {"Version=3e1", 30},
        {"Version=99999999999999999999", 32767},  // kept within 16 bits, no overflow
        {"Version=-5", -1},
    };
    test::TempHome home;
    for (const Case &c : cases) {
        home.write(QStringLiteral("Language.dat"), c.content);
        EXPECT_EQ(KAModelCopy::checkVersion(languageDat(home)), c.expected)
            << c.content.toStdString();
    }
    // A missing file and a folder in its place both give kUnreadable, which is distinct from the
    // -1 that old or versionless files give.
    EXPECT_EQ(KAModelCopy::checkVersion(home.file(QStringLiteral("absent.dat"))),
              KAModelCopy::kUnreadable);
    home.mkdir(QStringLiteral("folder.dat"));
    EXPECT_EQ(KAModelCopy::checkVersion(home.file(QStringLiteral("folder.dat"))),
              KAModelCopy::kUnreadable);
}

TEST(LanguageFile, StartupCheckUpdatesOlderVersionsAndAsksForOldFormats)
{
    using KAModelCopy::StartupStep;
    struct Case {
        QByteArray before;
        StartupStep step;
        bool updated;
        QByteArray after;
    };
    // Files below 3 or without a version line are left untouched for conversion. Files at 3 up to
    // below 4 are rewritten to kCurrent, which turns language 1 into 2. A version of 4 is left
    // alone, bare line ends included.
    const Case cases[] = {
        {"Font=2\r\nVersion=2.5\r\n", StartupStep::NeedsConversion, false,
         "Font=2\r\nVersion=2.5\r\n"},
        {"Font=2\r\nVersion=2.6\r\n", StartupStep::Ready, true, kCurrent},
        // A stored 3.1 reads as 3, so the file is rewritten at every start and the
        // Japanese choice is replaced by English.
        {"Font=1\r\nVersion=3.1\r\n", StartupStep::Ready, true, kCurrent},
        {"Font=1\nVersion=4\n", StartupStep::Ready, false, "Font=1\nVersion=4\n"},
        {"Font=1\r\n", StartupStep::NeedsConversion, false, "Font=1\r\n"},
    };
    test::TempHome home;
    for (const Case &c : cases) {
        home.write(QStringLiteral("Language.dat"), c.before);
        const KAModelCopy::StartupCheck check = KAModelCopy::runStartupCheck(languageDat(home));
        EXPECT_EQ(check.step, c.step) << c.before.toStdString();
        EXPECT_EQ(check.updated, c.updated) << c.before.toStdString();
        EXPECT_EQ(check.updateError, QString());
        EXPECT_EQ(home.read(QStringLiteral("Language.dat")), c.after) << c.before.toStdString();
    }

    QFile::remove(languageDat(home));
    // With no file the check reports Unreadable and must not create one.
    EXPECT_EQ(KAModelCopy::runStartupCheck(languageDat(home)).step, StartupStep::Unreadable);
    EXPECT_FALSE(QFile::exists(languageDat(home)));
}

TEST(LanguageFile, MenuLoadTakesLanguageAndVersionFromTheFirstTwoItems)
{
    struct Case {
        QByteArray content;
        int languageBefore;
        int language;
        const char *versionText;
    };
    // Items are split at line ends and at commas outside quotes, then trimmed of blanks and of one
    // surrounding pair of quotes. The first item changes Language only when it is Font=1 or
    // Font=2. The second becomes VersionText whatever it says, so "Font=2,3" gives the text "3".
    const Case cases[] = {
        {"Font=1\r\nVersion=3.1\r\n", 2, 1, "Version=3.1"},
        {"Font=2\r\nVersion=3.0", 1, 2, "Version=3.0"},
        {"Font=J\r\nVersion=3.1\r\n", 1, 1, "Version=3.1"},  // neither 1 nor 2: unchanged
        {"Font=J\r\nVersion=3.1\r\n", 2, 2, "Version=3.1"},
        {"Font=1,Version=3.1\r\n", 2, 1, "Version=3.1"},      // a comma ends an item too
        {"Font=2,3\r\nVersion=3.1\r\n", 1, 2, "3"},
        {" \"Font=1\" \r\n  Version=3.1 \r\n", 2, 1, "Version=3.1"},
        {"\"Font=1,x\"\r\nVersion=3.1\r\n", 2, 2, "Version=3.1"}, // quoted commas stay
        {"Font=1", 2, 1, ""},                                  // no second item
        {"", 1, 1, ""},
    };
    test::TempHome home;
    for (const Case &c : cases) {
        home.write(QStringLiteral("Language.dat"), c.content);
        CurrentSelection selection;
        selection.Language = c.languageBefore;
        selection.VersionText = QStringLiteral("before");
        EXPECT_TRUE(loadLanguageFile(selection, languageDat(home))) << c.content.toStdString();
        EXPECT_EQ(selection.Language, c.language) << c.content.toStdString();
        EXPECT_EQ(selection.VersionText, QString::fromUtf8(c.versionText))
            << c.content.toStdString();
    }

    // A missing file makes loadLanguageFile return false and leaves both fields as they were.
    CurrentSelection untouched;
    untouched.Language = 1;
    untouched.VersionText = QStringLiteral("before");
    EXPECT_FALSE(loadLanguageFile(untouched, home.file(QStringLiteral("absent.dat"))));
    EXPECT_EQ(untouched.Language, 1);
    EXPECT_EQ(untouched.VersionText, QStringLiteral("before"));
}

TEST(LanguageFile, AVersionItemStoredReadsBackAsItWasRead)
{
    // Items in quotes keep commas, line ends and blanks: stored again, they keep their quotes.
    const char *files[] = {
        "Font=1\r\n\"Version=3,1\"\r\n",
        "Font=1\r\n\"  Version=3.1\t\"\r\n",
        "Font=2,\"Version=3.1\r\nmore\"\r\n",
        "Font=2\r\nVersion=\"3.1\"\r\n",
    };
    test::TempHome home;
    for (const char *file : files) {
        SCOPED_TRACE(file);
        home.write(QStringLiteral("Language.dat"), file);
        CurrentSelection read;
        ASSERT_TRUE(loadLanguageFile(read, languageDat(home)));
        // Storing a copy of what was read and reading it again must give the same VersionText, so
        // an item that needed quotes is written back in quotes.
        CurrentSelection stored = read;
        ASSERT_TRUE(storeLanguage(stored, 1, languageDat(home)).ok());
        CurrentSelection again;
        ASSERT_TRUE(loadLanguageFile(again, languageDat(home)));
        EXPECT_EQ(again.VersionText, read.VersionText);
        EXPECT_EQ(again.Language, 1);
    }

    // An item that begins with a quote and needs quotes cannot be stored: the file stays.
    home.write(QStringLiteral("Language.dat"), kCurrent);
    // This version text starts with a quote and holds a comma that needs quoting, so the write is
    // refused with an error about the quote and the file keeps its bytes.
    const Result<void> refused =
        writeLanguageFile(languageDat(home), 1, QStringLiteral("\"3,1"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().text.contains(QStringLiteral("holds a quote")));
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), kCurrent);
}

TEST(LanguageFile, WritersKeepTheVersionTheyAreGiven)
{
    test::TempHome home;
    home.write(QStringLiteral("Language.dat"), kCurrent);

    CurrentSelection selection;
    selection.VersionText = QStringLiteral("Version=3.0");
    EXPECT_TRUE(storeLanguage(selection, 1, languageDat(home)).ok());
    EXPECT_EQ(selection.Language, 1);
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=1\r\nVersion=3.0\r\n");
    EXPECT_TRUE(storeLanguage(selection, 2, languageDat(home)).ok());
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=3.0\r\n");

    // Without a version read at menu load the program's own version is stored, so the next
    // start does not take the file for an old one.
    selection.VersionText.clear();
    // With VersionText cleared, storeLanguage writes programVersionLine in place of the missing
    // text.
    EXPECT_TRUE(storeLanguage(selection, 1, languageDat(home)).ok());
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=1\r\nVersion=3.1\r\n");

    // writeLanguageFile stores even an older version it is given; checkVersion then reads the file
    // as kOutdated.
    EXPECT_TRUE(writeLanguageFile(languageDat(home), 2, QStringLiteral("Version=2.1")).ok());
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=2.1\r\n");
    EXPECT_EQ(KAModelCopy::checkVersion(languageDat(home)), KAModelCopy::kOutdated);
}
