#pragma once

#include "core/adjust/sequencestep.h"

#include <QList>
#include <QString>

namespace tavrel {

/// One finding of the sequence check, about the step numbered No.
struct SequenceCheckLine {
    int No = 0;
    QString text;

    bool operator==(const SequenceCheckLine &) const = default;
};

/// What in a sequence the run would refuse, judge NG whatever the camcorder says, or do
/// otherwise than its author most likely meant: jumps to steps it does not have, Calcu
/// expressions the run refuses (with the evaluator's own message), a Check of a memory no
/// earlier Calcu sets, unknown actions, untouched steps among others, fields that are not
/// hexadecimal, bit masks without bits. The steps may come in any order; the findings come
/// in rising No, each naming its step. The check never changes or blocks anything.
QList<SequenceCheckLine> checkSequence(const QList<SequenceStep> &steps);

/// "No 3: text", one line as the technician reads it.
QString sequenceCheckText(const SequenceCheckLine &line);

} // namespace tavrel
