#pragma once

#include "core/adjust/adjusthost.h"
#include "core/adjust/sequencestep.h"

#include "support/fakeclock.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace tavrel::test {

/// A host for adjustment run tests: answers InputKey from a script, requests a stop at a
/// chosen point (a step, an attempt or a time), records what the run showed and told, and
/// lets a test act on the camcorder between attempts.
class AdjustmentTestHost final : public AdjustHost {
public:
    explicit AdjustmentTestHost(FakeClock &clock) : m_clock(clock), m_start(clock.now()) {}

    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void setProgressValue(int value) override { progress << value; }
    void setStatus(const QString &text) override { statuses << text; }
    void letEventsThrough() override { ++eventPasses; }
    bool stopRequested() const override
    {
        ++m_stopLooks;
        return m_stop || (stopAtMs >= 0 && elapsedMs() >= stopAtMs);
    }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &, int) override { return OperatorAnswer::NoAnswer; }

    void stepStarted(int position, int count, const SequenceStep &step) override
    {
        events << QStringLiteral("step %1/%2 No %3").arg(position + 1).arg(count).arg(step.No);
        m_currentNo = step.No;
        if (step.No == stopAtStepNo)
            m_stop = true;
    }
    void attemptStarted(int attempt, int maxAttempts) override
    {
        events << QStringLiteral("attempt %1/%2").arg(attempt).arg(maxAttempts);
        attemptTimes << elapsedMs();
        if (onAttempt)
            onAttempt(m_currentNo, attempt);
    }
    void waitLeft(int ms) override { lastWaitLeft = ms; }
    KeyAnswer askKey(const QString &text) override
    {
        keyQuestions << text;
        if (whileAsking)
            whileAsking();
        return keys.isEmpty() ? KeyAnswer::Ok : keys.takeFirst();
    }
    void tell(const QString &text, const QString &title, MsgIcon) override
    {
        told << title + QStringLiteral(": ") + text;
    }

    /// Asks the run to stop from now on.
    void requestStop() { m_stop = true; }
    qint64 elapsedMs() const { return m_start.msecsTo(m_clock.now()); }
    int stopLooks() const { return m_stopLooks; }

    // Script
    QList<KeyAnswer> keys;
    int stopAtStepNo = -1;   ///< stop is requested when the step with this No starts
    qint64 stopAtMs = -1;    ///< stop is requested once this much time has passed
    std::function<void(int no, int attempt)> onAttempt;
    /// Runs while the InputKey question is open, before it is answered.
    std::function<void()> whileAsking;

    // Record
    int progressMaximum = 0;
    QList<int> progress;
    QStringList statuses;
    QStringList events;
    QList<qint64> attemptTimes;
    QStringList keyQuestions;
    QStringList told;
    int eventPasses = 0;
    int lastWaitLeft = -1;

private:
    FakeClock &m_clock;
    QDateTime m_start;
    bool m_stop = false;
    int m_currentNo = 0;
    mutable int m_stopLooks = 0;
};

} // namespace tavrel::test
