/*
 * Tests the separate steps the expression chain is built from. InpStrCheck finds a bad character.
 * Check_ExpressionFormat judges the equals sign and the target. Replace_HexLiterals and
 * Replace_Operands substitute values. CalcTavrel evaluates the right side. Each step returns a
 * value together with a list of messages. The tests fix how many messages each fault produces and
 * what a step hands on to the next one after a fault.
 */
#include "core/adjust/expressionchecks.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

namespace {

using tavrel::CalcMemory;
using tavrel::ExpressionError;
using tavrel::ExpressionMessage;
using namespace tavrel::test;

using Messages = QList<ExpressionMessage>;

TEST(ExpressionChecks, InpStrCheckReportsTheCharacterOnce)
{
    // Two bad characters, x and y, give one message, and the value is the first of them in upper
    // case.
    const auto found = tavrel::InpStrCheck(QStringLiteral("D=1x+y"));
    EXPECT_EQ(str(found.value), "X");
    EXPECT_EQ(found.messages, Messages{badCharacterMessage});

    // Lowercase d and a lowercase &h literal are accepted.
    const auto clean = tavrel::InpStrCheck(QStringLiteral("d=&hff"));
    EXPECT_TRUE(clean.value.isEmpty());
    EXPECT_TRUE(clean.messages.isEmpty());
}

TEST(ExpressionChecks, FormatCheckGivesExactlyOneAnswer)
{
    const struct {
        const char *expression;
        ExpressionError error;
        ExpressionMessage message;
    } cases[] = {
        {"M3=D*2", ExpressionError::None,
         {QStringLiteral("OK"), QStringLiteral("Tavrel"), tavrel::MsgIcon::None}},
        {"A=1", ExpressionError::LeftSide, leftSideMessage},
        {"D==1", ExpressionError::NoSingleEquals, noEqualsMessage},
        {"5+1", ExpressionError::NoSingleEquals, noEqualsMessage},
        {"D=X", ExpressionError::BadCharacter, badCharacterMessage},
        {"X=1=2", ExpressionError::BadCharacter, badCharacterMessage},
    };
    for (const auto &c : cases) {
        const auto checked = tavrel::Check_ExpressionFormat(QString::fromUtf8(c.expression));
        EXPECT_EQ(checked.value, c.error) << c.expression;
        EXPECT_EQ(checked.messages, Messages{c.message}) << c.expression;
    }
}

TEST(ExpressionChecks, ReplaceHexLiteralsGoesOnAfterItsMessage)
{
    // &H10 becomes 16 while the invalid &1 and &2 are left as written. Replacement goes on after
    // the fault, but with a single message.
    const auto replaced = tavrel::Replace_HexLiterals(QStringLiteral("&1+&H10+&2"));
    EXPECT_EQ(str(replaced.value), "&1+16+&2");
    EXPECT_EQ(replaced.messages, Messages{inputErrorMessage});

    // What stayed is refused again by the evaluator, never computed with.
    const auto glued = tavrel::Replace_HexLiterals(QStringLiteral("2&H10"));
    EXPECT_EQ(glued.messages, Messages{notUnderstoodMessage});
    const auto value = tavrel::CalcTavrel(glued.value);
    EXPECT_FALSE(value.value);
    EXPECT_EQ(value.messages, Messages{badCharacterMessage});
}

TEST(ExpressionChecks, ReplaceOperandsFailsWithItsMessageOrSilently)
{
    CalcMemory memories{};
    // M5 lives at index 4, so "M5+D" with a D of 3 becomes "12+3".
    memories[4] = 12;
    const auto replaced =
        tavrel::Replace_Operands(QStringLiteral("M5+D"), memories, [] { return 3; });
    EXPECT_EQ(replaced.value, QStringLiteral("12+3"));
    EXPECT_TRUE(replaced.messages.isEmpty());

    // M0 is no memory and gives an input error. No reader is needed because the text has no D.
    const auto badMemory = tavrel::Replace_Operands(QStringLiteral("M0"), memories, {});
    EXPECT_FALSE(badMemory.value);
    EXPECT_EQ(badMemory.messages, Messages{inputErrorMessage});

    const auto unread =
        tavrel::Replace_Operands(QStringLiteral("D"), memories, [] { return -1; });
    EXPECT_FALSE(unread.value);
    EXPECT_TRUE(unread.messages.isEmpty());
}

TEST(ExpressionChecks, CalcTavrelGivesEachFaultOneMessage)
{
    const struct {
        QString right;
        ExpressionMessage message;
    } cases[] = {
        {QStringLiteral("(1+2"), parenthesesMessage},
        {QStringLiteral("1.2.3"), decimalPointMessage},
        {QStringLiteral("2*-3"), notUnderstoodMessage},
        {QStringLiteral("1+X"), badCharacterMessage},
        {sumOfOnes(26), tooLongMessage},
    };
    for (const auto &c : cases) {
        const auto value = tavrel::CalcTavrel(c.right);
        EXPECT_FALSE(value.value) << str(c.right);
        EXPECT_EQ(value.messages, Messages{c.message}) << str(c.right);
    }

    // A result outside 32 bits is the only fault CalcTavrel refuses with no message.
    const auto outside = tavrel::CalcTavrel(QStringLiteral("2147483648"));
    EXPECT_FALSE(outside.value);
    EXPECT_TRUE(outside.messages.isEmpty()); // silently
    const auto negative = tavrel::CalcTavrel(QStringLiteral("-(3)"));
    EXPECT_EQ(negative.value, -3);
    EXPECT_TRUE(negative.messages.isEmpty());
}

TEST(ExpressionChecks, HelpersWithoutMessages)
{
    // Both helpers return plain values with no message list.
    EXPECT_EQ(tavrel::LookForMoji(QStringLiteral("D=1=2"), QLatin1Char('=')), 2);
    EXPECT_EQ(tavrel::Henkan16(QStringLiteral("1-")), 16);
}

} // namespace
