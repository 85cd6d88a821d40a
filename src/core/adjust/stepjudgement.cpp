#include "core/adjust/stepjudgement.h"

#include "core/adjust/expressionchecks.h"
#include "core/adjust/sequencestep.h"
#include "core/adjust/stepfieldtext.h"

namespace tavrel {

namespace {

bool within(qint64 value, qint64 centre, qint64 halfWidth)
{
    return value >= 0 && centre - halfWidth <= value && value <= centre + halfWidth;
}

} // namespace

bool checkAccepts(const SequenceStep &step, qint64 value)
{
    const qint64 centre = Henkan16(step.Data);
    const qint64 halfWidth = Henkan16(step.Mask);
    return centre - halfWidth <= value && value <= centre + halfWidth;
}

bool twoByteAccepts(const SequenceStep &step, qint64 first, qint64 second)
{
    const bool addrDash = isNoByteMark(step.Addr);
    const bool dataDash = isNoByteMark(step.Data);
    const qint64 lowCentre = addrDash ? 0 : Henkan16(step.Addr);
    const qint64 highCentre = dataDash ? 0 : Henkan16(step.Data);
    const qint64 highWidth = Henkan16(step.Mask.left(2));
    const qint64 lowWidth = Henkan16(step.Mask.right(2));
    return (addrDash && within(first, highCentre, highWidth))
           || (dataDash && within(second, lowCentre, lowWidth))
           || (within(first, lowCentre, lowWidth) && within(second, highCentre, highWidth));
}

} // namespace tavrel
