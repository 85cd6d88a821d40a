#pragma once

#include "core/app/verdict.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

/// One step of a run as it ended: what it did, how often it tried, the verdict of its last
/// attempt, the value it got and the limits it was judged by (empty when it judged none),
/// what it wrote, the unit call that failed, and for a sequence its No and where it went.
struct RunStep {
    int number = 0;     ///< place in the report, 1-based
    int No = 0;         ///< No of the step in its sequence; 0 for an engine without Nos
    QString action;
    int attempts = 1;
    Verdict verdict = Verdict::NotSet;
    QString value;      ///< what was read or computed ("7B"); empty: none
    QString limits;     ///< "7B <= x <= 85"; empty when the step judged no value
    QString written;    ///< byte written ("91") or the operator's answer ("OK", "NG", "STOP")
    QString unitError;  ///< the unit call of the last attempt that failed ("SVorn_Read = -5")
    int next = 0;       ///< No of the step that came next; 0 when the run ended here
    QDateTime time;     ///< when the step started
};

} // namespace tavrel
