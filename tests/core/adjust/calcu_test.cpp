/*
 * Tests evaluateCalcu and applyCalcu. evaluateCalcu turns a "target=right side" text into a
 * CalcuOutcome: an ok flag, the target (0 for D, 1..9 for M1..M9), a 32-bit value, an error and
 * its messages. The D byte comes from a reader callback, where a negative result means the read
 * failed. applyCalcu then carries out an ok outcome. It hands a D value to a writer callback and
 * stores an M value in the CalcMemory, but only values in 0..254. These tests pin down the order
 * of the checks, how many times D is read, and that each refusal gives at most one message.
 */
#include "core/adjust/calcu.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using tavrel::CalcMemory;
using tavrel::CalcuOutcome;
using tavrel::ExpressionError;
using tavrel::ExpressionMessage;
using tavrel::evaluateCalcu;
using namespace tavrel::test;

/// A camcorder byte for D that counts how often it is read.
struct CountingReader {
    // Returned by every read; -1 makes the read count as failed.
    int byte = 0;
    int reads = 0;
    std::function<int()> reader()
    {
        // The lambda captures this, so the CountingReader must outlive the function it returns.
        return [this] {
            ++reads;
            return byte;
        };
    }
};

TEST(Calcu, HexLiteralsNeedNoCamcorderRead)
{
    CountingReader d{0x55};
    // D appears only as the target here, so nothing may be read; &H10+1 gives 16+1 = 17.
    const CalcuOutcome out = evaluateCalcu(QStringLiteral("D=&H10+1"), {}, d.reader());
    EXPECT_TRUE(out.ok);
    // Memory 0 is the D target.
    EXPECT_EQ(out.memory, 0);
    EXPECT_EQ(out.value, 17);
    EXPECT_TRUE(out.messages.isEmpty());
    EXPECT_EQ(d.reads, 0);
}

TEST(Calcu, DIsTheByteReadOnceAndMemoriesTheirValues)
{
    CalcMemory memories{};
    // Memories are zero-based: Mn sits at index n-1.
    memories[2] = 7; // M3
    CountingReader d{21};
    const CalcuOutcome out = evaluateCalcu(QStringLiteral("m1=D*2+d-M3"), memories, d.reader());
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.memory, 1);
    // 21*2 + 21 - 7 = 56. Lowercase d counts as D, and both uses share the single read.
    EXPECT_EQ(out.value, 56);
    EXPECT_EQ(d.reads, 1);
}

TEST(Calcu, AFailedReadIsNgWithoutAMessage)
{
    CountingReader d{-1};
    const CalcuOutcome out = evaluateCalcu(QStringLiteral("M1=D*2"), {}, d.reader());
    // A reader result of -1 ends the chain as ReadFailed and gives no message.
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, ExpressionError::ReadFailed);
    EXPECT_TRUE(out.messages.isEmpty());
}

TEST(Calcu, TheLeftSideIsJudgedBeforeAnythingIsRead)
{
    CountingReader d{1};
    // M0 is not a valid target, so the left side is refused before the right side's D could be
    // read.
    const CalcuOutcome out = evaluateCalcu(QStringLiteral("M0=D"), {}, d.reader());
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_EQ(out.messages.front(), leftSideMessage);
    EXPECT_EQ(d.reads, 0);
}

struct RefusedCase {
    const char *expression;
    ExpressionError error;
    const ExpressionMessage *message; ///< nullptr: refused silently
};

// Used by googletest to print a case when a parameterised test fails.
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << '"' << c.expression << "\" -> " << tavrel::expressionErrorName(c.error);
}

class CalcuRefused : public ::testing::TestWithParam<RefusedCase> {};

// Whatever is wrong, the technician hears it once: the chain stops at its first fault.
TEST_P(CalcuRefused, IsNgWithOneMessageAtMost)
{
    CountingReader d{10};
    const CalcuOutcome out = evaluateCalcu(QString::fromUtf8(GetParam().expression), {},
                                           d.reader());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, GetParam().error);
    if (GetParam().message) {
        ASSERT_EQ(out.messages.size(), 1);
        EXPECT_EQ(out.messages.front(), *GetParam().message);
    } else {
        EXPECT_TRUE(out.messages.isEmpty());
    }
}

// The pairs show which check wins: "X=1=2" is a BadCharacter and not a NoSingleEquals. Only an
// out-of-range value is refused without a message.
INSTANTIATE_TEST_SUITE_P(Chain, CalcuRefused, ::testing::Values(
    RefusedCase{"D=1+X", ExpressionError::BadCharacter, &badCharacterMessage},
    RefusedCase{"X=1=2", ExpressionError::BadCharacter, &badCharacterMessage},
    RefusedCase{"D=1=2", ExpressionError::NoSingleEquals, &noEqualsMessage},
    RefusedCase{"D+1", ExpressionError::NoSingleEquals, &noEqualsMessage},
    RefusedCase{"A=1", ExpressionError::LeftSide, &leftSideMessage},
    RefusedCase{"M10=1", ExpressionError::LeftSide, &leftSideMessage},
    RefusedCase{"D=&1", ExpressionError::HexLiteral, &inputErrorMessage},
    RefusedCase{"D=&H80000000", ExpressionError::HexLiteral, &inputErrorMessage},
    RefusedCase{"D=M0", ExpressionError::Memory, &inputErrorMessage},
    RefusedCase{"D=(1+2", ExpressionError::Parentheses, &parenthesesMessage},
    RefusedCase{"D=1.2.3", ExpressionError::DecimalPoint, &decimalPointMessage},
    RefusedCase{"D=2*-3", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=1/0", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=2D", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"M1=M1M2", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=2&H10", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=1)+(2", ExpressionError::NotUnderstood, &notUnderstoodMessage},
    RefusedCase{"D=2147483648", ExpressionError::OutOfRange, nullptr}));

TEST(Calcu, FiftyOneTokensAreTooLong)
{
    // sumOfOnes(26) gives 51 tokens, one over the limit of 50. No reader is passed because D is
    // only the target.
    const CalcuOutcome out = evaluateCalcu(QStringLiteral("D=") + sumOfOnes(26), {}, {});
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_EQ(out.messages.front(), tooLongMessage);
    // The message text itself names the limit of 50.
    EXPECT_TRUE(out.messages.front().text.endsWith(QStringLiteral("to50or less.")));
}

TEST(Calcu, ValuesOutsideTheByteAreLeftToTheRun)
{
    // The chain hands on any 32-bit value; 0..254 is judged when it is applied.
    for (const char *expression : {"M1=255", "M1=-1", "M1=-(3)", "M1=2^3^2"}) {
        const CalcuOutcome out = evaluateCalcu(QString::fromUtf8(expression), {}, {});
        EXPECT_TRUE(out.ok) << expression;
    }
    // Halves round to the even neighbour: 7/2 = 3.5 becomes 4, and 5/2 = 2.5 becomes 2.
    EXPECT_EQ(evaluateCalcu(QStringLiteral("M1=-(3)"), {}, {}).value, -3);
    EXPECT_EQ(evaluateCalcu(QStringLiteral("M1=7/2"), {}, {}).value, 4);
    EXPECT_EQ(evaluateCalcu(QStringLiteral("M1=5/2"), {}, {}).value, 2);
}

// Builds an ok outcome directly, so applyCalcu can be tested without parsing.
CalcuOutcome evaluated(int memory, std::int32_t value)
{
    CalcuOutcome out;
    out.ok = true;
    out.memory = memory;
    out.value = value;
    return out;
}

TEST(ApplyCalcu, WritesOrStoresOnlyABytesWorth)
{
    // writeResult is what the writer returns. A negative result means the camcorder refused, so
    // the outcome is NG even though the value was written.
    const struct {
        int memory;
        std::int32_t value;
        int writeResult;
        bool ok;
        int written; ///< -1: no write
    } cases[] = {
        {0, 0, 0, true, 0},
        {0, 254, 0, true, 254},
        {0, 255, 0, false, -1},
        {0, -1, 0, false, -1},
        {0, 17, -5, false, 17}, // the camcorder refused the write: NG
        {3, 254, 0, true, -1},
        {3, 255, 0, false, -1},
        {9, 0, 0, true, -1},
    };
    for (const auto &c : cases) {
        CalcMemory memories{};
        // 99 marks every slot, so a store into the wrong memory shows up.
        memories.fill(99);
        int written = -1;
        const bool ok = tavrel::applyCalcu(evaluated(c.memory, c.value), memories,
                                           [&](int value) {
                                               written = value;
                                               return c.writeResult;
                                           });
        EXPECT_EQ(ok, c.ok) << c.memory << " " << c.value;
        EXPECT_EQ(written, c.written) << c.memory << " " << c.value;
        for (int m = 1; m <= 9; ++m) {
            // Only the target memory may change, and only when the apply succeeded; a D target (0)
            // stores nothing.
            const bool stored = m == c.memory && c.ok;
            EXPECT_EQ(memories[static_cast<std::size_t>(m - 1)], stored ? c.value : 99)
                << "M" << m << " after " << c.memory << " " << c.value;
        }
    }
}

TEST(ApplyCalcu, ARefusedExpressionTouchesNothing)
{
    // A refused outcome must stop before the writer is called.
    CalcuOutcome refused = evaluated(0, 5);
    refused.ok = false;
    CalcMemory memories{};
    bool wrote = false;
    EXPECT_FALSE(tavrel::applyCalcu(refused, memories, [&wrote](int) {
        wrote = true;
        return 0;
    }));
    EXPECT_FALSE(wrote);
    // A D without a writer cannot be carried out.
    EXPECT_FALSE(tavrel::applyCalcu(evaluated(0, 5), memories, {}));
}

} // namespace
