/*
 * Shared helpers for the expression tests. Printers let GoogleTest show an ExpressionError by its
 * name and an ExpressionMessage as its text, title and icon number. The expected message boxes are
 * written out as constants, so a change of wording in the evaluator must be made here too. Two
 * small builders turn a QString into readable comparison text and make long sums. Everything is
 * inline, so each test file that includes the header shares one definition.
 */
#pragma once

#include "core/adjust/expressionerror.h"
#include "core/adjust/expressionmessage.h"

#include <QString>

#include <ostream>
#include <string>

namespace tavrel {

// The switch returns the spelling of each listed enumerator. A value outside them, such as one
// cast from an integer, falls out of the switch to "?".
inline const char *expressionErrorName(ExpressionError error)
{
    switch (error) {
    case ExpressionError::None: return "None";
    case ExpressionError::BadCharacter: return "BadCharacter";
    case ExpressionError::NoSingleEquals: return "NoSingleEquals";
    case ExpressionError::LeftSide: return "LeftSide";
    case ExpressionError::HexLiteral: return "HexLiteral";
    case ExpressionError::Memory: return "Memory";
    case ExpressionError::ReadFailed: return "ReadFailed";
    case ExpressionError::Parentheses: return "Parentheses";
    case ExpressionError::TooLong: return "TooLong";
    case ExpressionError::DecimalPoint: return "DecimalPoint";
    case ExpressionError::NotUnderstood: return "NotUnderstood";
    case ExpressionError::OutOfRange: return "OutOfRange";
    }
    return "?";
}

// Readable failures in GoogleTest output.
inline void PrintTo(ExpressionError error, std::ostream *os)
{
    *os << expressionErrorName(error);
}

// This overload lives in namespace tavrel beside ExpressionMessage, so argument lookup finds it
// when an EXPECT_EQ on two messages fails. The icon is printed as its integer value.
inline void PrintTo(const ExpressionMessage &message, std::ostream *os)
{
    *os << '"' << message.text.toStdString() << "\" / \"" << message.title.toStdString()
        << "\" icon " << static_cast<int>(message.icon);
}

} // namespace tavrel

namespace tavrel::test {

// The technician's texts, written out here as they must appear, independently of the code.
inline const QString badCharacterText = QStringLiteral(
    "The character which cannot be understood is input."
    "The character which can be used is '+', '-', '*',',','/','^', and '(',')' besides the "
    "numerical value and the decimal point");

// The titles differ between "Input Error" and "InputError" from message to message. Comparisons
// are exact, so the space matters.
inline const ExpressionMessage badCharacterMessage{badCharacterText,
                                                   QStringLiteral("Input Error"),
                                                   MsgIcon::Exclamation};
// Unlike the input-error messages, this one and leftSideMessage use the program title and no icon.
inline const ExpressionMessage noEqualsMessage{QStringLiteral("=がありません"),
                                               QStringLiteral("Tavrel"), MsgIcon::None};
inline const ExpressionMessage leftSideMessage{
    QStringLiteral("The mistake is found in the left side."), QStringLiteral("Tavrel"),
    MsgIcon::None};
inline const ExpressionMessage inputErrorMessage{QStringLiteral("InputError"),
                                                 QStringLiteral("Input Error"),
                                                 MsgIcon::Exclamation};
inline const ExpressionMessage parenthesesMessage{
    QStringLiteral("The number of () is not corresponding. "), QStringLiteral("Input Error"),
    MsgIcon::Exclamation};
inline const ExpressionMessage tooLongMessage{
    QStringLiteral("The input expression is too long. Please adjust the total of the "
                   "numerical value and the operator to50or less."),
    QStringLiteral("InputError"), MsgIcon::Exclamation};
inline const ExpressionMessage decimalPointMessage{
    QStringLiteral("The mistake is found in the decimal point. "),
    QStringLiteral("Input Error"), MsgIcon::Exclamation};
inline const ExpressionMessage notUnderstoodMessage{QStringLiteral("Not understand. "),
                                                    QStringLiteral("InputError"),
                                                    MsgIcon::Exclamation};

/// Text for comparisons whose failures should read as text (QString prints as bytes).
inline std::string str(const QString &text)
{
    // Comparing std::string instead of QString makes a failing EXPECT_EQ print both sides as text.
    return text.toStdString();
}

/// "1+1+...+1" with count ones: 2 * count - 1 tokens, worth count.
inline QString sumOfOnes(int count)
{
    // Example: count 3 starts from "1", and the loop runs for i = 1 and 2, giving "1+1+1", which
    // is 5 tokens worth 3. For count 0 or below the loop does not run and the result is still "1",
    // so "worth count" holds only from 1 up.
    QString text = QStringLiteral("1");
    for (int i = 1; i < count; ++i)
        text += QStringLiteral("+1");
    return text;
}

} // namespace tavrel::test
