#include "core/adjust/expressionchecks.h"

#include "core/adjust/expressionevaluator.h"
#include "core/adjust/expressiontext.h"
#include "core/app/messageservice.h"

namespace tavrel {

namespace {

void showError(MessageService &messages, ExpressionError error)
{
    if (const auto message = expressionMessage(error))
        showExpressionMessage(messages, *message);
}

} // namespace

void showExpressionMessage(MessageService &messages, const ExpressionMessage &message)
{
    messages.message(message.text, message.title, message.icon, MsgButtons::Ok);
}

void showExpressionMessages(MessageService &messages, const QList<ExpressionMessage> &list)
{
    for (const ExpressionMessage &message : list)
        showExpressionMessage(messages, message);
}

QString InpStrCheck(MessageService &messages, const QString &text)
{
    const QString character = firstForbiddenCharacter(text);
    if (!character.isEmpty())
        showError(messages, ExpressionError::BadCharacter);
    return character;
}

int LookForMoji(const QString &text, QChar character)
{
    return countCharacter(text, character);
}

qint32 Henkan16(const QString &text)
{
    return hexTextValue(text);
}

ExpressionError Check_ExpressionFormat(MessageService &messages, const QString &expression)
{
    const ExpressionError error = checkExpressionFormat(expression);
    if (error == ExpressionError::None)
        showExpressionMessage(messages, formatOkMessage());
    else
        showError(messages, error);
    return error;
}

QString Replace_HexLiterals(MessageService &messages, const QString &text)
{
    const ExpressionText out = replaceHexLiterals(text);
    showError(messages, out.error);
    return out.text;
}

std::optional<QString> Replace_Operands(MessageService &messages, const QString &text,
                                        const CalcMemory &memories,
                                        const std::function<int()> &readD)
{
    const ExpressionText out = replaceOperands(text, memories, readD);
    if (!out.ok()) {
        showError(messages, out.error);
        return std::nullopt;
    }
    return out.text;
}

std::optional<qint32> CalcTavrel(MessageService &messages, const QString &right)
{
    const ExpressionValue value = evaluateRightSide(right);
    if (!value.ok()) {
        showError(messages, value.error);
        return std::nullopt;
    }
    return value.value;
}

} // namespace tavrel
