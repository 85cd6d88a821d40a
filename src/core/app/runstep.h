#pragma once

#include "core/app/verdict.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

/// One step of a run as it ended: what it did, how often it tried, the verdict of its last
/// attempt, the value it got and the limits it was judged by (empty when it judged none).
struct RunStep {
    int number = 0;
    QString action;
    int attempts = 1;
    Verdict verdict = Verdict::NotSet;
    QString value;
    QString limits;
    QDateTime time;
};

} // namespace tavrel
