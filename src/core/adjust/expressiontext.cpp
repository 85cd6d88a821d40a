#include "core/adjust/expressiontext.h"

#include "core/app/mdlclass.h"

namespace tavrel {

namespace {

constexpr qint64 largestLiteral = 0x7FFFFFFF;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumberChar(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('.');
}

bool isOperandLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == 'M' || u == 'm' || u == 'D' || u == 'd';
}

/// Digits, ".", M and D: what would run together with an operand into one token.
bool joinsOperand(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('.') || isOperandLetter(c);
}

/// The first character at or after from that is not a space; a null QChar at the end.
QChar nextNonSpace(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            return text.at(i);
    }
    return QChar();
}

void keepFirst(ExpressionError &first, ExpressionError error)
{
    if (first == ExpressionError::None)
        first = error;
}

/// A memory's value as text the evaluator reads as one number.
QString memoryText(std::int32_t value)
{
    const QString digits = QString::number(value);
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

} // namespace

QString firstForbiddenCharacter(const QString &text)
{
    static const QString allowed = QStringLiteral("0123456789.MD&H=+*/-^() ABCEF");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII counts: some other letters upper-case to an allowed one (U+0131 to I).
        if (c.unicode() < 128 && allowed.contains(c.toUpper()))
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return text.mid(i, 2).toUpper();
        return QString(c).toUpper();
    }
    return {};
}

int countCharacter(const QString &text, QChar character)
{
    return CountChar(text, character);
}

qint32 hexTextValue(const QString &text)
{
    return HexToLong(text);
}

std::optional<int> leftSideTarget(const QString &left)
{
    const QString upper = left.toUpper();
    if (upper == QLatin1String("D"))
        return 0;
    if (upper.size() == 2 && upper.at(0) == QLatin1Char('M') && upper.at(1) >= QLatin1Char('1')
        && upper.at(1) <= QLatin1Char('9'))
        return upper.at(1).unicode() - '0';
    return std::nullopt;
}

ExpressionError checkExpressionFormat(const QString &expression)
{
    if (!firstForbiddenCharacter(expression).isEmpty())
        return ExpressionError::BadCharacter;
    if (countCharacter(expression, QLatin1Char('=')) != 1)
        return ExpressionError::NoSingleEquals;
    const QString left = expression.left(expression.indexOf(QLatin1Char('=')));
    return leftSideTarget(left) ? ExpressionError::None : ExpressionError::LeftSide;
}

ExpressionText replaceHexLiterals(const QString &text)
{
    ExpressionText out;
    out.text.reserve(text.size());
    QChar lastNonSpace; // of the text as written, to find a literal glued to a number
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&')) {
            out.text += c;
            if (c != QLatin1Char(' '))
                lastNonSpace = c;
            ++i;
            continue;
        }
        const bool hasH = i + 1 < text.size()
            && (text.at(i + 1) == QLatin1Char('H') || text.at(i + 1) == QLatin1Char('h'));
        if (!hasH) {
            keepFirst(out.error, ExpressionError::HexLiteral);
            out.text += c;
            lastNonSpace = c;
            ++i;
            continue;
        }
        const qsizetype begin = i + 2;
        qsizetype end = begin;
        qint64 value = 0;
        bool tooLarge = false;
        while (end < text.size() && hexDigitValue(text.at(end)) >= 0) {
            // Leading zeros never overflow; once too large, the value is no longer needed.
            if (!tooLarge) {
                value = value * 16 + hexDigitValue(text.at(end));
                tooLarge = value > largestLiteral;
            }
            ++end;
        }
        if (end == begin) {
            i = end; // "&H" without digits goes
            continue;
        }
        // A refused literal stays as written: its "&" is refused again by the evaluator, so
        // a caller that goes on never computes with a wrong number.
        const bool glued = isNumberChar(lastNonSpace) || isNumberChar(nextNonSpace(text, end));
        if (tooLarge || glued) {
            keepFirst(out.error,
                      tooLarge ? ExpressionError::HexLiteral : ExpressionError::NotUnderstood);
            out.text += QStringView(text).mid(i, end - i);
        } else {
            out.text += QString::number(value);
        }
        lastNonSpace = text.at(end - 1);
        i = end;
    }
    return out;
}

ExpressionText replaceOperands(const QString &text, const CalcMemory &memories,
                               const std::function<int()> &readD)
{
    ExpressionText out;
    out.text.reserve(text.size());
    std::optional<int> byte; // one read serves every D of the expression
    QChar lastNonSpace;
    qsizetype i = 0;
    const auto fail = [&out](ExpressionError error) {
        out.error = error;
        return out;
    };
    while (i < text.size()) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == 'M' || u == 'm') {
            const QChar digit = i + 1 < text.size() ? text.at(i + 1) : QChar();
            if (digit < QLatin1Char('1') || digit > QLatin1Char('9'))
                return fail(ExpressionError::Memory);
            if (joinsOperand(lastNonSpace) || joinsOperand(nextNonSpace(text, i + 2)))
                return fail(ExpressionError::NotUnderstood);
            const auto index = static_cast<std::size_t>(digit.unicode() - '1');
            out.text += memoryText(memories[index]);
            lastNonSpace = digit;
            i += 2;
            continue;
        }
        if (u == 'D' || u == 'd') {
            if (joinsOperand(lastNonSpace) || joinsOperand(nextNonSpace(text, i + 1)))
                return fail(ExpressionError::NotUnderstood);
            if (!byte)
                byte = readD ? readD() : -1;
            if (*byte < 0)
                return fail(ExpressionError::ReadFailed);
            out.text += QString::number(*byte);
            lastNonSpace = c;
            ++i;
            continue;
        }
        out.text += c;
        if (c != QLatin1Char(' '))
            lastNonSpace = c;
        ++i;
    }
    return out;
}

} // namespace tavrel
