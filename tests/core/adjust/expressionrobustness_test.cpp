/*
 * Drives the chain with extreme and random inputs and mostly checks rules that hold for any input
 * rather than values. checkedCalcu runs evaluateCalcu with fixed memories and a counting reader.
 * It asserts at most one read and at most one message, an in-range target on success, and silence
 * only for failed reads and out-of-range values. Inputs include 10k-character texts, random UTF-16
 * code units and random strings drawn from the language's own alphabet.
 */
#include "core/adjust/calcu.h"
#include "core/adjust/expressionevaluator.h"
#include "core/adjust/expressiontext.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tavrel::CalcMemory;
using tavrel::CalcuOutcome;
using tavrel::ExpressionError;
using tavrel::evaluateCalcu;

CalcMemory someMemories()
{
    CalcMemory memories{};
    for (std::size_t i = 0; i < memories.size(); ++i)
        memories[i] = static_cast<std::int32_t>(i * 37) - 100;
    memories[8] = std::numeric_limits<std::int32_t>::min();
    return memories;
}

/// Evaluates expression as a run would and checks what must hold for any input: at most one
/// message, one read at most, and an ok outcome that names a target and says nothing.
CalcuOutcome checkedCalcu(const QString &expression)
{
    int reads = 0;
    // Always succeeds with 200 and counts how often it is called.
    const CalcuOutcome out = evaluateCalcu(expression, someMemories(), [&reads] {
        ++reads;
        return 200;
    });
    EXPECT_LE(reads, 1);
    EXPECT_LE(out.messages.size(), 1);
    if (out.ok) {
        EXPECT_TRUE(out.messages.isEmpty());
        EXPECT_EQ(out.error, ExpressionError::None);
        // 0 is D and 1..9 are M1..M9.
        EXPECT_GE(out.memory, 0);
        EXPECT_LE(out.memory, 9);
    } else {
        EXPECT_NE(out.error, ExpressionError::None);
        // Every other refusal must carry a message.
        const bool silent = out.error == ExpressionError::ReadFailed
            || out.error == ExpressionError::OutOfRange;
        EXPECT_EQ(out.messages.isEmpty(), silent);
    }
    return out;
}

TEST(ExpressionRobustness, LongInputsFailCleanly)
{
    const int size = 10 * 1024;
    // Balanced parentheses pass the count and then exceed 50 tokens. Ten thousand 9s overflow a
    // double and give NotUnderstood. Long runs of hex zeros or decimal zeros still give a valid
    // value.
    const struct {
        QString right;
        ExpressionError error;
    } cases[] = {
        {QString(size, QLatin1Char('(')), ExpressionError::Parentheses},
        {QString(size, QLatin1Char(')')), ExpressionError::Parentheses},
        {QString(size / 2, QLatin1Char('(')) + QString(size / 2, QLatin1Char(')')),
         ExpressionError::TooLong},
        {QStringLiteral("1+").repeated(size / 2), ExpressionError::TooLong},
        {QStringLiteral("2^").repeated(size / 2) + QLatin1Char('2'), ExpressionError::TooLong},
        {QStringLiteral("-(").repeated(size / 4) + QStringLiteral(")").repeated(size / 4),
         ExpressionError::TooLong},
        {QString(size, QLatin1Char('-')), ExpressionError::TooLong},
        {QString(size, QLatin1Char('9')), ExpressionError::NotUnderstood},
        {QString(size, QLatin1Char('.')), ExpressionError::DecimalPoint},
        {QString(size, QLatin1Char(' ')), ExpressionError::NotUnderstood},
        {QString(size, QLatin1Char('D')), ExpressionError::NotUnderstood},
        {QStringLiteral("M1").repeated(size / 2), ExpressionError::NotUnderstood},
        {QStringLiteral("M1+").repeated(size / 3) + QStringLiteral("M1"),
         ExpressionError::TooLong},
        {QStringLiteral("&H").repeated(size / 2), ExpressionError::NotUnderstood},
        {QStringLiteral("&H") + QString(size, QLatin1Char('F')), ExpressionError::HexLiteral},
        {QStringLiteral("&H") + QString(size, QLatin1Char('0')) + QLatin1Char('1'),
         ExpressionError::None},
        {QString(size, QLatin1Char('&')), ExpressionError::HexLiteral},
        {QStringLiteral("0.") + QString(size, QLatin1Char('0')) + QLatin1Char('1'),
         ExpressionError::None},
    };
    for (const auto &c : cases) {
        const CalcuOutcome out = checkedCalcu(QStringLiteral("M1=") + c.right);
        EXPECT_EQ(out.error, c.error) << tavrel::test::str(c.right.left(12)) << "... ("
                                      << c.right.size() << " characters)";
    }
}

TEST(ExpressionRobustness, RandomTextFailsCleanly)
{
    // A fixed seed makes a failing text reproducible.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> length(0, 200);
    // Any UTF-16 code unit can appear, control characters and lone surrogates included.
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    for (int i = 0; i < 2000; ++i) {
        QString text;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            text += QChar(static_cast<char16_t>(unit(random)));
        checkedCalcu(text);
        // The results are discarded; these calls only have to return.
        tavrel::evaluateRightSide(text);
        tavrel::replaceOperands(text, someMemories(), [] { return 1; });
        // The format check reports BadCharacter exactly when a forbidden character is found.
        EXPECT_EQ(tavrel::firstForbiddenCharacter(text).isEmpty(),
                  tavrel::checkExpressionFormat(text) != ExpressionError::BadCharacter);
    }
}

// Text from the language's own characters reaches every step of the chain.
TEST(ExpressionRobustness, RandomExpressionsFromTheAlphabet)
{
    // Characters listed twice, such as the space, "1", "2" and the parentheses, are picked more
    // often. The letters A, B, C, E and F bring hex digits into play.
    static const QString alphabet = QStringLiteral("0123456789.MmDd&Hh+-*/^()  ABCEF1(2)");
    std::mt19937 random(75);
    std::uniform_int_distribution<int> length(0, 75);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    int ok = 0;
    for (int i = 0; i < 20000; ++i) {
        QString right;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            right += alphabet.at(pick(random));
        ok += checkedCalcu(QStringLiteral("D=") + right).ok ? 1 : 0;
    }
    // At least one random text must pass every step and be computed.
    EXPECT_GT(ok, 0); // the generator does reach the evaluator
}

} // namespace
