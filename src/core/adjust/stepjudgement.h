#pragma once

#include <QtGlobal>

namespace tavrel {

struct SequenceStep;

// The judgement of the range actions, apart from the camcorder traffic, so the run and the
// parameter box that shows what the run will accept judge alike.

/// A Check: value (a camcorder byte or a memory) within Data ± Mask.
bool checkAccepts(const SequenceStep &step, qint64 value);

/// A 2ByteChk: first and second are the bytes SVorn_Get_Address and SVorn_Get_Byte report
/// (-1 for none, never within a range). A "--" centre counts as 0 in the 16-bit clause.
bool twoByteAccepts(const SequenceStep &step, qint64 first, qint64 second);

} // namespace tavrel
