#pragma once

#include "core/unit/interfaceunit.h"

#include <QList>
#include <QString>

namespace tavrel {

/// What one attempt of a step did: its judgement and what the record keeps of it. The
/// engine alone decides on retries, jumps, stop and the end of the run.
struct AdjustmentAttempt {
    bool ok = false;
    bool stop = false;          ///< the operator answered STOP
    bool retryable = true;      ///< false for InputKey: one question, no Interval
    bool modeTouched = false;   ///< a sub page switch byte was sent (SVorn_Set)
    QString value;
    QString limits;
    QString written;
    QString unitError;          ///< empty when every unit call succeeded
    /// A byte sent with SVorn_Write_Only and whether the unit took it.
    struct SentByte {
        UnitByte byte;
        bool taken = false;
    };
    /// What the attempt sent to the camcorder, in order.
    QList<SentByte> writes;
};

} // namespace tavrel
