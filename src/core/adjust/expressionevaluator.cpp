/*
 * Computes the integer value of a Calcu right side whose operands are already numbers.
 * evaluateRightSide runs fixed stages, and each can stop with an ExpressionError: equal counts of
 * "(" and ")", prepared() for spaces and implicit operators, tokenise() up to maxExpressionTokens,
 * a check for operands with two points, toPostfix() by priority, evaluatePostfix() in doubles,
 * then half-even rounding and a 32-bit range check. Tokens are views into the prepared string, so
 * that string must outlive every token list.
 */
#include "core/adjust/expressionevaluator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

namespace {

// Operand covers any run of digits, points, M and D; every other kind is a single character.
enum class Kind { Operand, Plus, Minus, Times, Divide, Power, Open, Close };

struct Token {
    Kind kind = Kind::Operand;
    QStringView text; ///< the operand's characters, in the prepared right side
};

// Operand gets 5, above every operator, so an operand waiting on the stack in toPostfix is popped
// by whatever token comes next. Open gets 1, so no operator pops it.
int priority(Kind kind)
{
    switch (kind) {
    case Kind::Open:
        return 1;
    case Kind::Plus:
    case Kind::Minus:
        return 2;
    case Kind::Times:
    case Kind::Divide:
        return 3;
    case Kind::Power:
        return 4;
    case Kind::Operand:
    case Kind::Close:
        break;
    }
    return 5;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumberChar(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('.');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool isOperandChar(QChar c)
{
    // Lower-case m and d count too, so an operand left unreplaced still forms one token and is
    // refused by operandValue as NotUnderstood, not as a bad character.
    const char16_t u = c.unicode();
    return isNumberChar(c) || u == 'M' || u == 'm' || u == 'D' || u == 'd';
}

/// The right side without spaces, with the implicit multiplications and the zeros that
/// signs apply to.
QString prepared(const QString &right)
{
    QString r;
    r.reserve(right.size());
    for (const QChar c : right) {
        if (c != QLatin1Char(' '))
            r += c;
    }
    // Implicit products and the zeros after "(" are added only when the text holds a parenthesis.
    // Without one, "2*-3" keeps its lone "-" and fails later.
    const bool parens = r.contains(QLatin1Char('('));
    QString s;
    s.reserve(r.size() + 8);
    // A leading sign becomes binary on a 0: "-2(3)" becomes "0-2*(3)", which is -6.
    if (!r.isEmpty() && isSign(r.front()))
        s += QLatin1Char('0');
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        // The character before "(" is looked at in the text as written. A number, "." or ")" adds
        // "*", and a "-" adds "1*", so "-(2)" becomes "0-1*(2)", which is -2.
        if (parens && c == QLatin1Char('(') && i > 0) {
            const QChar before = r.at(i - 1);
            if (isNumberChar(before) || before == QLatin1Char(')'))
                s += QLatin1Char('*');
            else if (before == QLatin1Char('-'))
                s += QLatin1String("1*");
        }
        s += c;
        if (!parens || i + 1 >= r.size())
            continue;
        const QChar after = r.at(i + 1);
        if (c == QLatin1Char('(') && isSign(after))
            s += QLatin1Char('0');
        else if (c == QLatin1Char(')') && isNumberChar(after))
            s += QLatin1Char('*');
    }
    return s;
}

std::optional<Kind> operatorKind(QChar c)
{
    switch (c.unicode()) {
    case '+':
        return Kind::Plus;
    case '-':
        return Kind::Minus;
    case '*':
        return Kind::Times;
    case '/':
        return Kind::Divide;
    case '^':
        return Kind::Power;
    case '(':
        return Kind::Open;
    case ')':
        return Kind::Close;
    default:
        return std::nullopt;
    }
}

/// Splits s into tokens; stops at the first character it does not know or the token beyond
/// the limit, so a long text costs no more than its first tokens.
ExpressionError tokenise(const QString &s, std::vector<Token> &tokens)
{
    qsizetype i = 0;
    while (i < s.size()) {
        Token token;
        if (isOperandChar(s.at(i))) {
            const qsizetype begin = i;
            while (i < s.size() && isOperandChar(s.at(i)))
                ++i;
            token.text = QStringView(s).mid(begin, i - begin);
        } else if (const auto kind = operatorKind(s.at(i))) {
            token.kind = *kind;
            ++i;
        } else {
            return ExpressionError::BadCharacter;
        }
        // The limit is checked before the push, so 50 tokens pass and the 51st gives TooLong.
        // Inserted characters count as well: "-(2)" is already seven tokens.
        if (static_cast<int>(tokens.size()) >= maxExpressionTokens)
            return ExpressionError::TooLong;
        tokens.push_back(token);
    }
    return ExpressionError::None;
}

/// Postfix order by priority, operands passing through the operator stack like operators.
ExpressionError toPostfix(const std::vector<Token> &tokens, std::vector<Token> &postfix)
{
    std::vector<Token> stack;
    for (const Token &token : tokens) {
        if (token.kind == Kind::Open) {
            stack.push_back(token);
            continue;
        }
        if (token.kind == Kind::Close) {
            while (!stack.empty() && stack.back().kind != Kind::Open) {
                postfix.push_back(stack.back());
                stack.pop_back();
            }
            if (stack.empty())
                return ExpressionError::NotUnderstood; // ")" before its "("
            stack.pop_back();
            continue;
        }
        // Popping on equal priority makes every operator left-associative. In 2^3^2 the first ^
        // leaves before the second is pushed, giving (2^3)^2 = 64.
        while (!stack.empty() && priority(token.kind) <= priority(stack.back().kind)) {
            postfix.push_back(stack.back());
            stack.pop_back();
        }
        stack.push_back(token);
    }
    // No "(" can remain here: the counts were equal, and a stray ")" has already stopped the
    // conversion above.
    while (!stack.empty()) {
        postfix.push_back(stack.back());
        stack.pop_back();
    }
    return ExpressionError::None;
}

/// The number an operand stands for; nullopt for one that is no number: a letter left over
/// (an operand that was not replaced), no digit at all, or too large for a double.
std::optional<double> operandValue(QStringView text)
{
    bool digit = false;
    for (const QChar c : text) {
        // A letter here means an M or D that was never replaced.
        if (!isNumberChar(c))
            return std::nullopt;
        digit = digit || isAsciiDigit(c);
    }
    if (!digit)
        return std::nullopt;
    const std::string latin = text.toLatin1().toStdString();
    double value = 0;
    const auto [end, ec] = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (end != latin.data() + latin.size())
        return std::nullopt;
    // On out of range, from_chars leaves value as it was, so the digits decide. A whole part made
    // only of zeros is an underflow and counts as 0; anything else has overflowed.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is as good as 0; too large is an overflow.
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QStringView whole = point < 0 ? text : text.left(point);
        for (const QChar c : whole) {
            if (c != QLatin1Char('0'))
                return std::nullopt;
        }
        return 0.0;
    }
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> apply(Kind kind, double a, double b)
{
    double result = 0;
    switch (kind) {
    case Kind::Plus:
        result = a + b;
        break;
    case Kind::Minus:
        result = a - b;
        break;
    case Kind::Times:
        result = a * b;
        break;
    case Kind::Divide:
        if (b == 0)
            return std::nullopt;
        result = a / b;
        break;
    case Kind::Power:
        result = std::pow(a, b);
        break;
    case Kind::Operand:
    case Kind::Open:
    case Kind::Close:
        return std::nullopt;
    }
    // Infinite and NaN results are refused, for example 10^400 or (0-8)^0.5, so every value passed
    // on is finite.
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

ExpressionError evaluatePostfix(const std::vector<Token> &postfix, double &result)
{
    std::vector<double> values;
    for (const Token &token : postfix) {
        if (token.kind == Kind::Operand) {
            const auto value = operandValue(token.text);
            if (!value)
                return ExpressionError::NotUnderstood;
            values.push_back(*value);
            continue;
        }
        // Too few values means a sign followed another operator. "2*-3" gives the postfix 2 * 3 -,
        // and the * finds only the 2.
        if (values.size() < 2)
            return ExpressionError::NotUnderstood;
        const double b = values.back();
        values.pop_back();
        const auto value = apply(token.kind, values.back(), b);
        if (!value)
            return ExpressionError::NotUnderstood;
        // The result replaces the left operand: for 7 2 / the values 7 and 2 become 3.5.
        values.back() = *value;
    }
    // Nothing left (an empty right side) or values nobody combined: an operand was lost.
    if (values.size() != 1)
        return ExpressionError::NotUnderstood;
    result = values.front();
    return ExpressionError::None;
}

/// Rounds to the nearest integer, a half to the even neighbour.
double roundHalfEven(double value)
{
    // Using floor keeps negatives right. For -2.5 the floor is -3 and the fraction 0.5, and
    // fmod(-3, 2) is -1, so the result is -2. For 2.5 it is 2, and for 3.5 it is 4.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

} // namespace

ExpressionValue evaluateRightSide(const QString &right)
{
    if (right.count(QLatin1Char('(')) != right.count(QLatin1Char(')')))
        return {ExpressionError::Parentheses};
    const QString s = prepared(right);
    std::vector<Token> tokens;
    tokens.reserve(maxExpressionTokens);
    if (const auto error = tokenise(s, tokens); error != ExpressionError::None)
        return {error};
    for (const Token &token : tokens) {
        // Checked on the tokens, so a BadCharacter or TooLong has already stopped the run before
        // this.
        if (token.kind == Kind::Operand && token.text.count(QLatin1Char('.')) > 1)
            return {ExpressionError::DecimalPoint};
    }
    std::vector<Token> postfix;
    if (const auto error = toPostfix(tokens, postfix); error != ExpressionError::None)
        return {error};
    double value = 0;
    if (const auto error = evaluatePostfix(postfix, value); error != ExpressionError::None)
        return {error};
    // The range is judged after rounding: 2147483647.4 passes as 2147483647, while 2^31 is
    // OutOfRange.
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        return {ExpressionError::OutOfRange};
    return {ExpressionError::None, static_cast<std::int32_t>(rounded)};
}

} // namespace tavrel
