#pragma once

#include "core/adjust/calcumemory.h"
#include "core/adjust/expressionerror.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace tavrel {

// The text steps of a Calcu expression before it is evaluated. Pure: no messages, no unit,
// no globals, and linear in the length of the text whatever it holds.

/// A text after a transform, or the first fault the transform found in it.
struct ExpressionText {
    QString text;
    ExpressionError error = ExpressionError::None;

    bool ok() const { return error == ExpressionError::None; }
};

/// The first character an expression may not hold, upper-cased (both halves of a surrogate
/// pair); empty when every character is allowed: 0-9 . M D & H = + - * / ^ ( ) space and
/// A B C E F, in either case.
QString firstForbiddenCharacter(const QString &text);

/// How often character occurs in text (exact, case-sensitive).
int countCharacter(const QString &text, QChar character);

/// Hexadecimal text to a number: 0-9, A-F and a-f are digits, any other character counts 0
/// but keeps its place ("1-" is 16); empty text is 0; digits above 32 bits wrap.
qint32 hexTextValue(const QString &text);

/// What the left side of an expression names: 0 for D, 1..9 for M1..M9 (either case, nothing
/// around them); nullopt for anything else.
std::optional<int> leftSideTarget(const QString &left);

/// The shape check of an expression while it is written: its characters, exactly one "=",
/// and a left side D or M1..M9. None when all hold; the right side is not looked at.
ExpressionError checkExpressionFormat(const QString &expression);

/// Replaces each "&H" literal (either case) and its hexadecimal digits by the decimal text of
/// the value; "&H" without digits goes. The error is the first fault: an "&" without "H",
/// a literal above 7FFFFFFF, or a literal glued to a number ("2&H10" would read as 216);
/// each of them stays in the text as written.
ExpressionText replaceHexLiterals(const QString &text);

/// Replaces M1..M9 (either case) by the memory's decimal value, a negative one in
/// parentheses, and D by the byte readD returns. readD is called at most once, and only when
/// there is a D; a negative result fails with ReadFailed. "M" without 1..9 fails with Memory;
/// an operand glued to a number or to another operand ("2D", "M12", "DD") with NotUnderstood.
ExpressionText replaceOperands(const QString &text, const CalcMemory &memories,
                               const std::function<int()> &readD);

} // namespace tavrel
