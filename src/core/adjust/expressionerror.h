#pragma once

namespace tavrel {

/// Why a Calcu expression was refused. Each has one message (expressionmessages.h), except
/// the two that fail silently.
enum class ExpressionError {
    None,
    BadCharacter,   ///< a character the expression language does not know
    NoSingleEquals, ///< not exactly one "="
    LeftSide,       ///< the left side is neither D nor M1..M9
    HexLiteral,     ///< "&" without "H", or a hexadecimal literal above 7FFFFFFF
    Memory,         ///< "M" not followed by a digit 1..9
    ReadFailed,     ///< the camcorder byte for D could not be read (silent)
    Parentheses,    ///< not as many "(" as ")"
    TooLong,        ///< more than 50 tokens
    DecimalPoint,   ///< a number with more than one "."
    NotUnderstood,  ///< arithmetic fault, misplaced operator or parenthesis, glued or lost operand
    OutOfRange,     ///< the value does not fit in 32 bits (silent)
};

} // namespace tavrel
