#pragma once

#include <QtGlobal>

namespace tavrel {

struct SequenceStep;

// The judgement of the range actions, apart from the camcorder traffic, so the run and the
// parameter box that shows what the run will accept judge alike.

/// A Check: value (a camcorder byte or a memory) within Data ± Mask.
bool checkAccepts(const SequenceStep &step, qint64 value);

/// What the fields of a 2ByteChk name: the centre and half width for the lower byte (Addr,
/// the last two digits of Mask) and for the upper byte (Data, the first two); a "--" centre
/// is missing and counts as 0.
struct TwoByteRanges {
    bool lowMissing = false;
    bool highMissing = false;
    qint64 lowCentre = 0;
    qint64 highCentre = 0;
    qint64 lowWidth = 0;
    qint64 highWidth = 0;
};

TwoByteRanges twoByteRanges(const SequenceStep &step);

/// A 2ByteChk: first and second are the bytes SVorn_Get_Address and SVorn_Get_Byte report
/// (-1 for none, never within a range). A "--" centre counts as 0 in the 16-bit clause.
bool twoByteAccepts(const SequenceStep &step, qint64 first, qint64 second);

} // namespace tavrel
