/*
 * The real clock: the current local time, and a blocking wait that returns at once for zero or
 * negative milliseconds.
 */
#include "core/app/clock.h"

#include <QThread>

namespace tavrel {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace tavrel
