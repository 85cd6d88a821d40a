#pragma once

#include "core/adjust/expressionerror.h"

#include <QString>

#include <cstdint>

namespace tavrel {

/// The value of a right side, or why it has none.
struct ExpressionValue {
    ExpressionError error = ExpressionError::None;
    std::int32_t value = 0;

    bool ok() const { return error == ExpressionError::None; }
};

/// Most tokens a right side may have, after the implicit operators are added.
inline constexpr int maxExpressionTokens = 50;

/// Evaluates a right side whose operands are already numbers. Spaces vanish ("1 2" is 12);
/// "2(", ".(", ")(" and ")2" multiply; "-(" is "-1*("; a sign at the start or after "("
/// applies to 0, any other sign after an operator is NotUnderstood. "(" < "+-" < "*/" < "^",
/// all left-associative (2^3^2 is 64), in doubles; the result is rounded half to even (7/2 is
/// 4, 5/2 is 2) and must fit in 32 bits (OutOfRange). Pure and linear in the text's length.
ExpressionValue evaluateRightSide(const QString &right);

} // namespace tavrel
