/*
 * Checks evaluateRightSide against Reference, a separate recursive-descent evaluator, on 20000
 * right sides made by a seeded Generator. Reference computes in double and fails on division by
 * zero or any non-finite intermediate. referenceValue then rounds half to even and refuses
 * anything outside 32 bits. Cases the evaluator refuses as TooLong are skipped, since Reference
 * has no token limit.
 */
#include "core/adjust/expressionevaluator.h"

#include "expressiontestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace {

using tavrel::ExpressionError;

// An independent evaluator for the language, written as recursive descent from the rules
// (sign only at the start or after "(", juxtaposition multiplies, all operators
// left-associative), to compare with the evaluator on many generated right sides.
class Reference {
public:
    explicit Reference(const QString &text) : m_text(text) {}

    // The whole text must be consumed; leftover characters such as an unmatched ")" make the run
    // fail.
    std::optional<double> run()
    {
        auto value = expression();
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Past the end this returns a null QChar, which matches none of the tested characters, so
    // every loop ends there.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    // Turns overflow to infinity (10^400) or NaN ((0-8)^0.5) into a failure.
    static std::optional<double> finite(double value)
    {
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }

    std::optional<double> expression()
    {
        // The sign is applied after the whole first term, powers included, so "-2^2" is 0-(2^2) =
        // -4.
        double sign = 0; // no leading sign
        if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
            sign = peek() == QLatin1Char('+') ? 1 : -1;
        if (sign != 0)
            ++m_pos;
        auto value = term();
        if (!value)
            return std::nullopt;
        if (sign != 0)
            value = sign > 0 ? 0 + *value : 0 - *value;
        // Left-associative: 10-2-3 is (10-2)-3 = 5.
        while (peek() == QLatin1Char('+') || peek() == QLatin1Char('-')) {
            const bool plus = peek() == QLatin1Char('+');
            ++m_pos;
            const auto right = term();
            if (!right)
                return std::nullopt;
            value = finite(plus ? *value + *right : *value - *right);
            if (!value)
                return std::nullopt;
        }
        return value;
    }

    std::optional<double> term()
    {
        auto value = power();
        while (value) {
            const QChar c = peek();
            // "(" always multiplies by juxtaposition. A digit or "." does so only right after a
            // closing parenthesis, so "(2).5" is 2*0.5 = 1. m_closed describes the last primary
            // read, which after "a^b" is b.
            const bool juxtaposed = c == QLatin1Char('(')
                || (m_closed && (c.isDigit() || c == QLatin1Char('.')));
            if (c != QLatin1Char('*') && c != QLatin1Char('/') && !juxtaposed)
                break;
            if (!juxtaposed)
                ++m_pos;
            const auto right = power();
            if (!right)
                return std::nullopt;
            // Division by zero fails outright instead of producing an infinity.
            if (c == QLatin1Char('/') && *right == 0)
                return std::nullopt;
            value = finite(c == QLatin1Char('/') ? *value / *right : *value * *right);
        }
        return value;
    }

    std::optional<double> power()
    {
        auto value = primary();
        // Left-associative too: 2^3^2 is (2^3)^2 = 64.
        while (value && peek() == QLatin1Char('^')) {
            ++m_pos;
            const auto right = primary();
            if (!right)
                return std::nullopt;
            value = finite(std::pow(*value, *right));
        }
        return value;
    }

    std::optional<double> primary()
    {
        if (peek() == QLatin1Char('(')) {
            ++m_pos;
            // Recursing into expression is what allows a sign right after "(".
            const auto value = expression();
            if (!value || peek() != QLatin1Char(')'))
                return std::nullopt;
            ++m_pos;
            m_closed = true;
            return value;
        }
        const qsizetype begin = m_pos;
        // Digits and dots are taken greedily. The Generator only ever writes numbers with a single
        // dot.
        while (peek().isDigit() || peek() == QLatin1Char('.'))
            ++m_pos;
        // A number clears the flag, so "2 3"-style juxtaposition after a number is never accepted.
        m_closed = false;
        if (m_pos == begin)
            return std::nullopt;
        return m_text.mid(begin, m_pos - begin).toDouble();
    }

    QString m_text;
    qsizetype m_pos = 0;
    bool m_closed = false; ///< the last primary was a parenthesis
};

/// Random right sides of the language's own shape.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Follows Reference's grammar. depth limits nesting: at depth 0, primary never adds
    // parentheses.
    QString expression(int depth)
    {
        QString text;
        if (chance(4))
            text += chance(2) ? QLatin1Char('-') : QLatin1Char('+');
        text += term(depth);
        while (chance(3))
            text += (chance(2) ? QLatin1Char('+') : QLatin1Char('-')) + term(depth);
        return text;
    }

private:
    // True with probability 1 in oneIn.
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(m_random) == 1; }

    QString term(int depth)
    {
        QString text = power(depth);
        while (chance(3)) {
            const int kind = std::uniform_int_distribution<int>(0, 2)(m_random);
            // Two plain numbers side by side would merge into one, so "*" is inserted unless next
            // starts with "(" or text ends with ")".
            if (kind == 2) { // juxtaposition: "2(3)", ")(" or ")2"
                const QString next = power(depth);
                const bool joins = next.front() == QLatin1Char('(') || text.back() == ')';
                text += joins ? next : QLatin1Char('*') + next;
            } else {
                text += (kind == 0 ? QLatin1Char('*') : QLatin1Char('/')) + power(depth);
            }
        }
        return text;
    }

    QString power(int depth)
    {
        QString text = primary(depth);
        if (chance(5))
            text += QLatin1Char('^') + primary(depth);
        return text;
    }

    QString primary(int depth)
    {
        if (depth > 0 && chance(3))
            return QLatin1Char('(') + expression(depth - 1) + QLatin1Char(')');
        static const char *const numbers[] = {"0", "1", "2", "3", "5", "7", "10", "12", "0.5",
                                              ".5", "2.5", "3.", "255", "1000"};
        // The range 0..13 covers all 14 entries of numbers.
        const auto index = std::uniform_int_distribution<std::size_t>(0, 13)(m_random);
        return QString::fromLatin1(numbers[index]);
    }

    std::mt19937 m_random;
};

std::optional<std::int32_t> referenceValue(const QString &right)
{
    const auto value = Reference(right).run();
    if (!value)
        return std::nullopt;
    // In the default mode, 2.5 rounds to 2 and 3.5 to 4.
    const double rounded = std::nearbyint(*value); // the default mode: half to even
    // Outside 32 bits there is no value, matching the evaluator's OutOfRange.
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

TEST(ExpressionReference, AgreesWithARecursiveDescentEvaluator)
{
    Generator generator(4242);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString right = generator.expression(3);
        const auto actual = tavrel::evaluateRightSide(right);
        // Reference has no token limit, so these cases cannot be compared.
        if (actual.error == ExpressionError::TooLong)
            continue;
        ++compared;
        const auto expected = referenceValue(right);
        ASSERT_EQ(actual.ok(), expected.has_value())
            << tavrel::test::str(right) << " " << tavrel::expressionErrorName(actual.error);
        if (expected) {
            ASSERT_EQ(actual.value, *expected) << tavrel::test::str(right);
        }
    }
    // Keeps the TooLong skips from leaving too few compared cases.
    EXPECT_GT(compared, 10000);
}

} // namespace
