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

// The expression operations as the step parameter box and the tests call them: the pure
// steps of expressiontext.h and expressionevaluator.h, each returning what it found together
// with the messages the technician is to be shown for it. Nothing is shown here.

/// What an expression check found, and the messages it has for the technician, in order
/// (empty when all is well or the fault is a silent one).
template <typename T>
struct ExpressionCheck {
    T value;
    QList<ExpressionMessage> messages;
};

/// The first character that is not allowed, upper-cased, with the message why; empty and no
/// message when every character is allowed.
ExpressionCheck<QString> InpStrCheck(const QString &text);

/// How often character occurs in text (exact, case-sensitive).
int LookForMoji(const QString &text, QChar character);

/// Hexadecimal text to a number (other characters count 0 but keep their place).
qint32 Henkan16(const QString &text);

/// The "Format Check": always exactly one message, "OK" when the expression's shape is right
/// (the value is None), else the fault's message (the character check's, "=がありません" or
/// the left side's) and the fault.
ExpressionCheck<ExpressionError> Check_ExpressionFormat(const QString &expression);

/// Hex literals to decimal text. A refused "&" or literal stays in the text with its message;
/// the text is returned all the same, and the evaluator refuses what stayed.
ExpressionCheck<QString> Replace_HexLiterals(const QString &text);

/// M1..M9 and D replaced by their values; nullopt after a fault, with its message (a failed
/// read of D has none).
ExpressionCheck<std::optional<QString>> Replace_Operands(const QString &text,
                                                         const CalcMemory &memories,
                                                         const std::function<int()> &readD);

/// The value of a right side; nullopt after a fault, with its message (a value outside
/// 32 bits has none).
ExpressionCheck<std::optional<qint32>> CalcTavrel(const QString &right);

} // namespace tavrel
