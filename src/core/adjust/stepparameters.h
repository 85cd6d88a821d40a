#pragma once

#include "core/adjust/expressionerror.h"
#include "core/adjust/expressionmessage.h"
#include "core/adjust/stepparameterfields.h"

#include <QString>

#include <optional>

namespace tavrel {

// What the step parameter box makes of its windows: the values a window opens with, taken
// from the step's fields, and the fields OK stores, or the message that keeps the window
// open. Hexadecimal fields are read like the run reads them (Henkan16); values are written
// upper case without leading zeros, then padded to the field's digits; a half goes to the
// even neighbour.

/// What OK of a window makes: accepted with the fields to store, or refused with the message
/// to show (the window stays open and nothing is stored). A refusal may come without a message
/// when the check that ran before has shown it already.
struct StepParameterOutcome {
    bool accepted = false;
    StepParameterFields fields;
    std::optional<ExpressionMessage> message;
};

/// The 2ByteChk window: High and Low, and which bytes the range is for. Both ticked: a 16-bit
/// range, the upper byte in Data and the lower in Addr; one ticked: a range of that byte.
struct TwoByteEntry {
    QString high;
    QString low;
    bool upper = true;
    bool lower = true;

    bool operator==(const TwoByteEntry &) const = default;
};

/// The Check window: High, Low and the memory compared (1..9), 0 for the camcorder's byte.
struct CheckEntry {
    QString high;
    QString low;
    int memory = 0;

    bool operator==(const CheckEntry &) const = default;
};

/// The Bit window: bit i of bits stands for ChkBit(i); high: the bits are to be 1.
struct BitEntry {
    int bits = 0;
    bool high = false;

    bool operator==(const BitEntry &) const = default;
};

/// "Hex": upper-case hexadecimal without leading zeros ("-5" below zero).
QString hexWithoutZeros(qint64 value);
/// numerator / 2, a half going to the even neighbour (5 / 2 is 2, 7 / 2 is 4).
qint64 halfToEven(qint64 numerator);
/// An empty text becomes "00", one character gets a "0" in front.
QString twoDigits(const QString &text);

TwoByteEntry openTwoByte(const StepParameterFields &fields);
/// language: of the message that refuses a 16-bit range across two upper bytes.
StepParameterOutcome applyTwoByte(const StepParameterFields &fields, const TwoByteEntry &entry,
                                  int language);

CheckEntry openCheck(const StepParameterFields &fields);
StepParameterOutcome applyCheck(const StepParameterFields &fields, const CheckEntry &entry);

BitEntry openBit(const StepParameterFields &fields);
StepParameterFields applyBit(const StepParameterFields &fields, const BitEntry &entry);

/// OK of the Calculation window after its format check reported formatResult (and showed
/// its message): the expression goes to Comment and its left side to Mask, even when the
/// check found a fault, unless the left side is too long for Mask.
StepParameterOutcome applyCalculation(const StepParameterFields &fields,
                                      const QString &expression, ExpressionError formatResult);

/// What a window would store now and what the run would then accept, in words, for the live
/// line under the window; the refusal's text when OK would refuse.
struct StepParameterPreview {
    QString stores;
    QString accepts;
};

StepParameterPreview previewTwoByte(const StepParameterFields &fields,
                                    const TwoByteEntry &entry, int language);
StepParameterPreview previewCheck(const StepParameterFields &fields, const CheckEntry &entry,
                                  int language);
StepParameterPreview previewBit(const StepParameterFields &fields, const BitEntry &entry,
                                int language);
StepParameterPreview previewCalculation(const StepParameterFields &fields,
                                        const QString &expression, int language);

} // namespace tavrel
