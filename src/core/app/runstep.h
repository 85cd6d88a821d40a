#pragma once

#include "core/app/verdict.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

/// One step of a run as it ended: what it did, how often it tried, the verdict of its last
/// attempt, the value it got and the limits it was judged by (empty when it judged none),
/// what it wrote, the unit call that failed, and for a sequence its No and where it went. An
/// engine whose steps differ in kind, or that runs a step more than once, fills the rest.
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
    QString kind;       ///< what kind of step it was ("Command", "Judge"); empty: one kind only
    QString address;    ///< where it acted ("3:10": page and address); empty: nowhere
    qint64 durationMs = -1; ///< how long it took; -1 when not measured
    /// A later pass of the same step replaced this one: the run's verdict leaves it out.
    bool superseded = false;
};

} // namespace tavrel
