/*
 * Wraps the pure text and evaluator steps for the step parameter box and the tests, pairing each
 * result with its technician messages through messagesOf. Faults that have no message, a failed D
 * read and a value outside 32 bits, give an empty list, so callers can treat an empty list as
 * nothing to show.
 */
#include "core/adjust/expressionchecks.h"

#include "core/adjust/expressionevaluator.h"
#include "core/adjust/expressiontext.h"

namespace tavrel {

namespace {

/// The message of an error, as a list: empty for None and for the silent faults.
QList<ExpressionMessage> messagesOf(ExpressionError error)
{
    // expressionMessage gives a value only for errors that have a box, so None and the silent
    // faults fall through to the empty list.
    if (const auto message = expressionMessage(error))
        return {*message};
    return {};
}

} // namespace

ExpressionCheck<QString> InpStrCheck(const QString &text)
{
    const QString character = firstForbiddenCharacter(text);
    if (character.isEmpty())
        return {character, {}};
    return {character, messagesOf(ExpressionError::BadCharacter)};
}

int LookForMoji(const QString &text, QChar character)
{
    return countCharacter(text, character);
}

qint32 Henkan16(const QString &text)
{
    return hexTextValue(text);
}

ExpressionCheck<ExpressionError> Check_ExpressionFormat(const QString &expression)
{
    const ExpressionError error = checkExpressionFormat(expression);
    // This is the only check that reports success in words. Each fault checkExpressionFormat can
    // return (BadCharacter, NoSingleEquals, LeftSide) has a message, so the list always holds
    // exactly one entry.
    if (error == ExpressionError::None)
        return {error, {formatOkMessage()}};
    return {error, messagesOf(error)};
}

ExpressionCheck<QString> Replace_HexLiterals(const QString &text)
{
    const ExpressionText out = replaceHexLiterals(text);
    return {out.text, messagesOf(out.error)};
}

ExpressionCheck<std::optional<QString>> Replace_Operands(const QString &text,
                                                         const CalcMemory &memories,
                                                         const std::function<int()> &readD)
{
    const ExpressionText out = replaceOperands(text, memories, readD);
    // The partly replaced text is dropped on a fault, so a caller cannot go on to evaluate it.
    if (!out.ok())
        return {std::nullopt, messagesOf(out.error)};
    return {out.text, {}};
}

ExpressionCheck<std::optional<qint32>> CalcTavrel(const QString &right)
{
    const ExpressionValue value = evaluateRightSide(right);
    if (!value.ok())
        return {std::nullopt, messagesOf(value.error)};
    return {value.value, {}};
}

} // namespace tavrel
