/*
 * Converts between a step's fields and what the parameter box's windows show. The open functions
 * turn fields into High/Low, bits or memory. The apply functions turn window values back into
 * fields, or into a refusal that keeps the window open. The preview functions run the same apply
 * and describe in text-table words what would be stored. They also say which values the run would
 * then accept, found by testing every byte or word with the run's own judgement.
 */
#include "core/adjust/stepparameters.h"

#include "core/adjust/expressionchecks.h"
#include "core/adjust/expressiontext.h"
#include "core/adjust/sequencestep.h"
#include "core/adjust/stepfieldtext.h"
#include "core/adjust/stepjudgement.h"
#include "core/app/texttable.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace tavrel {

namespace {

/// Texts of the box in the text table (Japanese ids; English + 4000).
constexpr int TextBase = 4260;
// Offsets added to TextBase when boxText looks a text up.
enum TextOffset {
    StoresLabel = 0,
    AcceptsLabel = 1,
    UpperBytesDiffer = 2,
    Nothing = 3,
    FirstByte = 4,
    SecondByte = 5,
    Bits = 6,
    StoresNothing = 7,
};

QString boxText(int language, int offset)
{
    return text(language, TextBase, offset);
}

ExpressionMessage inputMistake()
{
    // The Critical icon goes with refusals of an impossible range, such as High below Low.
    return {QStringLiteral("It is an input mistake."), QStringLiteral("With Window"),
            MsgIcon::Critical};
}

StepParameterOutcome refused(std::optional<ExpressionMessage> message)
{
    // A refusal carries empty fields; message may be nullopt when the format check has already
    // shown one.
    return {false, {}, std::move(message)};
}

StepParameterOutcome accepted(StepParameterFields fields)
{
    return {true, std::move(fields), std::nullopt};
}

/// Half the width, rounded up: a range of odd width keeps its High inside.
qint64 halfUp(qint64 width)
{
    // A width of 0x0A gives 5 and 0x0B gives 6. With Low 10 that centres at 16 and reaches 1C, so
    // High 1B stays inside.
    return (width + 1) / 2;
}

/// The centre Low + width / 2 with a half going to the even neighbour.
qint64 centreOf(qint64 low, qint64 width)
{
    // 2*low + width is twice the centre, so one halving keeps the half. Low 0x10 and width 3 give
    // halfToEven(0x23) = 0x12.
    return halfToEven(2 * low + width);
}

/// Hex of a value kept within 0..max: the box's fields hold bytes or 16-bit words; what lies
/// beyond is no value the run can meet.
QString clampedHex(qint64 value, qint64 max)
{
    // Data 10 with Mask 20 would give -10, which is shown as "0".
    return hexWithoutZeros(std::clamp<qint64>(value, 0, max));
}

QString fourDigits(const QString &text)
{
    // Only pads on the left; a longer text is kept whole.
    return text.rightJustified(4, QLatin1Char('0'));
}

/// The values 0..last that accepts takes, as ranges "7B..85, 90"; nothing: the box's text.
QString acceptedRanges(qint64 last, int digits, const std::function<bool(qint64)> &accepts,
                       int language)
{
    QStringList parts;
    const auto hex = [digits](qint64 v) {
        return hexWithoutZeros(v).rightJustified(digits, QLatin1Char('0'));
    };
    // Each accepted value starts a run that is stretched while the next value is accepted. v then
    // jumps to the run's end, so each run is listed once. For a 16-bit step this calls accepts
    // 0x10000 times.
    for (qint64 v = 0; v <= last; ++v) {
        if (!accepts(v))
            continue;
        qint64 end = v;
        while (end < last && accepts(end + 1))
            ++end;
        // A single value is listed alone, for example "90"; a run appears as "7B..85".
        parts << (end == v ? hex(v) : hex(v) + QStringLiteral("..") + hex(end));
        v = end;
    }
    return parts.isEmpty() ? boxText(language, Nothing) : parts.join(QStringLiteral(", "));
}

SequenceStep stepOf(const StepParameterFields &fields)
{
    // The other fields keep their defaults; the judgement reads only Addr, Data and Mask.
    SequenceStep s;
    s.Addr = fields.Addr;
    s.Data = fields.Data;
    s.Mask = fields.Mask;
    s.Comment = fields.Comment;
    return s;
}

QString storesLine(int language, const QStringList &fields)
{
    // Fields are separated by two spaces; Comment is not listed.
    return boxText(language, StoresLabel) + QLatin1Char(' ') + fields.join(QStringLiteral("  "));
}

QString fieldText(const char *name, const QString &value)
{
    return QLatin1String(name) + QLatin1Char(' ') + value;
}

/// The preview of an outcome: its fields, or the message that OK would show.
StepParameterPreview previewOf(const StepParameterOutcome &outcome, int language,
                               const std::function<QString(const SequenceStep &)> &accepts)
{
    if (!outcome.accepted) {
        // A refusal without a message shows the label alone.
        const QString why = outcome.message ? outcome.message->text.trimmed() : QString();
        return {boxText(language, StoresNothing) + QLatin1Char(' ') + why, QString()};
    }
    const StepParameterFields &f = outcome.fields;
    return {storesLine(language, {fieldText("Addr", f.Addr), fieldText("Data", f.Data),
                                  fieldText("Mask", f.Mask)}),
            boxText(language, AcceptsLabel) + QLatin1Char(' ') + accepts(stepOf(f))};
}

} // namespace

QString hexWithoutZeros(qint64 value)
{
    // QString::number gives lower-case hex, made upper here; -0x1F becomes "-1F".
    const QString digits = QString::number(qAbs(value), 16).toUpper();
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

qint64 halfToEven(qint64 numerator)
{
    // C++ division truncates toward zero, so an odd negative numerator is stepped down to the
    // floor first. For -5: -2, then -3, then to even -2.
    qint64 half = numerator / 2;
    if (numerator % 2 != 0 && numerator < 0)
        --half; // floor
    // An odd numerator with an odd floor moves up: 7 gives 3, then 4; 5 stays 2.
    if (numerator % 2 != 0 && half % 2 != 0)
        ++half;
    return half;
}

QString twoDigits(const QString &text)
{
    // A longer text is kept unchanged.
    return text.rightJustified(2, QLatin1Char('0'));
}

TwoByteEntry openTwoByte(const StepParameterFields &fields)
{
    TwoByteEntry e;
    // Mask is read whole in every branch. The one-byte ranges use its whole value, and the 16-bit
    // range uses all four digits.
    const qint64 mask = Henkan16(fields.Mask);
    // A one-byte value of one or three digits gets a leading zero; a 16-bit one four digits.
    const auto oneByte = [](qint64 v) {
        const QString h = clampedHex(v, 0xFF);
        return h.size() % 2 ? QLatin1Char('0') + h : h;
    };
    // Addr "--" means the range is for the upper byte in Data. Data "80" with Mask "05" opens as
    // High "85" and Low "7B".
    if (isNoByteMark(fields.Addr)) {
        const qint64 centre = Henkan16(fields.Data);
        e.high = oneByte(centre + mask);
        e.low = oneByte(centre - mask);
        e.lower = false;
    } else if (isNoByteMark(fields.Data)) {
        const qint64 centre = Henkan16(fields.Addr);
        e.high = oneByte(centre + mask);
        e.low = oneByte(centre - mask);
        e.upper = false;
    } else {
        // Data is the upper byte and Addr the lower one. Data "12", Addr "34" and Mask "0005" open
        // as High "1239" and Low "122F".
        const qint64 centre = Henkan16(fields.Data + fields.Addr);
        e.high = fourDigits(clampedHex(centre + mask, 0xFFFF));
        e.low = fourDigits(clampedHex(centre - mask, 0xFFFF));
    }
    return e;
}

StepParameterOutcome applyTwoByte(const StepParameterFields &fields, const TwoByteEntry &entry,
                                  int language)
{
    StepParameterFields out = fields;
    const qint64 high = Henkan16(entry.high);
    const qint64 low = Henkan16(entry.low);
    // width may be negative here; the High-below-Low tests that follow refuse it.
    const qint64 width = high - low;
    // Exactly one byte is ticked. With none ticked the 16-bit path below is taken.
    if (entry.upper != entry.lower) {
        // Checked before High < Low, so a too-long entry gets this message even when it is also
        // reversed.
        if (entry.high.size() > 2 || entry.low.size() > 2)
            return refused(ExpressionMessage{QStringLiteral("The mistake is found in the input. "),
                                             programTitle(), MsgIcon::None});
        if (high < low)
            return refused(inputMistake());
        // Low "7B" and High "85" give width 0x0A and Mask "05". The centre halfToEven(0x100) =
        // 0x80 then goes to Data "80", with Addr "--" when upper is ticked.
        out.Mask = twoDigits(hexWithoutZeros(halfUp(width)));
        const QString centre = twoDigits(hexWithoutZeros(centreOf(low, width)));
        // The unticked byte's field becomes "--", which twoByteAccepts reads as a missing byte.
        out.Data = entry.upper ? centre : QStringLiteral("--");
        out.Addr = entry.upper ? QStringLiteral("--") : centre;
        return accepted(out);
    }
    if (high < low)
        return refused(inputMistake());
    // The run judges the lower and the upper byte each within its own range: a range across
    // two upper bytes would take lower bytes outside Low..High.
    if ((high >> 8) != (low >> 8))
        return refused(ExpressionMessage{boxText(language, UpperBytesDiffer),
                                         QStringLiteral("With Window"), MsgIcon::Critical});
    // The width is at most 0xFF here, so mask is at most 0x80 and the upper two digits of Mask are
    // always "00": the upper byte must match exactly.
    const qint64 mask = halfUp(width);
    out.Mask = fourDigits(hexWithoutZeros(mask));
    // The centre is Low + mask rather than centreOf. Low 1210 and High 1215 give mask 3 and centre
    // 1213, which accepts lower bytes 10..16.
    const QString centre = fourDigits(hexWithoutZeros(mask + low));
    // The last two digits go to the lower byte (Addr) and the first two to the upper byte (Data),
    // as openTwoByte reads them.
    out.Addr = centre.right(2);
    out.Data = centre.left(2);
    return accepted(out);
}

CheckEntry openCheck(const StepParameterFields &fields)
{
    CheckEntry e;
    // 0 when Addr names no memory, which means the camcorder's byte.
    e.memory = memoryIndex(fields.Addr);
    const qint64 data = Henkan16(fields.Data);
    const qint64 mask = Henkan16(fields.Mask);
    // Clamped to a byte. Data "80" with Mask "05" opens as High "85" and Low "7B".
    e.high = twoDigits(clampedHex(data + mask, 0xFF));
    e.low = twoDigits(clampedHex(data - mask, 0xFF));
    return e;
}

StepParameterOutcome applyCheck(const StepParameterFields &fields, const CheckEntry &entry)
{
    StepParameterFields out = fields;
    // Memory 1..9 writes "M<n>". Otherwise a memory Addr goes back to "00", and any other Addr
    // stays as it was.
    if (entry.memory >= 1 && entry.memory <= 9)
        out.Addr = QStringLiteral("M%1").arg(entry.memory);
    else if (memoryIndex(out.Addr) > 0)
        out.Addr = QStringLiteral("00");
    const qint64 high = Henkan16(entry.high);
    const qint64 low = Henkan16(entry.low);
    if (high < low)
        return refused(inputMistake());
    const qint64 width = high - low;
    // Rounded as in the one-byte 2ByteChk: an odd width rounds Mask up and the centre to even.
    out.Mask = twoDigits(hexWithoutZeros(halfUp(width)));
    out.Data = twoDigits(hexWithoutZeros(centreOf(low, width)));
    return accepted(out);
}

BitEntry openBit(const StepParameterFields &fields)
{
    // Only Mask's low byte holds the bits; any non-zero Data counts as high, so "01" and "FF" both
    // open ticked.
    return {int(Henkan16(fields.Mask) & 0xFF), Henkan16(fields.Data) != 0};
}

StepParameterFields applyBit(const StepParameterFields &fields, const BitEntry &entry)
{
    StepParameterFields out = fields;
    // Bits above the eighth are dropped; Data is always written as "01" or "00".
    out.Mask = twoDigits(hexWithoutZeros(entry.bits & 0xFF));
    out.Data = entry.high ? QStringLiteral("01") : QStringLiteral("00");
    return out;
}

StepParameterOutcome applyCalculation(const StepParameterFields &fields,
                                      const QString &expression, ExpressionError formatResult)
{
    StepParameterFields out = fields;
    // Splits at the first '='. Without one, Mask is left as it was and only Comment changes.
    const qsizetype equals = expression.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        const QString left = expression.left(equals);
        // Mask holds four characters: a longer left side could not be stored.
        if (left.size() > 4) {
            std::optional<ExpressionMessage> message;
            // When the format check has already reported LeftSide, the refusal carries no message,
            // because that check has shown it.
            if (formatResult != ExpressionError::LeftSide)
                message = expressionMessage(ExpressionError::LeftSide);
            return refused(message);
        }
        // The left side is stored as typed, empty when '=' comes first.
        out.Mask = left;
    }
    out.Comment = expression;
    return accepted(out);
}

StepParameterPreview previewTwoByte(const StepParameterFields &fields,
                                    const TwoByteEntry &entry, int language)
{
    // The accepts callback is only called for an accepted outcome.
    return previewOf(applyTwoByte(fields, entry, language), language,
                     [&](const SequenceStep &step) {
        if (entry.upper && entry.lower)
            return acceptedRanges(0xFFFF, 4, [&](qint64 v) {
                // The low byte of each word is passed as first and the high byte as second,
                // matching twoByteAccepts.
                return twoByteAccepts(step, v & 0xFF, v >> 8);
            }, language);
        // One byte: the other one counts as missing, so only the named byte decides.
        if (entry.upper)
            return boxText(language, FirstByte).arg(acceptedRanges(0xFF, 2, [&](qint64 v) {
                // Addr is "--" here, so first is judged against Data's range, and -1 keeps the
                // 16-bit clause false.
                return twoByteAccepts(step, v, -1);
            }, language));
        return boxText(language, SecondByte).arg(acceptedRanges(0xFF, 2, [&](qint64 v) {
            // Data is "--" here, so second is judged against Addr's range.
            return twoByteAccepts(step, -1, v);
        }, language));
    });
}

StepParameterPreview previewCheck(const StepParameterFields &fields, const CheckEntry &entry,
                                  int language)
{
    return previewOf(applyCheck(fields, entry), language, [&](const SequenceStep &step) {
        const QString ranges = acceptedRanges(0xFF, 2, [&](qint64 v) {
            return checkAccepts(step, v);
        }, language);
        // A memory check is prefixed with its name, for example "M3 7B..85".
        return entry.memory > 0 ? QStringLiteral("M%1 ").arg(entry.memory) + ranges : ranges;
    });
}

StepParameterPreview previewBit(const StepParameterFields &fields, const BitEntry &entry,
                                int language)
{
    const StepParameterFields f = applyBit(fields, entry);
    QStringList bits;
    // Listed from bit 7 down, so bits 0x81 read "7 0".
    for (int i = 7; i >= 0; --i) {
        if (entry.bits & (1 << i))
            bits << QString::number(i);
    }
    // No bit: a CheckBit is never OK, a WriteBit changes nothing.
    const QString accepts = bits.isEmpty() ? boxText(language, Nothing)
                                           : boxText(language, Bits)
                                                 .arg(bits.join(QLatin1Char(' ')))
                                                 .arg(entry.high ? 1 : 0);
    return {storesLine(language, {fieldText("Data", f.Data), fieldText("Mask", f.Mask)}),
            boxText(language, AcceptsLabel) + QLatin1Char(' ') + accepts};
}

StepParameterPreview previewCalculation(const StepParameterFields &fields,
                                        const QString &expression, int language)
{
    // This preview runs the format check itself, where applyCalculation is handed the result.
    const ExpressionError format = checkExpressionFormat(expression);
    const StepParameterOutcome outcome = applyCalculation(fields, expression, format);
    // A format fault with no message of its own also falls back to the OK verdict.
    const ExpressionMessage verdict = format == ExpressionError::None
                                          ? formatOkMessage()
                                          : expressionMessage(format).value_or(formatOkMessage());
    // A refusal shows the format verdict, not the left-side message applyCalculation would give.
    if (!outcome.accepted)
        return {boxText(language, StoresNothing) + QLatin1Char(' ') + verdict.text.trimmed(),
                QString()};
    return {storesLine(language, {fieldText("Mask", outcome.fields.Mask)}),
            QStringLiteral("Format Check: ") + verdict.text.trimmed()};
}

} // namespace tavrel
