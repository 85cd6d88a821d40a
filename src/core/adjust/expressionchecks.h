#pragma once

#include "core/adjust/calcumemory.h"
#include "core/adjust/expressionerror.h"
#include "core/adjust/expressionmessage.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrel {

class MessageService;

// The expression operations as the execution screen and the step parameter box call them:
// the pure steps of expressiontext.h and expressionevaluator.h, each showing its own message
// once through the message service.

/// Shows one message of the expression chain with an OK button.
void showExpressionMessage(MessageService &messages, const ExpressionMessage &message);

/// Shows the messages of an evaluated Calcu, in order.
void showExpressionMessages(MessageService &messages, const QList<ExpressionMessage> &list);

/// The first character that is not allowed, upper-cased, after showing why; empty when every
/// character is allowed (nothing shown).
QString InpStrCheck(MessageService &messages, const QString &text);

/// How often character occurs in text (exact, case-sensitive).
int LookForMoji(const QString &text, QChar character);

/// Hexadecimal text to a number (other characters count 0 but keep their place).
qint32 Henkan16(const QString &text);

/// The "Format Check": shows one message, "OK" when the expression's shape is right (then
/// returns None), else the fault's message (the character check's, "=がありません" or the
/// left side's) and returns the fault.
ExpressionError Check_ExpressionFormat(MessageService &messages, const QString &expression);

/// Hex literals to decimal text. A refused "&" or literal stays in the text and its message
/// is shown once; the text is returned all the same, and the evaluator refuses what stayed.
QString Replace_HexLiterals(MessageService &messages, const QString &text);

/// M1..M9 and D replaced by their values; nullopt after a fault (with its message, except for
/// a failed read of D, which fails silently).
std::optional<QString> Replace_Operands(MessageService &messages, const QString &text,
                                        const CalcMemory &memories,
                                        const std::function<int()> &readD);

/// The value of a right side; nullopt after a fault, whose message has been shown (a value
/// outside 32 bits fails silently).
std::optional<qint32> CalcTavrel(MessageService &messages, const QString &right);

} // namespace tavrel
