/*
 * Maps each ExpressionError to the message box the technician sees. Evaluation faults get
 * exclamation boxes titled "Input Error" or "InputError", while the format check's faults and its
 * OK get plain boxes under programTitle().
 */
#include "core/adjust/expressionmessage.h"

namespace tavrel {

namespace {

QString inputError()
{
    return QStringLiteral("Input Error");
}

// TooLong and NotUnderstood take this spelling without a space; the other exclamation boxes use
// inputError().
QString inputErrorTight()
{
    return QStringLiteral("InputError");
}

} // namespace

std::optional<ExpressionMessage> expressionMessage(ExpressionError error)
{
    // warn builds the exclamation box shared by every fault that does not come from the format
    // check.
    const auto warn = [](QString text, QString title) {
        return ExpressionMessage{std::move(text), std::move(title), MsgIcon::Exclamation};
    };
    switch (error) {
    case ExpressionError::BadCharacter:
        return warn(QStringLiteral("The character which cannot be understood is input.")
                        + QStringLiteral("The character which can be used is '+', '-', "
                                         "'*',',','/','^', and '(',')' besides the numerical "
                                         "value and the decimal point"),
                    inputError());
    case ExpressionError::NoSingleEquals:
        // The author's boxes of the format check carry the program's title and no icon.
        return ExpressionMessage{QStringLiteral("=がありません"), programTitle(), MsgIcon::None};
    case ExpressionError::LeftSide:
        return ExpressionMessage{QStringLiteral("The mistake is found in the left side."),
                                 programTitle(), MsgIcon::None};
    // An "&" without "H", a literal that is too large and a bad "M" all share one terse text.
    case ExpressionError::HexLiteral:
    case ExpressionError::Memory:
        return warn(QStringLiteral("InputError"), inputError());
    case ExpressionError::Parentheses:
        return warn(QStringLiteral("The number of () is not corresponding. "), inputError());
    // The limit is written here as text, so changing maxExpressionTokens leaves this message
    // saying 50.
    case ExpressionError::TooLong:
        return warn(QStringLiteral("The input expression is too long. Please adjust the total "
                                   "of the numerical value and the operator to")
                        + QStringLiteral("50") + QStringLiteral("or less."),
                    inputErrorTight());
    case ExpressionError::DecimalPoint:
        return warn(QStringLiteral("The mistake is found in the decimal point. "), inputError());
    case ExpressionError::NotUnderstood:
        return warn(QStringLiteral("Not understand. "), inputErrorTight());
    // These return nullopt, which callers turn into an empty message list.
    case ExpressionError::None:
    case ExpressionError::ReadFailed:
    case ExpressionError::OutOfRange:
        break;
    }
    return std::nullopt;
}

ExpressionMessage formatOkMessage()
{
    return ExpressionMessage{QStringLiteral("OK"), programTitle(), MsgIcon::None};
}

} // namespace tavrel
