#pragma once

#include "core/adjust/adjustmentattempt.h"
#include "core/adjust/calcu.h"

#include <QString>

namespace tavrel {

class AdjustHost;
class InterfaceUnit;
struct SequenceStep;

/// The actions of a sequence step, one attempt each: the camcorder traffic and the judgement
/// of Write, WriteBit, Check, CheckBit, InputKey, 2ByteChk, Store, Calcu and Jump (any other
/// action is NG). A read counts only as a byte 0..255; a failed unit call makes the attempt
/// NG and is named in it. Actions touch no widget, file or timer.
class AdjustmentActions {
public:
    AdjustmentActions(InterfaceUnit &unit, AdjustHost &host, CalcMemory &memories);

    /// One attempt of step.
    AdjustmentAttempt perform(const SequenceStep &step);

private:
    AdjustmentAttempt write(const SequenceStep &step);
    AdjustmentAttempt writeBit(const SequenceStep &step);
    AdjustmentAttempt check(const SequenceStep &step);
    AdjustmentAttempt checkBit(const SequenceStep &step);
    AdjustmentAttempt inputKey(const SequenceStep &step);
    AdjustmentAttempt twoByteCheck(const SequenceStep &step);
    AdjustmentAttempt store(const SequenceStep &step);
    AdjustmentAttempt calcu(const SequenceStep &step);

    /// The byte at page/address, or -1 (the failure named in attempt).
    int readByte(int page, int address, AdjustmentAttempt &attempt);
    /// SVorn_Write_Only, recorded in attempt; true when the unit took it.
    bool writeByte(int page, int address, int value, AdjustmentAttempt &attempt);

    InterfaceUnit &m_unit;
    AdjustHost &m_host;
    CalcMemory &m_memories;
};

} // namespace tavrel
