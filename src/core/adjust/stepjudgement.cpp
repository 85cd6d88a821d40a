/*
 * Judges whether values fall in the ranges that a Check or a 2ByteChk step names. Centres and half
 * widths are read from the step's hex fields with Henkan16, so the run and the parameter box's
 * preview reach the same verdict.
 */
#include "core/adjust/stepjudgement.h"

#include "core/adjust/expressionchecks.h"
#include "core/adjust/sequencestep.h"
#include "core/adjust/stepfieldtext.h"

namespace tavrel {

namespace {

bool within(qint64 value, qint64 centre, qint64 halfWidth)
{
    // A negative value is never within, so the -1 that stands for "no byte" always fails here.
    return value >= 0 && centre - halfWidth <= value && value <= centre + halfWidth;
}

} // namespace

bool checkAccepts(const SequenceStep &step, qint64 value)
{
    const qint64 centre = Henkan16(step.Data);
    const qint64 halfWidth = Henkan16(step.Mask);
    // There is no test for below zero, unlike within(). Data "80" with Mask "05" accepts
    // 0x7B..0x85.
    return centre - halfWidth <= value && value <= centre + halfWidth;
}

TwoByteRanges twoByteRanges(const SequenceStep &step)
{
    TwoByteRanges r;
    r.lowMissing = isNoByteMark(step.Addr);
    r.highMissing = isNoByteMark(step.Data);
    r.lowCentre = r.lowMissing ? 0 : Henkan16(step.Addr);
    r.highCentre = r.highMissing ? 0 : Henkan16(step.Data);
    // With Mask "0310" the upper width is 3 and the lower 0x10. A two-digit Mask gives both bytes
    // the same width.
    r.highWidth = Henkan16(step.Mask.left(2));
    r.lowWidth = Henkan16(step.Mask.right(2));
    return r;
}

bool twoByteAccepts(const SequenceStep &step, qint64 first, qint64 second)
{
    const TwoByteRanges r = twoByteRanges(step);
    // When Addr is "--", first is judged against Data's range. When Data is "--", second is judged
    // against Addr's range. Otherwise first must be in the lower range and second in the upper.
    return (r.lowMissing && within(first, r.highCentre, r.highWidth))
           || (r.highMissing && within(second, r.lowCentre, r.lowWidth))
           || (within(first, r.lowCentre, r.lowWidth)
               && within(second, r.highCentre, r.highWidth));
}

} // namespace tavrel
