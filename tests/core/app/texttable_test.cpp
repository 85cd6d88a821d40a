/*
 * Checks the built-in text table against reference lists kept in data/ beside this source.
 * LoadText(id) must return each listed text exactly, and hasText reports which ids exist. Japanese
 * texts occupy 1000–4999 and English texts 5000–8999, each English id being its Japanese partner
 * plus 4000. text and textBase choose the block by language number. parseTextTable is tested
 * separately on raw bytes: tab-separated id and text with escapes resolved, where bad lines are
 * skipped and reported.
 */
#include "core/app/texttable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

using namespace tavrel;

namespace {

/// Reads one of the reference lists beside this file: "id<TAB>text" lines, taken verbatim.
std::map<int, QString> referenceList(const char *name)
{
    // ctest names the source tree; __FILE__ may be relative to a build folder (ccache).
    const QString source = qEnvironmentVariable("TAVREL_TEST_SOURCE");
    // Without the environment variable the folder of __FILE__ is used, which only works when that
    // path is absolute.
    const QDir here = source.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).dir()
                                       : QDir(source + QStringLiteral("/tests/core/app"));
    const QString path = here.filePath(QStringLiteral("data/") + QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    std::map<int, QString> out;
    // The file is split only on LF, and the text after the first tab is kept as it is, spaces
    // included.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Skips the empty piece that a final newline leaves.
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // For a line without a tab, indexOf gives -1, so both left(-1) and mid(0) return the whole
        // line, and toInt yields 0 for a non-number. A later duplicate id overwrites an earlier
        // one.
        out[line.left(tab).toInt()] = line.mid(tab + 1);
    }
    return out;
}

// Both ends are inclusive, and every number in the range costs one hasText call.
QList<int> idsIn(int from, int to)
{
    QList<int> ids;
    for (int id = from; id <= to; ++id) {
        if (hasText(id))
            ids << id;
    }
    return ids;
}

} // namespace

TEST(TextTable, EveryEnglishTextIsExactlyTheReferenceText)
{
    const auto reference = referenceList("english_texts.tsv");
    // Fixing the count catches a truncated or missing reference file, which would otherwise pass
    // with few or no checks.
    ASSERT_EQ(reference.size(), 311u);
    for (const auto &[id, expected] : reference)
        EXPECT_EQ(LoadText(id), expected) << "id " << id;
    // ... and an English text beyond the list is one of the program's own, with its
    // Japanese partner.
    for (int id : idsIn(5000, 8999)) {
        if (!reference.count(id)) {
            EXPECT_TRUE(hasText(id - 4000)) << "English id " << id << " has no Japanese text";
        }
    }
}

TEST(TextTable, EveryJapaneseMessageIsExactlyTheReferenceText)
{
    const auto reference = referenceList("japanese_messages.tsv");
    ASSERT_EQ(reference.size(), 91u);
    for (const auto &[id, expected] : reference)
        EXPECT_EQ(LoadText(id), expected) << "id " << id;
}

TEST(TextTable, JapaneseAndEnglishTextsComeInPairs)
{
    const QList<int> japanese = idsIn(1000, 4999);
    const QList<int> english = idsIn(5000, 8999);
    // Every text comes in both languages, but one English text (5506).
    EXPECT_GE(japanese.size(), 310);
    // The one extra English text is 5506, whose Japanese slot 1506 is empty.
    EXPECT_EQ(english.size(), japanese.size() + 1);
    for (int id : japanese) {
        EXPECT_TRUE(hasText(id + 4000)) << "no English partner for " << id;
        EXPECT_FALSE(LoadText(id).trimmed().isEmpty()) << "empty Japanese text " << id;
    }
    for (int id : english) {
        if (id != 5506) {
            EXPECT_TRUE(hasText(id - 4000)) << "no Japanese partner for " << id;
        }
    }
    EXPECT_FALSE(hasText(1506));
    EXPECT_EQ(LoadText(5506), QStringLiteral("(The plural is possible.)"));
    // No text exists in the scanned ranges outside 1000–8999.
    EXPECT_TRUE(idsIn(0, 999).isEmpty());
    EXPECT_TRUE(idsIn(9000, 20000).isEmpty());
}

TEST(TextTable, UnknownIdGivesEmptyText)
{
    // 1006 lies inside the Japanese range but has no text, so gaps also read as empty.
    EXPECT_TRUE(LoadText(1006).isEmpty());
    EXPECT_TRUE(LoadText(0).isEmpty());
    EXPECT_TRUE(LoadText(-1).isEmpty());
}

TEST(TextTable, BaseFollowsLanguage)
{
    struct Case {
        int language;
        int expectedBase;
        QString text; // text(language, 1060, 17)
    };
    // Language 1 keeps the base at 1060, and language 2 moves it 4000 up to 5060. Any other
    // language number gives base 0 and an empty text.
    const Case cases[] = {
        {1, 1060, QStringLiteral("ﾒﾆｭｰへ")},
        {2, 5060, QStringLiteral("To menu")},
        {0, 0, QString()},
        {3, 0, QString()},
        {-1, 0, QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(textBase(c.language, 1060), c.expectedBase) << "language " << c.language;
        EXPECT_EQ(text(c.language, 1060, 17), c.text) << "language " << c.language;
    }
    // Spaces at either end are part of the texts.
    EXPECT_EQ(text(2, 1000, 20), QStringLiteral(" On"));
    EXPECT_EQ(text(2, 1060, 2), QStringLiteral("*** Select the model. *** "));
}

TEST(TextTableFormat, ParsesLinesKeepingSpacesAndEscapes)
{
    QStringList problems;
    // The input starts with a UTF-8 byte order mark and mixes CRLF and LF endings. The blank line
    // is ignored, not reported.
    const QByteArray content = "\xEF\xBB\xBF"
                               "1000\tPlain\r\n"
                               "1001\t  spaced  \n"
                               "\n"
                               "1002\ttab\\there\\nnext\\\\end\n"
                               "1003\t\n"
                               "1004\t\xEF\xBD\xB6\xEF\xBE\x91"; // no final line end
    // problems collects one message per rejected line.
    const QHash<int, QString> t = parseTextTable(content, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.size(), 5);
    EXPECT_EQ(t.value(1000), QStringLiteral("Plain"));
    EXPECT_EQ(t.value(1001), QStringLiteral("  spaced  "));
    EXPECT_EQ(t.value(1002), QStringLiteral("tab\there\nnext\\end"));
    // An id whose text is empty is still an entry.
    EXPECT_TRUE(t.contains(1003));
    EXPECT_EQ(t.value(1004), QStringLiteral("ｶﾑ"));
}

TEST(TextTableFormat, SkipsAndReportsBadLines)
{
    // Each line is rejected for exactly one reason: no tab, an empty id, a non-numeric id, an
    // unknown escape, or a backslash at the very end.
    const QByteArray cases[] = {
        "no tab here\n",
        "\tno id\n",
        "12x\tbad id\n",
        "1000\tbad escape \\q\n",
        "1000\tdangling \\",
    };
    for (const QByteArray &content : cases) {
        QStringList problems;
        EXPECT_TRUE(parseTextTable(content, &problems).isEmpty()) << content.constData();
        EXPECT_EQ(problems.size(), 1) << content.constData();
    }
    QStringList problems;
    // For a duplicate id the first text is kept and the second line is counted as a problem.
    const QHash<int, QString> t = parseTextTable("1000\tfirst\n1000\tsecond\n", &problems);
    EXPECT_EQ(t.value(1000), QStringLiteral("first"));
    EXPECT_EQ(problems.size(), 1);
}
