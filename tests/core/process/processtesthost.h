#pragma once

#include "core/process/processhost.h"
#include "core/process/processstep.h"

#include "support/fakeclock.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace tavrel::test {

/// A host for process run tests: answers the operator from a script (OK when it runs out),
/// requests a stop at a chosen point (a step, a time, a number of NGs), records what the run
/// showed and told, and lets a test act on the camcorder when the run tells something.
class ProcessTestHost final : public ProcessHost {
public:
    explicit ProcessTestHost(FakeClock &clock) : m_clock(clock), m_start(clock.now()) {}

    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void setProgressValue(int) override {}
    void setStatus(const QString &text) override { statuses << text; }
    void letEventsThrough() override { ++eventPasses; }
    bool stopRequested() const override
    {
        return m_stop || (stopAtMs >= 0 && m_start.msecsTo(m_clock.now()) >= stopAtMs);
    }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &, int) override { return OperatorAnswer::NoAnswer; }

    void stepStarted(int position, int count, const ProcessStep &step) override
    {
        events << QStringLiteral("step %1 of %2: No %3").arg(position + 1).arg(count).arg(step.No);
        if (step.No == stopAtStepNo)
            m_stop = true;
    }
    void timeLeft(int seconds, const QString &shown) override
    {
        shownTimes << shown;
        secondsLeft << seconds;
    }
    OperatorReply askOperator(const QString &text) override
    {
        questions << text;
        return replies.isEmpty() ? OperatorReply::Ok : replies.takeFirst();
    }
    void tell(const QString &text, const QString &, MsgIcon) override
    {
        told << text;
        if (text.startsWith(QStringLiteral("NG")) && ++m_ngs == stopAfterNgs)
            m_stop = true;
        if (onTell)
            onTell(text);
    }

    /// Asks the run to stop from now on.
    void requestStop() { m_stop = true; }

    // Script
    QList<OperatorReply> replies;
    int stopAtStepNo = -1;  ///< stop is requested when the step with this No is shown
    qint64 stopAtMs = -1;   ///< stop is requested once this much time has passed
    int stopAfterNgs = -1;  ///< stop is requested at this NG told
    std::function<void(const QString &)> onTell;

    // Record
    int progressMaximum = 0;
    QStringList statuses;
    QStringList events;
    QStringList shownTimes;
    QList<int> secondsLeft;
    QStringList questions;
    QStringList told;
    int eventPasses = 0;

private:
    FakeClock &m_clock;
    QDateTime m_start;
    bool m_stop = false;
    int m_ngs = 0;
};

} // namespace tavrel::test
