/*
 * Tests the CSV reader and the sequence CSV export and import. readCsv splits text into records,
 * each with its fields and the line it starts on. writeSequenceCsv writes steps under a fixed
 * 14-column header. readSequenceCsv parses bytes back into steps for a given button number and
 * returns the steps and title, or a list of problems. When there are problems the steps list is
 * left empty. Problems are worded "line n, Field: ..." and are matched by prefix.
 */
#include "core/adjust/sequencecsv.h"
#include "core/app/csvreader.h"

#include <gtest/gtest.h>

namespace {

using namespace tavrel;

// The header that export begins with and import demands. Its 14 names are the field count every
// row must match.
const char *const Header =
    "ButNo,ButtonTitle,No,Page,Addr,Data,Mask,Action,Wait,Ok,Ng,Times,Interval,Comment\r\n";

TEST(CsvReader, QuotesCommasLineBreaksAndLines)
{
    const Result<QList<CsvRecord>> r =
        readCsv(QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",x\n,\n"));
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    ASSERT_EQ(r->size(), 3);
    EXPECT_EQ(r->at(0).fields, (QStringList{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(r->at(0).line, 1);
    EXPECT_EQ(r->at(1).fields, (QStringList{"two\nlines", "x"}));
    EXPECT_EQ(r->at(1).line, 3);
    EXPECT_EQ(r->at(2).fields, (QStringList{"", ""}));
    EXPECT_EQ(r->at(2).line, 5);

    const std::pair<const char *, const char *> broken[] = {
        {"a\n\"open,b\nc", "line 2: a quote is not closed"},
        {"a\n\"x\"y,b", "line 2: text after a closing quote"},
        {"a\nx\"y\",b", "line 2: a quote inside a field"},
    };
    for (const auto &[text, message] : broken) {
        const Result<QList<CsvRecord>> bad = readCsv(QString::fromUtf8(text));
        ASSERT_FALSE(bad.ok()) << text;
        EXPECT_TRUE(bad.error().text.startsWith(QString::fromUtf8(message)))
            << bad.error().text.toStdString();
    }
}

SequenceStep step(int no, const QString &action, const QString &comment)
{
    SequenceStep s;
    s.ButNo = 4;
    // A comma and quotes in the title make the round trip exercise CSV quoting.
    s.ButtonTitle = QStringLiteral("Focus, \"fine\"");
    s.No = no;
    s.Action = action;
    s.Comment = comment;
    return s;
}

TEST(SequenceCsv, RoundTripKeepsEveryFieldAndMovesTheButton)
{
    QList<SequenceStep> steps{step(1, "Write", "line\nbreak, comma"),
                              step(2, "Calcu", "M1=D*2"), step(3, "2ByteChk", "ｶﾒﾗ"),
                              step(4, "Check", " ")};
    steps[1].Mask = "M1";
    steps[2].Addr = "--";
    steps[2].Mask = "0202";
    steps[3].Addr = "M1";
    steps[3].Ok = 1;
    steps[3].Ng = 4;
    // 32767 is the top of the Wait range the reader accepts.
    steps[3].Wait = 32767;
    const QByteArray csv = writeSequenceCsv(steps);
    EXPECT_TRUE(csv.startsWith(Header));
    // Read back under button 9, so every step is expected with ButNo 9 instead of 4.
    const SequenceCsvImport back = readSequenceCsv(csv, 9);
    ASSERT_TRUE(back.problems.isEmpty()) << back.problems.join('\n').toStdString();
    EXPECT_EQ(back.title, steps[0].ButtonTitle);
    ASSERT_EQ(back.steps.size(), steps.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        SequenceStep expected = steps[i];
        expected.ButNo = 9;
        const SequenceStep &got = back.steps[i];
        // Both steps are compared by writing them to CSV again, which compares every field without
        // a field-by-field equality.
        EXPECT_EQ(writeSequenceCsv({got}), writeSequenceCsv({expected})) << i;
    }
}

TEST(SequenceCsv, EveryBadRowIsNamedByLineAndField)
{
    const QByteArray csv = QByteArray(Header)
        + "1,T,1,G,10,00,00,Write,0,0,0,0,0,a\r\n"          // page not hex
        + "1,T,2,0,100,00,00,Write,0,0,0,0,0,b\r\n"         // addr too long
        + "1,T,3,0,10,00,00,Writes,0,0,0,0,0,c\r\n"         // unknown action
        + "1,T,4,0,10,00,00,Write,x,0,0,0,0,d\r\n"          // wait not a number
        + "1,T,4,0,10,00,00,Write,0,12,0,0,0,e\r\n"         // No again; Ok to no step
        + "1,U,6,0,10,00,00,Write,0,0,0,-1,0,f\r\n"         // other title; negative times
        + "1,T,7,0,10,00,00,Write,0,0,0,0\r\n"              // 12 fields
        + "1,T,8,0,00,00,00,Check,0,0,0,0,0,\r\n"           // untouched among several
        + "1,T,9,0,M3,00,ZZ,Calcu,0,0,0,0,0,ZZ=1\r\n"       // a Calcu's Mask is its left side
        + "1,T,10,0,10,00,1FFFF,Check,0,0,0,0,0,g\r\n";     // mask too long
    const SequenceCsvImport out = readSequenceCsv(csv, 1);
    EXPECT_TRUE(out.steps.isEmpty());
    const QStringList expected{
        "line 2, Page: \"G\" is not one hexadecimal digit",
        "line 3, Addr: \"100\" is longer than 2 characters",
        "line 4, Action: \"Writes\" is none of Write",
        "line 5, Wait: \"x\" is no whole number from 0 to 32767",
        "line 6, No: 4 is also on line 5",
        "line 7, ButtonTitle: \"U\" differs from the first row's \"T\"",
        "line 7, Times: \"-1\" is no whole number",
        "line 8: 12 fields, not 14",
        "line 11, Mask: \"1FFFF\" is longer than 4 characters",
        "line 6, Ok: there is no step No 12",
        "line 9: an untouched step",
    };
    for (const QString &piece : expected) {
        const bool found = std::any_of(out.problems.begin(), out.problems.end(),
                                       [&](const QString &p) { return p.startsWith(piece); });
        EXPECT_TRUE(found) << piece.toStdString() << "\nin\n"
                           << out.problems.join('\n').toStdString();
    }
    // The count must equal the list, so no row draws any problem beyond those listed.
    EXPECT_EQ(out.problems.size(), expected.size()) << out.problems.join('\n').toStdString();
}

TEST(SequenceCsv, RefusesAWrongHeaderAnEmptyFileAndBrokenQuotes)
{
    EXPECT_TRUE(readSequenceCsv("No,Page\r\n1,0\r\n", 1).problems.first().startsWith(
        "line 1: the header must be ButNo,ButtonTitle,No"));
    EXPECT_EQ(readSequenceCsv(Header, 1).problems, QStringList{"the file holds no step"});
    EXPECT_EQ(readSequenceCsv(QByteArray(Header) + "1,\"T,1\r\n", 1).problems,
              QStringList{"line 2: a quote is not closed"});
    // A byte order mark before the header is no part of it.
    EXPECT_TRUE(readSequenceCsv(QByteArray("\xEF\xBB\xBF") + Header
                                    + "1,T,1,0,10,00,00,Write,0,0,0,0,0,a\r\n", 1)
                    .problems.isEmpty());
}

TEST(SequenceCsv, AProblemQuotesOnlyAShortPieceOfTheFieldAsItIs)
{
    // A damaged file may hold megabytes in one field; a "%2" in it is text, not a place
    // for a number.
    const QByteArray huge(5000, 'Z');
    const QByteArray csv = QByteArray(Header)
        + "1," + huge + ",1,0,10,00,00,Write,0,0,0,0,0,a\r\n"
        + "1,T,2,0,10,00,00," + huge + ",%2x,0,0,0,0,b\r\n";
    const SequenceCsvImport out = readSequenceCsv(csv, 1);
    // The expected excerpt is the first 40 characters in quotes, followed by "...".
    const QString excerpt = QStringLiteral("\"%1...\"").arg(QString(40, QLatin1Char('Z')));
    // The length limits show here: ButtonTitle 60 and Action 8. "%2x" must appear as typed, so a
    // quoted field never fills an arg() placeholder. The title mismatch quotes the first row's
    // long title, also cut short.
    const QStringList expected{
        "line 2, ButtonTitle: " + excerpt + " is longer than 60 characters",
        "line 3, Action: " + excerpt + " is longer than 8 characters",
        "line 3, Wait: \"%2x\" is no whole number from 0 to 32767",
        "line 3, Action: " + excerpt + " is none of ",
        "line 3, ButtonTitle: \"T\" differs from the first row's " + excerpt,
    };
    // Here the order is checked as well: within a row, the length problem comes before the value
    // problems.
    ASSERT_EQ(out.problems.size(), expected.size()) << out.problems.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(out.problems[i].startsWith(expected[i])) << out.problems[i].toStdString();
}

TEST(SequenceCsv, AFileOfManyBadRowsNamesTheFirstProblemsAndCountsTheRest)
{
    QByteArray csv(Header);
    // Every row has a bad Page, and every row after the first repeats No 1. That gives 1 + 29 * 2
    // = 59 problems. The list shows 20 of them, then "39 more problems", for 21 entries.
    for (int row = 0; row < 30; ++row)
        csv += "1,T,1,G,10,00,00,Write,0,0,0,0,0,a\r\n";
    const SequenceCsvImport out = readSequenceCsv(csv, 1);
    ASSERT_EQ(out.problems.size(), 21);
    EXPECT_EQ(out.problems.first(),
              QStringLiteral("line 2, Page: \"G\" is not one hexadecimal digit"));
    EXPECT_EQ(out.problems.last(), QStringLiteral("39 more problems"));
}

TEST(SequenceCsv, AButtonTheTableCannotHoldIsRefused)
{
    // The rows carry the button when they are written again: 0 or 32768 would make a file
    // that reads back refused.
    const QByteArray csv = QByteArray(Header) + "1,T,1,0,10,00,00,Write,0,0,0,0,0,a\r\n";
    // The button number is checked first: 0, -1 and 32768 each give that single problem and no
    // steps. 32767 is accepted and set on each step.
    for (const int butNo : {0, -1, 32768}) {
        const SequenceCsvImport out = readSequenceCsv(csv, butNo);
        EXPECT_TRUE(out.steps.isEmpty());
        EXPECT_EQ(out.problems, QStringList{QStringLiteral("button %1: a button is numbered "
                                                           "from 1 to 32767").arg(butNo)});
    }
    const SequenceCsvImport highest = readSequenceCsv(csv, 32767);
    ASSERT_EQ(highest.steps.size(), 1);
    EXPECT_EQ(highest.steps[0].ButNo, 32767);
}

TEST(SequenceCsv, AFileThatIsNotUtf8IsReadInTheLegacyCodePage)
{
    // A spreadsheet saving CSV on a Japanese system writes CP932, as the other text files of
    // the program may be: the texts are read as they were meant, not as replacement marks.
    const QByteArray row = "1,\x92\xb2\x90\xae,1,0,10,00,00,Write,0,0,0,0,0,"
                           "\x83\x4a\x83\x81\x83\x89\r\n";
    const SequenceCsvImport out = readSequenceCsv(QByteArray(Header) + row, 1);
    ASSERT_TRUE(out.problems.isEmpty()) << out.problems.join('\n').toStdString();
    EXPECT_EQ(out.title, QString::fromUtf8("調整"));
    EXPECT_EQ(out.steps.at(0).Comment, QString::fromUtf8("カメラ"));
}

TEST(SequenceCsv, AByteNeitherUtf8NorTheLegacyCodePageIsRefusedWithItsLine)
{
    // 0xFF is no byte of CP932: decoded it would be stored as a stand-in control character.
    const QByteArray good = "1,\x92\xb2\x90\xae,1,0,10,00,00,Write,0,0,0,0,0,ok\r\n";
    const QByteArray bad = "1,\x92\xb2\x90\xae,2,0,10,00,00,Write,0,0,0,0,0,x\xFFy\r\n";
    const SequenceCsvImport out = readSequenceCsv(QByteArray(Header) + good + bad, 1);
    EXPECT_TRUE(out.steps.isEmpty());
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_TRUE(out.problems.first().startsWith(QStringLiteral("line 3: a byte that is neither "
                                                               "UTF-8 nor CP932")))
        << out.problems.first().toStdString();
}

} // namespace
