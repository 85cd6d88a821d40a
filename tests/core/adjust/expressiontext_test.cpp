/*
 * Tests the text stages that an adjustment expression goes through: the character screen, the
 * shape check of "target=expression", replacement of "&H" hex literals by decimal text, and
 * replacement of D and M operands by values. Each stage is called directly on a string. Its output
 * text and ExpressionError are compared with what the next stage should receive. replaceOperands
 * takes a memory array and a reader callback, and the tests count the callback's calls to pin down
 * when the device value D is read. Table rows stream their input on failure, so a failing row
 * names itself.
 */
#include "core/adjust/expressiontext.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using tavrel::CalcMemory;
using tavrel::ExpressionError;
using namespace tavrel::test;

// An empty expected string means no forbidden character was found. The character reported is
// upper-cased, so "1x+y" reports "X". Letters whose capitals happen to be allowed ASCII letters
// are still refused.
TEST(ExpressionCharacters, FirstForbiddenCharacterUpperCased)
{
    const struct {
        QString text;
        QString forbidden;
    } cases[] = {
        {QStringLiteral("D=1+2*3/4^5-(6) .789"), QString()},
        {QStringLiteral("d=m1*&hff+&HABCEF"), QString()},
        {QStringLiteral("a=1"), QString()}, // A is a hex digit: the left side is judged later
        {QString(), QString()},
        {QStringLiteral("D=X"), QStringLiteral("X")},
        {QStringLiteral("D=1x+y"), QStringLiteral("X")},
        {QStringLiteral("D=1,5"), QStringLiteral(",")},
        {QStringLiteral("D=\t1"), QStringLiteral("\t")},
        {QStringLiteral("D＝1"), QStringLiteral("＝")}, // the full-width sign is not "="
        // Letters outside ASCII whose capitals are allowed ones stay refused.
        {QStringLiteral("D=1\u0131"), QStringLiteral("I")},
        {QStringLiteral("D=\u0430"), QStringLiteral("\u0410")},
        {QStringLiteral("M1=\U0001F600"), QStringLiteral("\U0001F600")},
        {QStringLiteral("D=1") + QChar(0), QString(QChar(0))},
    };
    // Both sides go through str() so a mismatch prints as text, followed by the row's input.
    for (const auto &c : cases) {
        EXPECT_EQ(str(tavrel::firstForbiddenCharacter(c.text)), str(c.forbidden))
            << str(c.text);
    }
}

TEST(ExpressionCharacters, CountIsExactAndCaseSensitive)
{
    // "mM" holds one 'M': counting does not fold case, although the character screen does.
    EXPECT_EQ(tavrel::countCharacter(QStringLiteral("D==1"), QLatin1Char('=')), 2);
    EXPECT_EQ(tavrel::countCharacter(QStringLiteral("mM"), QLatin1Char('M')), 1);
    EXPECT_EQ(tavrel::countCharacter(QString(), QLatin1Char('=')), 0);
}

// Every character keeps its hexadecimal place even when it is no digit. For example "1F" gives
// 1*16 + 15 = 31, while "1-" gives 1*16 + 0 = 16, so '-' counts as 0 in its place.
TEST(ExpressionCharacters, HexTextValueKeepsThePlaceOfEveryCharacter)
{
    EXPECT_EQ(tavrel::hexTextValue(QStringLiteral("1F")), 31);
    EXPECT_EQ(tavrel::hexTextValue(QStringLiteral("ff")), 255);
    EXPECT_EQ(tavrel::hexTextValue(QStringLiteral("--")), 0);
    EXPECT_EQ(tavrel::hexTextValue(QStringLiteral("1-")), 16);
    EXPECT_EQ(tavrel::hexTextValue(QString()), 0);
    // 7FFFFFFF is the largest positive 32-bit value, which is also the largest literal the
    // replacement tests accept.
    EXPECT_EQ(tavrel::hexTextValue(QStringLiteral("7FFFFFFF")), 0x7FFFFFFF);
}

// The checks run in order: characters, then the count of '=', then the left side. "X=1=2"
// therefore reports BadCharacter, not NoSingleEquals. An empty right side passes, because this
// check looks only at the shape.
TEST(ExpressionFormat, ShapeOfTheExpression)
{
    const struct {
        const char *expression;
        ExpressionError error;
    } cases[] = {
        {"D=1", ExpressionError::None},
        {"d=5", ExpressionError::None},
        {"m9=M1+1", ExpressionError::None},
        {"D=", ExpressionError::None}, // the right side is the run's business
        {"A=1", ExpressionError::LeftSide},
        {"M0=1", ExpressionError::LeftSide},
        {"M10=1", ExpressionError::LeftSide},
        {"DD=1", ExpressionError::LeftSide},
        {" D=1", ExpressionError::LeftSide},
        {"=1", ExpressionError::LeftSide},
        {"D==1", ExpressionError::NoSingleEquals},
        {"D=1=2", ExpressionError::NoSingleEquals},
        {"5+1", ExpressionError::NoSingleEquals},
        {"", ExpressionError::NoSingleEquals},
        {"X=1=2", ExpressionError::BadCharacter}, // characters are checked first
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tavrel::checkExpressionFormat(QString::fromUtf8(c.expression)), c.error)
            << c.expression;
    }
}

// D maps to 0 and M1 to M9 map to their number. Anything else gives a result that tests false,
// including a bare "M", a trailing space and empty text.
TEST(ExpressionFormat, LeftSideTargets)
{
    EXPECT_EQ(tavrel::leftSideTarget(QStringLiteral("D")), 0);
    EXPECT_EQ(tavrel::leftSideTarget(QStringLiteral("d")), 0);
    EXPECT_EQ(tavrel::leftSideTarget(QStringLiteral("M1")), 1);
    EXPECT_EQ(tavrel::leftSideTarget(QStringLiteral("m9")), 9);
    EXPECT_FALSE(tavrel::leftSideTarget(QStringLiteral("M")));
    EXPECT_FALSE(tavrel::leftSideTarget(QStringLiteral("D ")));
    EXPECT_FALSE(tavrel::leftSideTarget(QString()));
}

// One hex row holds the input, the text expected after replacement, and the expected error.
struct HexCase {
    const char *text;
    const char *result;
    ExpressionError error;
};

// Found by argument lookup in this anonymous namespace, so a failing parameter prints as its
// fields instead of raw bytes.
void PrintTo(const HexCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> \"" << c.result << "\" "
        << tavrel::expressionErrorName(c.error);
}

class HexLiterals : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexLiterals, BecomeDecimalText)
{
    // The text is compared even when replacement fails. Refused rows expect what was already
    // converted to stay converted: in "&H10&H10" the first literal becomes 16 before the glued
    // second one is refused.
    const auto out = tavrel::replaceHexLiterals(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(str(out.text), GetParam().result);
    EXPECT_EQ(out.error, GetParam().error);
}

// Literals up to 7FFFFFFF are accepted, leading zeros included. 80000000 and above are refused
// with HexLiteral and left as typed. A lone "&H" is dropped. A literal touching a digit, space,
// decimal point or another literal is NotUnderstood.
INSTANTIATE_TEST_SUITE_P(Replace, HexLiterals, ::testing::Values(
    HexCase{"&H10+1", "16+1", ExpressionError::None},
    HexCase{"&h1f*&HaB", "31*171", ExpressionError::None},
    HexCase{"(&H10)", "(16)", ExpressionError::None},
    HexCase{"1+2", "1+2", ExpressionError::None},
    HexCase{"1+&H", "1+", ExpressionError::None}, // "&H" without digits goes
    HexCase{"&H7FFFFFFF", "2147483647", ExpressionError::None},
    HexCase{"&H00000000007FFFFFFF", "2147483647", ExpressionError::None},
    HexCase{"&H1M1", "1M1", ExpressionError::None}, // the operands are looked at next
    // Refused: the text keeps what was refused, the error is the first fault.
    HexCase{"&1+&H10", "&1+16", ExpressionError::HexLiteral},
    HexCase{"&", "&", ExpressionError::HexLiteral},
    HexCase{"&H80000000", "&H80000000", ExpressionError::HexLiteral},
    HexCase{"&HFFFFFFFF", "&HFFFFFFFF", ExpressionError::HexLiteral},
    HexCase{"&H100000000", "&H100000000", ExpressionError::HexLiteral},
    HexCase{"&H80000000+&1", "&H80000000+&1", ExpressionError::HexLiteral},
    // Glued to a number the literal would change it: "2&H10" is no 216.
    HexCase{"2&H10", "2&H10", ExpressionError::NotUnderstood},
    HexCase{"&H10 5", "&H10 5", ExpressionError::NotUnderstood},
    HexCase{"&H1.5", "&H1.5", ExpressionError::NotUnderstood},
    HexCase{"&H10&H10", "16&H10", ExpressionError::NotUnderstood},
    HexCase{"2.&H1", "2.&H1", ExpressionError::NotUnderstood}));

// reads is how many times the reader callback must be called for the row.
struct OperandCase {
    const char *text;
    const char *result;
    ExpressionError error;
    int reads;
};

void PrintTo(const OperandCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> \"" << c.result << "\" "
        << tavrel::expressionErrorName(c.error) << ", " << c.reads << " reads";
}

class Operands : public ::testing::TestWithParam<OperandCase> {};

TEST_P(Operands, BecomeValues)
{
    // M numbers index the array one below themselves: M1 reads memories[0] = 5, M2 reads
    // memories[1] = -3 and M9 reads memories[8] = 254. An unset memory such as M3 gives 0.
    CalcMemory memories{};
    memories[0] = 5;
    memories[1] = -3;
    memories[8] = 254;
    // The reader stands for the device read of D. It returns 100 and counts each call.
    int reads = 0;
    const auto out = tavrel::replaceOperands(QString::fromUtf8(GetParam().text), memories,
                                             [&reads] {
                                                 ++reads;
                                                 return 100;
                                             });
    EXPECT_EQ(out.error, GetParam().error);
    // The text is checked only on success. Refused rows list "" as the result, and that value is
    // never compared.
    if (out.ok()) {
        EXPECT_EQ(str(out.text), GetParam().result);
    }
    EXPECT_EQ(reads, GetParam().reads);
}

// A negative memory is bracketed as one value: "M2*2" becomes "(-3)*2". D is read once however
// often it appears. Glued operands expect no read, except "D+2D", which expects one read.
INSTANTIATE_TEST_SUITE_P(Replace, Operands, ::testing::Values(
    OperandCase{"D*2", "100*2", ExpressionError::None, 1},
    OperandCase{"d+D", "100+100", ExpressionError::None, 1}, // one read serves both
    OperandCase{"m1+M9", "5+254", ExpressionError::None, 0},
    OperandCase{"M2*2", "(-3)*2", ExpressionError::None, 0}, // a negative is one value
    OperandCase{"M3", "0", ExpressionError::None, 0},
    OperandCase{"(D)(M1)", "(100)(5)", ExpressionError::None, 1},
    OperandCase{"D(2)", "100(2)", ExpressionError::None, 1},
    OperandCase{"1+2", "1+2", ExpressionError::None, 0},
    OperandCase{"M0", "", ExpressionError::Memory, 0},
    OperandCase{"M", "", ExpressionError::Memory, 0},
    OperandCase{"M 1", "", ExpressionError::Memory, 0},
    OperandCase{"1+MD", "", ExpressionError::Memory, 0},
    // Glued operands would run into one number: refused before anything is read.
    OperandCase{"2D", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"D2", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"DD", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"2 D", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"D.5", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"M12", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"M1M2", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"1.M1", "", ExpressionError::NotUnderstood, 0},
    OperandCase{"D+2D", "", ExpressionError::NotUnderstood, 1}));

TEST(Operands, AFailedReadFailsSilentlyAndOnlyWhenThereIsAD)
{
    const CalcMemory memories{};
    int reads = 0;
    // A reader returning -1 counts as a failed read.
    const auto failing = [&reads] {
        ++reads;
        return -1;
    };
    // A failed read turns the whole replacement into ReadFailed.
    EXPECT_EQ(tavrel::replaceOperands(QStringLiteral("D*2"), memories, failing).error,
              ExpressionError::ReadFailed);
    EXPECT_EQ(reads, 1);
    // An expression without D never calls the reader, so the count stays at 1.
    EXPECT_TRUE(tavrel::replaceOperands(QStringLiteral("M1*2"), memories, failing).ok());
    EXPECT_EQ(reads, 1);
    // No reader at all reads as a failed read, not as a byte 0.
    EXPECT_EQ(tavrel::replaceOperands(QStringLiteral("D"), memories, {}).error,
              ExpressionError::ReadFailed);
}

} // namespace
