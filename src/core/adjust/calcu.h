#pragma once

#include "core/adjust/calcumemory.h"
#include "core/adjust/expressionerror.h"
#include "core/adjust/expressionmessage.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace tavrel {

/// What the Calcu chain made of a step's expression.
struct CalcuOutcome {
    bool ok = false;                    ///< false: the attempt is NG
    int memory = 0;                     ///< 1..9 for a left side Mn, 0 for D (write to camcorder)
    std::int32_t value = 0;             ///< the right side's value (0..254 is judged by the run)
    QList<ExpressionMessage> messages;  ///< what to tell the technician, in order
    ExpressionError error = ExpressionError::None; ///< why it is NG (None when ok)
};

/// The whole Calcu chain on a step's Comment: character check, one "=", left side, hex
/// literals, operands (readD reads the byte at the step's page/address; negative = failed,
/// which fails silently), evaluation. Shows nothing; no unit, no globals. The chain stops at
/// its first fault, so a refused expression tells the technician one message at most; readD
/// is called once at most, and not at all when the right side has no D or an earlier part
/// is refused.
CalcuOutcome evaluateCalcu(const QString &expression, const CalcMemory &memories,
                           const std::function<int()> &readD);

/// Carries out an evaluated Calcu: a value outside 0..254 is NG; a left side D writes the
/// value through writeD (negative result = the write failed, which is NG), a left side Mn
/// stores it in memories. Returns true for OK. An outcome that is not ok is NG and touches
/// nothing.
bool applyCalcu(const CalcuOutcome &outcome, CalcMemory &memories,
                const std::function<int(int)> &writeD);

} // namespace tavrel
