/*
 * Carries out one sequence step at a time on the interface unit. perform picks a handler from the
 * step's Action text; each handler turns the step's hexadecimal Page, Addr, Data and Mask fields
 * into unit calls and fills an AdjustmentAttempt with what was read, what was written, the limits
 * and the verdict. readByte and writeByte are shared by the handlers and put unit failures into
 * the attempt instead of returning them. The unit, host and calc memories are held by reference
 * and must outlive the object; Check and Calcu use the shared memories.
 */
#include "core/adjust/adjustmentactions.h"

#include "core/adjust/adjusthost.h"
#include "core/adjust/calcu.h"
#include "core/adjust/expressionchecks.h"
#include "core/adjust/sequencestep.h"
#include "core/adjust/stepfieldtext.h"
#include "core/adjust/stepjudgement.h"
#include "core/app/mdlclass.h"
#include "core/unit/interfaceunit.h"

#include <limits>

namespace tavrel {

namespace {
/// Page, address, data and mask fields are hexadecimal text; any other character counts 0.
qint64 henkan16(const QString &text)
{
    return Henkan16(text);
}

/// A value as the unit takes it; one beyond 16 bits goes as -1, which the unit refuses,
/// instead of wrapping to a byte nobody asked for.
std::int16_t unitArgument(qint64 value)
{
    // Negative values inside the range pass unchanged, so 0x8000 (32768) is sent as -1, the same
    // as a real -1.
    if (value < std::numeric_limits<std::int16_t>::min()
        || value > std::numeric_limits<std::int16_t>::max()) {
        return -1;
    }
    return static_cast<std::int16_t>(value);
}

/// "7B", "-5": two hexadecimal digits at least, upper case.
QString hexText(qint64 value)
{
    // 0x7B gives "7B", 5 gives "05", 0x12C gives "12C"; -5 takes the digits of 5 and so gives
    // "-05".
    const QString digits = QString::number(qAbs(value), 16).toUpper().rightJustified(2, u'0');
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// A centre of 0x80 and half width 0x10 gives "70 <= x <= 90"; the bounds are not clamped to a
// byte, so centre 0 and width 5 gives "-05 <= x <= 05".
QString rangeText(qint64 centre, qint64 halfWidth)
{
    return QStringLiteral("%1 <= x <= %2").arg(hexText(centre - halfWidth),
                                               hexText(centre + halfWidth));
}

} // namespace

AdjustmentActions::AdjustmentActions(InterfaceUnit &unit, AdjustHost &host,
                                     CalcMemory &memories)
    : m_unit(unit), m_host(host), m_memories(memories)
{
}

// The Action text is compared exactly, case included. Jump and any unknown action make no unit
// call, and only Jump is OK.
AdjustmentAttempt AdjustmentActions::perform(const SequenceStep &step)
{
    const QString &action = step.Action;
    if (action == QLatin1String("Write"))
        return write(step);
    if (action == QLatin1String("WriteBit"))
        return writeBit(step);
    if (action == QLatin1String("Check"))
        return check(step);
    if (action == QLatin1String("CheckBit"))
        return checkBit(step);
    if (action == QLatin1String("InputKey"))
        return inputKey(step);
    if (action == QLatin1String("2ByteChk"))
        return twoByteCheck(step);
    if (action == QLatin1String("Store"))
        return store(step);
    if (action == QLatin1String("Calcu"))
        return calcu(step);
    AdjustmentAttempt attempt;
    attempt.ok = action == QLatin1String("Jump");
    return attempt;
}

// Both failures return -1, and callers stop on any negative result; the attempt tells the two
// apart, since value holds "no data" and unitError holds the unit's code.
int AdjustmentActions::readByte(int page, int address, AdjustmentAttempt &attempt)
{
    const VornResult r = m_unit.SVorn_Read(unitArgument(page), unitArgument(address));
    // Anything but a byte (a failure, or an address without data) is no value to judge.
    if (r >= 0 && r <= 0xFF)
        return r;
    // An address without data answers, but with no byte: NG, not a failure of the unit.
    if (r > 0xFF)
        attempt.value = QStringLiteral("no data");
    else
        attempt.unitError = QStringLiteral("SVorn_Read = %1").arg(r);
    return -1;
}

// written holds the value as asked, even when it is sent as -1, and every write is appended to
// writes with its success, failed ones included.
bool AdjustmentActions::writeByte(int page, int address, int value, AdjustmentAttempt &attempt)
{
    const std::int16_t p = unitArgument(page);
    const std::int16_t a = unitArgument(address);
    const std::int16_t v = unitArgument(value);
    attempt.written = hexText(value);
    const VornResult r = m_unit.SVorn_Write_Only(p, a, v);
    attempt.writes.append({UnitByte{p, a, v}, r >= 0});
    if (r >= 0)
        return true;
    attempt.unitError = QStringLiteral("SVorn_Write_Only = %1").arg(r);
    return false;
}

AdjustmentAttempt AdjustmentActions::write(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    attempt.ok = writeByte(int(henkan16(step.Page)), int(henkan16(step.Addr)),
                           int(henkan16(step.Data)), attempt);
    return attempt;
}

AdjustmentAttempt AdjustmentActions::writeBit(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    const int page = int(henkan16(step.Page));
    const int address = int(henkan16(step.Addr));
    // A read, change and write of the same byte; value shows the byte before the change. A Data
    // other than zero asks SetBits for 1, and zero asks for 0.
    int value = readByte(page, address, attempt);
    if (value < 0)
        return attempt;
    attempt.value = hexText(value);
    SetBits(value, int(henkan16(step.Mask)), henkan16(step.Data) != 0 ? 1 : 0);
    attempt.ok = writeByte(page, address, value, attempt);
    return attempt;
}

AdjustmentAttempt AdjustmentActions::check(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    qint64 value = 0;
    // A positive memory index in Addr takes the value from that memory (1-based) without a read.
    // Data is the centre of the accepted range and Mask its half width.
    if (const int m = memoryIndex(step.Addr); m > 0) {
        value = m_memories[std::size_t(m - 1)];
    } else {
        value = readByte(int(henkan16(step.Page)), int(henkan16(step.Addr)), attempt);
        if (value < 0)
            return attempt;
    }
    attempt.value = hexText(value);
    attempt.limits = rangeText(henkan16(step.Data), henkan16(step.Mask));
    attempt.ok = checkAccepts(step, value);
    return attempt;
}

AdjustmentAttempt AdjustmentActions::checkBit(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    const int value = readByte(int(henkan16(step.Page)), int(henkan16(step.Addr)), attempt);
    // Nine bits are kept, so bits 0 to 8 are tested. A read byte is at most 0xFF, so a mask with
    // bit 8 set can never match a wanted 1.
    const qint64 mask = henkan16(step.Mask) & 0x1FF;
    // The editor stores "01" or "00": the last decimal digit is the wanted bit.
    const qint64 wanted = henkan16(step.Data) % 10;
    // The limits are set before the failed-read return, so even a step that could not read shows
    // what it wanted.
    attempt.limits = QStringLiteral("bits %1 = %2").arg(hexText(mask)).arg(wanted);
    if (value < 0)
        return attempt;
    attempt.value = hexText(value);
    // A mask without bits tests nothing, so it passes nothing.
    attempt.ok = mask != 0;
    // The loop stops at the first mismatch: with mask 05, value 04 and wanted 1, bit 0 is 0 and
    // the step is NG.
    for (int bit = 0; bit <= 8 && attempt.ok; ++bit) {
        if ((mask >> bit) & 1)
            attempt.ok = ((value >> bit) & 1) == wanted;
    }
    return attempt;
}

AdjustmentAttempt AdjustmentActions::inputKey(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    // The operator's answer is final, so the step is not tried again. Stop leaves ok false and
    // sets stop instead.
    attempt.retryable = false;
    switch (m_host.askKey(step.Comment)) {
    case KeyAnswer::Ok:
        attempt.ok = true;
        attempt.written = QStringLiteral("OK");
        break;
    case KeyAnswer::Ng:
        attempt.written = QStringLiteral("NG");
        break;
    case KeyAnswer::Stop:
        attempt.stop = true;
        attempt.written = QStringLiteral("STOP");
        break;
    }
    return attempt;
}

AdjustmentAttempt AdjustmentActions::twoByteCheck(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    const TwoByteRanges r = twoByteRanges(step);
    // When one byte's range is missing, the other byte's range is shown in its place.
    attempt.limits = QStringLiteral("first %1, second %2")
                         .arg(rangeText(r.lowMissing ? r.highCentre : r.lowCentre,
                                        r.lowMissing ? r.highWidth : r.lowWidth),
                              rangeText(r.highMissing ? r.lowCentre : r.highCentre,
                                        r.highMissing ? r.lowWidth : r.highWidth));
    // The address and byte are read only after the page is selected; a failed selection ends the
    // step with nothing read.
    const VornResult selected = m_unit.SVorn_Direct_Page_Set(unitArgument(henkan16(step.Page)));
    if (selected < 0) {
        attempt.unitError = QStringLiteral("SVorn_Direct_Page_Set = %1").arg(selected);
        return attempt;
    }
    const qint64 first = m_unit.SVorn_Get_Address();
    const qint64 second = m_unit.SVorn_Get_Byte();
    attempt.value = hexText(first) + QLatin1Char(' ') + hexText(second);
    attempt.ok = twoByteAccepts(step, first, second);
    return attempt;
}

AdjustmentAttempt AdjustmentActions::store(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    const qint64 data = henkan16(step.Data);
    // Set before the unit calls, so a step that fails in SVorn_Set is still reported as having
    // touched the mode. SVorn_Store runs only after a successful set.
    attempt.modeTouched = true;
    attempt.written = hexText(data);
    const VornResult set = m_unit.SVorn_Set(unitArgument(henkan16(step.Page)),
                                            unitArgument(henkan16(step.Addr)),
                                            unitArgument(data));
    if (set < 0) {
        attempt.unitError = QStringLiteral("SVorn_Set = %1").arg(set);
        return attempt;
    }
    const VornResult stored = m_unit.SVorn_Store();
    attempt.ok = stored >= 0;
    if (!attempt.ok)
        attempt.unitError = QStringLiteral("SVorn_Store = %1").arg(stored);
    return attempt;
}

AdjustmentAttempt AdjustmentActions::calcu(const SequenceStep &step)
{
    AdjustmentAttempt attempt;
    const int page = int(henkan16(step.Page));
    const int address = int(henkan16(step.Addr));
    // The read lambda shares the attempt, so a failed read inside the expression leaves its "no
    // data" or unit error there. Messages go to the host in order before the outcome is applied.
    const CalcuOutcome outcome = evaluateCalcu(step.Comment, m_memories, [&] {
        return readByte(page, address, attempt);
    });
    for (const ExpressionMessage &m : outcome.messages)
        m_host.tell(m.text, m.title, m.icon);
    if (outcome.ok)
        attempt.value = hexText(outcome.value);
    attempt.limits = QStringLiteral("00 <= x <= FE");
    // Outcomes are written through the same writeByte, so each write lands in the attempt's
    // writes, and a failed one returns -1 to applyCalcu.
    attempt.ok = applyCalcu(outcome, m_memories, [&](int value) {
        return writeByte(page, address, value, attempt) ? 0 : -1;
    });
    return attempt;
}

} // namespace tavrel
