/*
 * Tests the helpers behind the step-parameter dialogs. openTwoByte, openCheck and openBit turn
 * stored Addr, Data and Mask text into what a dialog shows. applyTwoByte, applyCheck, applyBit and
 * applyCalculation turn a dialog entry back into stored fields, or into a refusal with a message,
 * and the preview functions render the same results as text. The stored fields keep a centre and a
 * half width, while the dialogs show a high and a low bound, so the tests pin down the rounding
 * and clamping between the two. Hex writing, halving and two-digit padding are tested on their own
 * first.
 */
#include "core/adjust/stepparameters.h"

#include <gtest/gtest.h>

#include <ostream>

// Prints QString values as quoted text so gtest failure messages show the strings themselves.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrel {
// These printers sit in tavrel so gtest finds them by argument-dependent lookup for the types they
// print.
inline void PrintTo(const StepParameterFields &f, std::ostream *out)
{
    *out << "{Addr " << f.Addr.toStdString() << ", Data " << f.Data.toStdString() << ", Mask "
         << f.Mask.toStdString() << ", Comment " << f.Comment.toStdString() << "}";
}
inline void PrintTo(const TwoByteEntry &e, std::ostream *out)
{
    *out << "{" << e.high.toStdString() << ", " << e.low.toStdString() << ", " << e.upper
         << e.lower << "}";
}
} // namespace tavrel

namespace {

using namespace tavrel;

// Builds a field set from plain text. The comment defaults to "step" so each case only has to name
// the three numbers.
StepParameterFields fields(const char *addr, const char *data, const char *mask,
                           const char *comment = "step")
{
    return {QString::fromUtf8(addr), QString::fromUtf8(data), QString::fromUtf8(mask),
            QString::fromUtf8(comment)};
}

// Language number the previews and refusal texts are checked in; language 1 gives text that does
// not begin with the English "S", as the last preview check shows.
constexpr int English = 2;

TEST(StepParameterNumbers, HexHalvesAndPadding)
{
    // hexWithoutZeros writes hex with no leading zeros, keeps zero as "0" and puts a minus sign
    // before negatives.
    EXPECT_EQ(hexWithoutZeros(0x0A), QStringLiteral("A"));
    EXPECT_EQ(hexWithoutZeros(0), QStringLiteral("0"));
    EXPECT_EQ(hexWithoutZeros(-5), QStringLiteral("-5"));
    // Each pair is a numerator and its halfToEven result: exact halves go to the even neighbour,
    // so 7 gives 4 but 5 gives 2, and -5 gives -2 while -7 gives -4.
    const std::pair<qint64, qint64> halves[] = {{7, 4}, {5, 2}, {6, 3}, {1, 0}, {3, 2},
                                                {-5, -2}, {-7, -4}};
    for (const auto &[numerator, half] : halves)
        EXPECT_EQ(halfToEven(numerator), half) << numerator;
    // twoDigits pads to two digits, turns an empty text into "00" and leaves a two-digit text as
    // it is.
    EXPECT_EQ(twoDigits(QString()), QStringLiteral("00"));
    EXPECT_EQ(twoDigits(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(twoDigits(QStringLiteral("7B")), QStringLiteral("7B"));
}

struct OpenCase {
    const char *name;
    StepParameterFields fields;
    TwoByteEntry expected;
};

TEST(StepParameterTwoByte, OpensOnTheThreeShapesOfTheFields)
{
    // Data holds the upper byte's centre, Addr the lower byte's, and Mask the half width; "--"
    // marks the byte not in use. Upper only: 40 plus and minus 02 gives 42 and 3E. 16 bits joins
    // Data 12 and Addr 20 into 1220, and plus and minus 0020 gives 1240 and 1200. The bounds are
    // clamped, so FFF0 plus 0020 stops at FFFF and 01 minus 05 stops at 00.
    const OpenCase cases[] = {
        {"upper byte only", fields("--", "40", "02"), {"42", "3E", true, false}},
        {"lower byte only", fields("30", "--", "03"), {"33", "2D", false, true}},
        {"16 bits", fields("20", "12", "0020"), {"1240", "1200", true, true}},
        {"one digit gets a zero", fields("--", "05", "02"), {"07", "03", true, false}},
        {"above FFFF is kept at the end", fields("F0", "FF", "0020"),
         {"FFFF", "FFD0", true, true}},
        {"below zero for one byte", fields("--", "01", "05"), {"06", "00", true, false}},
    };
    for (const OpenCase &c : cases)
        EXPECT_EQ(openTwoByte(c.fields), c.expected) << c.name;
}

struct ApplyCase {
    const char *name;
    TwoByteEntry entry;
    std::optional<StepParameterFields> stored; ///< nullopt: refused
    const char *message;                       ///< a piece of the refusal's text
};

TEST(StepParameterTwoByte, OkStoresCentresAndHalfWidths)
{
    // Fields before OK. Every accepted case below replaces all three numbers, so these values
    // never appear in a stored result.
    const StepParameterFields before = fields("07", "08", "0009");
    // For one byte the centre is halfToEven of the sum of the bounds, and the half width is the
    // width rounded up. For example, 43 and 3E sum to 129, which halves to 64 (hex 40), and the
    // width 5 gives 3; 44 and 3F sum to 131, which halves to 66 (hex 42). An empty low counts as
    // 0. Refusals come from more than two digits for one byte, a high below the low, or 16-bit
    // bounds whose upper bytes differ.
    const ApplyCase cases[] = {
        {"16 bits", {"1240", "1200", true, true}, fields("20", "12", "0020"), ""},
        {"upper only", {"42", "3E", true, false}, fields("--", "40", "02"), ""},
        {"lower only", {"42", "3E", false, true}, fields("40", "--", "02"), ""},
        // An odd width rounds the half width up, so High stays inside.
        {"16 bits odd", {"1241", "1200", true, true}, fields("21", "12", "0021"), ""},
        {"one byte odd", {"43", "3E", true, false}, fields("--", "40", "03"), ""},
        {"one byte odd, the centre halves to even", {"44", "3F", false, true},
         fields("42", "--", "03"), ""},
        {"equal", {"50", "50", true, false}, fields("--", "50", "00"), ""},
        {"one byte too long", {"142", "3E", true, false}, std::nullopt,
         "The mistake is found in the input."},
        {"high below low", {"3E", "42", true, false}, std::nullopt,
         "It is an input mistake."},
        {"16 bits high below low", {"1200", "1240", true, true}, std::nullopt,
         "It is an input mistake."},
        {"16 bits across upper bytes", {"1310", "12F0", true, true}, std::nullopt,
         "different upper bytes"},
        {"empty low counts 0", {"04", "", true, false}, fields("--", "02", "02"), ""},
    };
    for (const ApplyCase &c : cases) {
        // English is passed so that the refusal texts can be matched against the English pieces in
        // the cases.
        const StepParameterOutcome out = applyTwoByte(before, c.entry, English);
        EXPECT_EQ(out.accepted, c.stored.has_value()) << c.name;
        if (c.stored) {
            EXPECT_EQ(out.fields, *c.stored) << c.name;
        } else {
            ASSERT_TRUE(out.message) << c.name;
            EXPECT_TRUE(out.message->text.contains(QString::fromUtf8(c.message)))
                << c.name << ": " << out.message->text.toStdString();
        }
    }
}

// openCheck shows Data plus and minus Mask as high and low, clamped to 00..FF, so FB gives FF and
// 00 gives 00. It reads the memory number from an Addr made of m or M and a digit, while a plain
// address gives memory 0. An empty Mask counts as zero width.
TEST(StepParameterCheck, OpensWithTheRangeAndTheMemory)
{
    const std::pair<StepParameterFields, CheckEntry> cases[] = {
        {fields("10", "80", "05"), {"85", "7B", 0}},
        {fields("10", "FB", "05"), {"FF", "F6", 0}},
        {fields("10", "00", "05"), {"05", "00", 0}},
        {fields("m3", "12", "03"), {"15", "0F", 3}},
        {fields("M0", "12", "03"), {"15", "0F", 0}},
        {fields("10", "08", ""), {"08", "08", 0}},
    };
    for (const auto &[f, expected] : cases)
        EXPECT_EQ(openCheck(f), expected) << f.Addr.toStdString() << f.Data.toStdString();
}

TEST(StepParameterCheck, OkStoresCentreHalfWidthAndMemory)
{
    // applyCheck stores the centre in Data and the rounded-up half width in Mask: 15 and 10 sum to
    // 37, which halves to 18 (hex 12), and the width 5 gives 3. A memory above 0 writes M and the
    // number into Addr, while memory 0 over an M address writes 00. An empty low counts as 0, and
    // a high below the low is refused under the title With Window.
    struct Case {
        StepParameterFields before;
        CheckEntry entry;
        std::optional<StepParameterFields> stored;
    } const cases[] = {
        {fields("10", "00", "00"), {"85", "7B", 0}, fields("10", "80", "05")},
        {fields("10", "00", "00"), {"15", "10", 0}, fields("10", "12", "03")},
        {fields("10", "00", "00"), {"15", "10", 4}, fields("M4", "12", "03")},
        {fields("M4", "00", "00"), {"15", "10", 0}, fields("00", "12", "03")},
        {fields("10", "00", "00"), {"7", "", 0}, fields("10", "04", "04")},
        {fields("10", "00", "00"), {"10", "15", 0}, std::nullopt},
    };
    for (const Case &c : cases) {
        const StepParameterOutcome out = applyCheck(c.before, c.entry);
        EXPECT_EQ(out.accepted, c.stored.has_value()) << c.entry.high.toStdString();
        if (c.stored) {
            EXPECT_EQ(out.fields, *c.stored);
        } else {
            ASSERT_TRUE(out.message);
            EXPECT_EQ(out.message->title, QStringLiteral("With Window"));
        }
    }
}

TEST(StepParameterBit, RoundTripsEveryMaskAndLevel)
{
    // Every one of the 256 masks, with either level, must come back unchanged from openBit and be
    // stored as exactly two mask digits.
    for (int bits = 0; bits < 256; ++bits) {
        for (const bool high : {false, true}) {
            const StepParameterFields stored = applyBit(fields("10", "00", "00"), {bits, high});
            EXPECT_EQ(stored.Mask.size(), 2);
            EXPECT_EQ(openBit(stored), (BitEntry{bits, high}));
        }
    }
    // With the high level, 81 stores Data 01 and Mask 81. A mask of more than two digits opens as
    // FF with the low level.
    EXPECT_EQ(applyBit(fields("10", "00", "00"), {0x81, true}), fields("10", "01", "81"));
    EXPECT_EQ(openBit(fields("10", "00", "1FF")), (BitEntry{0xFF, false}));
}

TEST(StepParameterCalculation, StoresTheExpressionAndItsLeftSide)
{
    // applyCalculation takes the expression together with the error the format check already
    // reported. Each accepted expression goes into Comment and its left side into Mask, even after
    // a LeftSide or NoSingleEquals error, while "5+1" has no left side and leaves Mask at 00. A
    // refused expression shows its own message only when the reported error was not LeftSide,
    // because the check has already shown that one.
    struct Case {
        const char *expression;
        ExpressionError format;
        const char *mask;       ///< nullptr: refused
        bool messageShownHere;  ///< the refusal shows its own message
    } const cases[] = {
        {"M1=D*2", ExpressionError::None, "M1", false},
        {"5+1", ExpressionError::NoSingleEquals, "00", false},   // Mask unchanged
        {"A=1", ExpressionError::LeftSide, "A", false},          // stored after a failed check
        {"M1=1=2", ExpressionError::NoSingleEquals, "M1", false},
        {"ABCDE=1", ExpressionError::LeftSide, nullptr, false},  // shown by the check
        {"M1   =2", ExpressionError::LeftSide, nullptr, false},
        {"ABCDE=1=2", ExpressionError::NoSingleEquals, nullptr, true},
    };
    for (const Case &c : cases) {
        const StepParameterOutcome out =
            applyCalculation(fields("10", "00", "00"), QString::fromUtf8(c.expression),
                             c.format);
        // Acceptance is expected exactly when the case names a mask.
        EXPECT_EQ(out.accepted, c.mask != nullptr) << c.expression;
        if (c.mask) {
            EXPECT_EQ(out.fields.Mask, QString::fromUtf8(c.mask)) << c.expression;
            EXPECT_EQ(out.fields.Comment, QString::fromUtf8(c.expression));
        } else {
            EXPECT_EQ(out.message.has_value(), c.messageShownHere) << c.expression;
            if (out.message) {
                EXPECT_EQ(out.message->text, QStringLiteral("The mistake is found in the "
                                                             "left side."));
            }
        }
    }
}

TEST(StepParameterPreview, ShowsWhatOkStoresAndWhatTheRunAccepts)
{
    const StepParameterFields f = fields("10", "00", "00");
    // 85 and 7A sum to 255, which halves to 128 (hex 80), and the width B rounds up to a half
    // width of 6. The run therefore accepts 80 plus and minus 6, that is 7A..86, one wider at the
    // top than what was entered.
    auto p = previewCheck(f, {"85", "7A", 0}, English);
    EXPECT_EQ(p.stores, QStringLiteral("Stores: Addr 10  Data 80  Mask 06"));
    EXPECT_EQ(p.accepts, QStringLiteral("The run accepts: 7A..86"));
    p = previewCheck(f, {"10", "15", 2}, English);
    EXPECT_EQ(p.stores, QStringLiteral("OK stores nothing: It is an input mistake."));
    // FF and F6 give centre FA and half width 5, so the accepted range F5..FF starts below the
    // entered low; the memory number is shown first as M2.
    p = previewCheck(f, {"FF", "F6", 2}, English);
    EXPECT_EQ(p.accepts, QStringLiteral("The run accepts: M2 F5..FF"));
    // The stored 16-bit centre 1221 with half width 0021 accepts 1200..1242, one wider at the top
    // than the entered high.
    p = previewTwoByte(f, {"1241", "1200", true, true}, English);
    EXPECT_EQ(p.stores, QStringLiteral("Stores: Addr 21  Data 12  Mask 0021"));
    EXPECT_EQ(p.accepts, QStringLiteral("The run accepts: 1200..1242"));
    p = previewTwoByte(f, {"42", "3E", false, true}, English);
    EXPECT_EQ(p.accepts, QStringLiteral("The run accepts: second byte 3E..42"));
    p = previewBit(f, {0x81, true}, English);
    EXPECT_EQ(p.stores, QStringLiteral("Stores: Data 01  Mask 81"));
    EXPECT_EQ(p.accepts, QStringLiteral("The run accepts: bits 7 0 = 1"));
    // A bit mask of 0 checks no bit, which the preview shows as accepting nothing.
    EXPECT_EQ(previewBit(f, {0, true}, English).accepts,
              QStringLiteral("The run accepts: nothing"));
    p = previewCalculation(f, QStringLiteral("M3=1+2"), English);
    EXPECT_EQ(p.stores, QStringLiteral("Stores: Mask M3"));
    EXPECT_EQ(p.accepts, QStringLiteral("Format Check: OK"));
    EXPECT_FALSE(previewCheck(f, {"85", "7A", 0}, 1).stores.startsWith(u'S'));
}

} // namespace
