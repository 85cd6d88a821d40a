#include "core/adjust/expressionevaluator.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using tavrel::ExpressionError;
using tavrel::evaluateRightSide;
using namespace tavrel::test;

struct ValueCase {
    const char *right;
    std::int32_t value;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << '"' << c.right << "\" = " << c.value;
}

class RightSideValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RightSideValue, Evaluates)
{
    const auto result = evaluateRightSide(QString::fromUtf8(GetParam().right));
    EXPECT_EQ(result.error, ExpressionError::None);
    EXPECT_EQ(result.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Language, RightSideValue, ::testing::Values(
    // Priorities, all left-associative, "^" too.
    ValueCase{"1+2*3", 7}, ValueCase{"(1+2)*3", 9}, ValueCase{"2^3^2", 64},
    ValueCase{"2*3^2", 18}, ValueCase{"10-2-3", 5}, ValueCase{"100/10/5", 2},
    ValueCase{"(1+2)*(3+4)", 21}, ValueCase{"((((7))))", 7}, ValueCase{"2^0", 1},
    // Halves go to the even neighbour, on both sides of zero.
    ValueCase{"7/2", 4}, ValueCase{"5/2", 2}, ValueCase{"-5/2", -2}, ValueCase{"-7/2", -4},
    ValueCase{"1.5", 2}, ValueCase{"0.5", 0}, ValueCase{"2.4999", 2}, ValueCase{"2.5001", 3},
    ValueCase{".5+.5", 1}, ValueCase{"5.", 5},
    // Signs: at the start and after "(" they apply to 0; "-(" is minus one times.
    ValueCase{"-(3)", -3}, ValueCase{"+3", 3}, ValueCase{"(-3)*2", -6}, ValueCase{"(+3)", 3},
    ValueCase{"2-(3)", -1}, ValueCase{"(-(2))", -2}, ValueCase{"-2^2", -4},
    // Implicit multiplication.
    ValueCase{"2(3)", 6}, ValueCase{"2.(3)", 6}, ValueCase{"(2)(3)", 6}, ValueCase{"(2)3", 6},
    ValueCase{"(2).5", 1},
    // Spaces vanish, inside numbers too, and before a parenthesis.
    ValueCase{"1 2", 12}, ValueCase{" 1 + 2 ", 3}, ValueCase{"2 (3)", 6},
    ValueCase{"- (3)", -3}, ValueCase{"( -3)", -3},
    // The 32-bit edges, after rounding.
    ValueCase{"2147483647", 2147483647}, ValueCase{"-2147483648", -2147483647 - 1},
    ValueCase{"-2147483648.5", -2147483647 - 1}, ValueCase{"000000000042", 42}));

struct ErrorCase {
    const char *right;
    ExpressionError error;
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << '"' << c.right << "\" -> " << tavrel::expressionErrorName(c.error);
}

class RightSideError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RightSideError, IsRefused)
{
    EXPECT_EQ(evaluateRightSide(QString::fromUtf8(GetParam().right)).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Language, RightSideError, ::testing::Values(
    // A sign after an operator other than "(".
    ErrorCase{"2*-3", ExpressionError::NotUnderstood},
    ErrorCase{"2--3", ExpressionError::NotUnderstood},
    ErrorCase{"2^-(1)", ExpressionError::NotUnderstood},
    // Parentheses: counted first, their order when converted.
    ErrorCase{"(1+2", ExpressionError::Parentheses},
    ErrorCase{"1+2)", ExpressionError::Parentheses},
    ErrorCase{"1.2.3+(", ExpressionError::Parentheses},
    ErrorCase{")1(", ExpressionError::NotUnderstood},
    ErrorCase{"1)+(2", ExpressionError::NotUnderstood},
    // Decimal points, after the characters.
    ErrorCase{"1.2.3", ExpressionError::DecimalPoint},
    ErrorCase{"1..", ExpressionError::DecimalPoint},
    ErrorCase{"1.2.3+X", ExpressionError::BadCharacter},
    // Characters the evaluator does not know, hex letters and a stray "&" among them.
    ErrorCase{"1+A", ExpressionError::BadCharacter},
    ErrorCase{"1&2", ExpressionError::BadCharacter},
    ErrorCase{"1,5", ExpressionError::BadCharacter},
    // Arithmetic faults.
    ErrorCase{"1/0", ExpressionError::NotUnderstood},
    ErrorCase{"0/0", ExpressionError::NotUnderstood},
    ErrorCase{"1/(1-1)", ExpressionError::NotUnderstood},
    ErrorCase{"10^400", ExpressionError::NotUnderstood},
    ErrorCase{"(0-8)^0.5", ExpressionError::NotUnderstood},
    ErrorCase{"0^(0-1)", ExpressionError::NotUnderstood},
    // Lost or leftover operands: nothing to compute, one value short, a letter not replaced.
    ErrorCase{"", ExpressionError::NotUnderstood},
    ErrorCase{"   ", ExpressionError::NotUnderstood},
    ErrorCase{"()", ExpressionError::NotUnderstood},
    ErrorCase{"1+", ExpressionError::NotUnderstood},
    ErrorCase{"*1", ExpressionError::NotUnderstood},
    ErrorCase{"1+()", ExpressionError::NotUnderstood},
    ErrorCase{".", ExpressionError::NotUnderstood},
    ErrorCase{"2D", ExpressionError::NotUnderstood},
    ErrorCase{"M1", ExpressionError::NotUnderstood},
    // Outside 32 bits: silent.
    ErrorCase{"2147483648", ExpressionError::OutOfRange},
    ErrorCase{"2147483647.5", ExpressionError::OutOfRange},
    ErrorCase{"-2147483649", ExpressionError::OutOfRange},
    ErrorCase{"99999999999", ExpressionError::OutOfRange}));

TEST(RightSideTokens, FiftyAtMostCountingTheImplicitOnes)
{
    EXPECT_EQ(evaluateRightSide(sumOfOnes(25)).value, 25); // 49 tokens
    EXPECT_EQ(evaluateRightSide(sumOfOnes(26)).error, ExpressionError::TooLong); // 51

    // "-(1)" is written as 4 tokens but evaluated as the 7 of "0-1*(1)".
    const QString implicitLead = QStringLiteral("-(1)") + QStringLiteral("+1").repeated(21);
    EXPECT_EQ(evaluateRightSide(implicitLead).value, 20); // 49 tokens
    EXPECT_EQ(evaluateRightSide(implicitLead + QStringLiteral("+1")).error,
              ExpressionError::TooLong); // 48 written, 51 evaluated
}

TEST(RightSideTokens, AFaultBeforeTheFiftyFirstTokenWins)
{
    EXPECT_EQ(evaluateRightSide(QStringLiteral("1+X+") + sumOfOnes(40)).error,
              ExpressionError::BadCharacter);
    EXPECT_EQ(evaluateRightSide(sumOfOnes(40) + QStringLiteral("+X")).error,
              ExpressionError::TooLong);
}

} // namespace

namespace {

TEST(RightSideNumbers, BeyondADoubleTinyIsZeroHugeIsAnOverflow)
{
    const QString zeros(400, QLatin1Char('0'));
    EXPECT_EQ(evaluateRightSide(QStringLiteral("0.") + zeros + QStringLiteral("1+3")).value, 3);
    EXPECT_EQ(evaluateRightSide(QStringLiteral("1") + zeros + QStringLiteral("*0")).error,
              ExpressionError::NotUnderstood);
    EXPECT_EQ(evaluateRightSide(zeros + QStringLiteral("7")).value, 7);
}

} // namespace
