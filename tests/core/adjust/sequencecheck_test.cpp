/*
 * Tests checkSequence, which looks over a list of sequence steps and returns one line per finding,
 * each with the step No and a text. Steps start from a baseline that draws no finding. They are
 * then varied by the calcu and check builders or by a with() lambda, so each case shows only the
 * fault it is about. The table test checks the number of lines first, then each line's No and a
 * piece its text must hold. Lines must come in the order the expected list gives.
 */
#include "core/adjust/sequencecheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavrel {
// Prints a finding the way sequenceCheckText renders it, "No n: text", so a failed comparison of
// lines is readable.
inline void PrintTo(const SequenceCheckLine &line, std::ostream *out)
{
    *out << sequenceCheckText(line).toStdString();
}
} // namespace tavrel

namespace {

using tavrel::SequenceCheckLine;
using tavrel::SequenceStep;

/// A step the check has nothing to say about unless the case changes it.
SequenceStep sound(int no, const QString &action = QStringLiteral("Write"))
{
    // Addr "10" and Comment "step" fill fields that a default-built SequenceStep leaves empty. The
    // "untouched" cases use such a default step to draw the finding these values avoid.
    SequenceStep s;
    s.No = no;
    s.Action = action;
    s.Addr = QStringLiteral("10");
    s.Comment = QStringLiteral("step");
    return s;
}

SequenceStep calcu(int no, const QString &expression)
{
    SequenceStep s = sound(no, QStringLiteral("Calcu"));
    s.Comment = expression;
    // The Mask carries the left side of the expression, the part before the first '='. For
    // "M1=D*2" that is "M1". For "5+1", which has no '=', it is the whole text.
    s.Mask = expression.section(QLatin1Char('='), 0, 0);
    return s;
}

SequenceStep check(int no, const QString &addr)
{
    // Data and Mask get fixed two-digit hexadecimal values, so only Addr varies between cases.
    SequenceStep s = sound(no, QStringLiteral("Check"));
    s.Addr = addr;
    s.Data = QStringLiteral("80");
    s.Mask = QStringLiteral("05");
    return s;
}

// A step may appear in several pairs: step 3 in the hexadecimal case has two findings.
struct CheckCase {
    const char *name;
    QList<SequenceStep> steps;
    /// Which steps get a line, and a piece each line's text must hold.
    QList<std::pair<int, QString>> expected;
};

void PrintTo(const CheckCase &c, std::ostream *out)
{
    *out << c.name;
}

class SequenceCheckTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SequenceCheckTable, NamesEachFindingsStep)
{
    const CheckCase &c = GetParam();
    const QList<SequenceCheckLine> lines = tavrel::checkSequence(c.steps);
    // On a count mismatch, the lambda lists every line actually returned, so the failure shows
    // what the check found.
    ASSERT_EQ(lines.size(), c.expected.size()) << [&] {
        std::string all;
        for (const SequenceCheckLine &l : lines)
            all += tavrel::sequenceCheckText(l).toStdString() + "\n";
        return all;
    }();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].No, c.expected[i].first) << i;
        EXPECT_TRUE(lines[i].text.contains(c.expected[i].second))
            << lines[i].text.toStdString() << " lacks " << c.expected[i].second.toStdString();
    }
}

// The step is taken by value and changed by the lambda, so each call yields a modified copy. The
// auto parameter makes this a function template.
SequenceStep with(SequenceStep s, auto change)
{
    change(s);
    return s;
}

// Q turns the UTF-8 literals of the table into QString, including the non-ASCII expected pieces.
const auto Q = [](const char *t) { return QString::fromUtf8(t); };

// Some worked rows. Ok 2 and Ng 1 in a two-step list are fine, but 4 in a gap and 9 past step 5
// are flagged. "write" in lower case is an unknown action. "M1=10/(M2-2)" divides by a value that
// is zero only at times, so it draws no finding, while "M2=10/(M3-M3)" always divides by zero and
// draws "Not understand.". M1=255 and M3=0-1 always give a value the run judges NG, but &HFE (254)
// does not. "m2" counts as the memory M2 that step 2 sets. "M3 =1" fails on its left side, so M3
// counts as never set.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceCheckTable,
    ::testing::Values(
        CheckCase{"sound sequence", {sound(1), calcu(2, Q("M1=D*2")), check(3, Q("M1")),
                                     sound(4, Q("Jump")), sound(5, Q("InputKey"))},
                  {}},
        CheckCase{"empty sequence", {}, {}},
        CheckCase{"jump past the end and to a gap",
                  {with(sound(1), [](auto &s) { s.Ok = 4; }),
                   with(sound(2), [](auto &s) { s.Ng = 9; }), sound(3), sound(5)},
                  {{1, Q("No 4, which no step has")}, {2, Q("No 9, past the last step (5)")}}},
        CheckCase{"targets at the ends are fine",
                  {with(sound(1), [](auto &s) { s.Ok = 2; s.Ng = 1; }), sound(2)}, {}},
        CheckCase{"unknown and missing action",
                  {sound(1, Q("write")), sound(2, Q("")), sound(3, Q("Calc"))},
                  {{1, Q("\"write\" is unknown")}, {2, Q("no action")},
                   {3, Q("\"Calc\" is unknown")}}},
        CheckCase{"untouched step among others, alone it is fine",
                  {sound(1), with(SequenceStep{}, [](auto &s) { s.No = 2; s.Action = "Write"; })},
                  {{2, Q("untouched")}}},
        CheckCase{"a lone untouched step", {with(SequenceStep{}, [](auto &s) {
                      s.No = 1; s.Action = "Write"; })}, {}},
        CheckCase{"refused expressions carry the evaluator's message",
                  {calcu(1, Q("M1=2*-3")), calcu(2, Q("5+1")), calcu(3, Q("A=1")),
                   calcu(4, Q("D=(1+2")), calcu(5, Q("M2=1.2.3")), calcu(6, Q("M3=X"))},
                  {{1, Q("Not understand.")}, {2, Q("=がありません")},
                   {3, Q("The mistake is found in the left side.")},
                   {4, Q("The number of () is not corresponding.")},
                   {5, Q("The mistake is found in the decimal point.")},
                   {6, Q("The character which cannot be understood")}}},
        CheckCase{"division by what is 0 only at times is no fault, by 0 always is",
                  {calcu(1, Q("M1=10/(M2-2)")), calcu(2, Q("M2=10/(M3-M3)")),
                   calcu(3, Q("M3=D/(D-10)"))},
                  {{2, Q("Not understand.")}}},
        CheckCase{"constant value the run judges NG",
                  {calcu(1, Q("M1=255")), calcu(2, Q("M2=&HFE")), calcu(3, Q("M3=0-1")),
                   calcu(4, Q("D=M1+300"))},
                  {{1, Q("always gives 255")}, {3, Q("always gives -1")}}},
        CheckCase{"memory checked before any Calcu sets it",
                  {check(1, Q("M2")), calcu(2, Q("M2=1")), check(3, Q("m2")), check(4, Q("M3")),
                   calcu(5, Q("M3 =1"))},
                  {{1, Q("M2, which no earlier Calcu sets")},
                   {4, Q("M3, which no earlier Calcu sets")},
                   {5, Q("left side")}}},
        CheckCase{"steps given out of order are judged in rising No",
                  {check(3, Q("M1")), calcu(1, Q("M1=4"))}, {}},
        CheckCase{"fields that are not hexadecimal",
                  {with(sound(1), [](auto &s) { s.Addr = "G1"; }),
                   with(sound(2), [](auto &s) { s.Page = ""; }),
                   with(check(3, Q("--")), [](auto &s) { s.Mask = "5X"; }),
                   with(sound(4, Q("InputKey")), [](auto &s) { s.Page = "?"; })},
                  {{1, Q("Addr \"G1\" is not hexadecimal")}, {2, Q("Page \"\"")},
                   {3, Q("Addr \"--\"")}, {3, Q("Mask \"5X\"")}}},
        CheckCase{"bit masks without bits",
                  {with(sound(1, Q("CheckBit")), [](auto &s) { s.Data = "01"; }),
                   with(sound(2, Q("WriteBit")), [](auto &s) { s.Mask = "100"; }),
                   with(sound(3, Q("CheckBit")), [](auto &s) { s.Mask = "80"; })},
                  {{1, Q("judges the step NG")}, {2, Q("changes nothing")}}},
        CheckCase{"two-byte checks",
                  {with(sound(1, Q("2ByteChk")), [](auto &s) { s.Addr = "--"; s.Data = "40";
                       s.Mask = "02"; }),
                   with(sound(2, Q("2ByteChk")), [](auto &s) { s.Addr = "--"; s.Data = "--"; }),
                   with(sound(3, Q("2ByteChk")), [](auto &s) { s.Addr = "20"; s.Data = "12";
                       // A four-digit Mask on a 2ByteChk draws no finding; only step 2, with Addr
                       // and Data both "--", does.
                       s.Mask = "0020"; })},
                  {{2, Q("both \"--\"")}}},
        CheckCase{"numbering",
                  {sound(0), sound(1), sound(1)},
                  {{0, Q("no step number")}, {1, Q("More than one step")}}},
        CheckCase{"a jump to itself loops until Stop",
                  {with(sound(1, Q("Jump")), [](auto &s) { s.Ok = 1; }),
                   with(sound(2, Q("Check")), [](auto &s) { s.Ok = 2; })},
                  {{1, Q("jumps to itself")}}}));

TEST(SequenceCheck, LineTextNamesTheStep)
{
    // The line text is the step number prefixed as "No 7: " before the finding.
    EXPECT_EQ(tavrel::sequenceCheckText({7, QStringLiteral("Something.")}),
              QStringLiteral("No 7: Something."));
}

} // namespace
