#pragma once

#include "core/app/clock.h"
#include "core/app/runhost.h"

#include <QList>
#include <QStringList>

namespace tavrel {

/// A host for tests of engines: it records what the engine showed and asked, answers from a
/// script and requests a stop after a given number of looks at stopRequested().
class RecordingRunHost final : public RunHost {
public:
    explicit RecordingRunHost(Clock &clock) : m_clock(clock) {}

    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void setProgressValue(int value) override { progress << value; }
    void setStatus(const QString &text) override { statuses << text; }
    void letEventsThrough() override { ++eventPasses; }
    bool stopRequested() const override
    {
        ++m_stopLooks;
        return m_stopAt >= 0 && m_stopLooks > m_stopAt;
    }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &question, int timeLimitMs) override
    {
        questions << question;
        timeLimits << timeLimitMs;
        return answers.isEmpty() ? OperatorAnswer::NoAnswer : answers.takeFirst();
    }

    /// How often stopRequested() was asked.
    int stopLooks() const { return m_stopLooks; }
    /// Stop is requested from now on after this many more looks that say no.
    void stopAfter(int looks) { m_stopAt = m_stopLooks + looks; }

    QList<OperatorAnswer> answers;

    int progressMaximum = 0;
    QList<int> progress;
    QStringList statuses;
    int eventPasses = 0;
    QStringList questions;
    QList<int> timeLimits;

private:
    Clock &m_clock;
    mutable int m_stopLooks = 0;
    int m_stopAt = -1;
};

} // namespace tavrel
