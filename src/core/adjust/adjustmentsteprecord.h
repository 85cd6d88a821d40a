#pragma once

#include "core/app/verdict.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

/// One executed step of an adjustment run as it ended: how often it was tried, the verdict
/// and value of its last attempt, the limits it was judged by, what it wrote or was answered,
/// and where the run went from it.
struct AdjustmentStepRecord {
    int position = 0;   ///< row of the sequence, 0-based
    int No = 0;
    QString action;
    int attempts = 0;
    Verdict verdict = Verdict::NotSet;
    QString value;      ///< what was read or computed, hexadecimal ("7B"); empty: none
    QString limits;     ///< "7B <= x <= 85"; empty when the step judged no value
    QString written;    ///< byte written ("91") or the operator's answer ("OK", "NG", "STOP")
    QString unitError;  ///< the unit call of the last attempt that failed ("SVorn_Read = -5")
    int next = 0;       ///< No of the step that came next; 0 when the run ended here
    QDateTime time;     ///< when the step started
};

} // namespace tavrel
