#include "core/adjust/adjustmentrun.h"

#include "core/adjust/adjusthost.h"
#include "core/adjust/adjustmentactions.h"
#include "core/app/clock.h"
#include "core/unit/deviceguard.h"

#include <QHash>

#include <algorithm>

namespace tavrel {

namespace {

/// One walk through the sequence: the state of a single run.
class Walk {
public:
    Walk(const QList<SequenceStep> &steps, InterfaceUnit &unit, AdjustHost &host,
         DeviceGuard &guard, AdjustmentResult &result)
        : m_steps(steps), m_host(host), m_guard(guard), m_result(result),
          m_actions(unit, host, result.memories)
    {
        // The first row of a No is where a jump to it lands.
        for (int i = int(steps.size()) - 1; i >= 0; --i)
            m_positions.insert(steps.at(i).No, i);
    }

    void run();

private:
    /// Runs the step at position; the next position, or -1 when the run ended there.
    int runStep(int position);
    /// Waits ms (a negative time counts as 0) in slices, looking at Stop after each; false
    /// when the run was stopped meanwhile.
    bool pause(int ms);
    bool stopHere();
    void stop(const QString &line);
    void fail(const QString &reason);
    /// Where the run goes after a step judged ok; -1 when it ended there.
    int nextPosition(int position, bool ok, const AdjustmentAttempt &last);

    const QList<SequenceStep> &m_steps;
    AdjustHost &m_host;
    DeviceGuard &m_guard;
    AdjustmentResult &m_result;
    AdjustmentActions m_actions;
    QHash<int, int> m_positions;
    bool m_over = false;
};

void Walk::run()
{
    const int count = int(m_steps.size());
    m_host.setProgressMaximum(count);
    int position = 0;
    while (position >= 0 && position < count && !m_over)
        position = runStep(position);
    if (!m_over)
        m_result.end = AdjustmentEnd::Ended;
}

bool Walk::stopHere()
{
    m_host.letEventsThrough();
    return m_host.stopRequested();
}

void Walk::stop(const QString &line)
{
    m_over = true;
    m_result.end = AdjustmentEnd::Stopped;
    m_result.report.setStopped(line);
}

void Walk::fail(const QString &reason)
{
    m_over = true;
    m_result.end = AdjustmentEnd::Failed;
    m_result.reason = reason;
    m_result.report.add(reason);
}

bool Walk::pause(int ms)
{
    int left = std::max(ms, 0);
    Clock &clock = m_host.clock();
    while (left > 0) {
        const int slice = std::min(left, AdjustmentRun::WaitSliceMs);
        clock.sleepMs(slice);
        left -= slice;
        m_host.waitLeft(left);
        if (stopHere())
            return false;
    }
    return true;
}

int Walk::runStep(int position)
{
    const SequenceStep &step = m_steps.at(position);
    const QString where = QStringLiteral("step No %1 (%2)").arg(step.No).arg(step.Action);
    if (stopHere()) {
        stop(QStringLiteral("Stopped before %1.").arg(where));
        return -1;
    }
    RunStep record;
    record.No = step.No;
    record.action = step.Action;
    record.attempts = 0;
    record.time = m_host.clock().now();
    m_host.setProgressValue(position + 1);
    m_host.setStatus(QStringLiteral("Step %1 of %2: No %3 %4")
                         .arg(position + 1).arg(m_steps.size()).arg(step.No)
                         .arg(step.Action));
    m_host.stepStarted(position, int(m_steps.size()), step);

    if (!pause(step.Wait)) {
        stop(QStringLiteral("Stopped in the wait of %1.").arg(where));
        return -1;
    }
    const int maxAttempts = std::max(step.Times, 0) + 1;
    AdjustmentAttempt last;
    bool stopped = false;
    for (int attempt = 1;; ++attempt) {
        if (stopHere()) {
            stop(QStringLiteral("Stopped before attempt %1 of %2.").arg(attempt).arg(where));
            stopped = true;
            break;
        }
        m_host.attemptStarted(attempt, maxAttempts);
        last = m_actions.perform(step);
        for (const AdjustmentAttempt::SentByte &sent : std::as_const(last.writes))
            m_guard.noteWrite(sent.byte, sent.taken);
        if (last.modeTouched)
            m_guard.noteModeTouched();
        record.attempts = attempt;
        record.verdict = last.ok ? Verdict::Ok : Verdict::Ng;
        record.value = last.value;
        record.limits = last.limits;
        record.written = last.written;
        record.unitError = last.unitError;
        if (last.stop) {
            stop(QStringLiteral("Stopped by the operator at %1.").arg(where));
            stopped = true;
            break;
        }
        // A Stop during the attempt (Escape while the InputKey box was open) ends the run
        // here, even when no wait or attempt follows to see it.
        if (stopHere()) {
            stop(QStringLiteral("Stopped after attempt %1 of %2.").arg(attempt).arg(where));
            stopped = true;
            break;
        }
        if (!last.retryable)
            break;
        if (!pause(step.Interval)) {
            stop(QStringLiteral("Stopped in the interval of %1.").arg(where));
            stopped = true;
            break;
        }
        if (last.ok || attempt >= maxAttempts)
            break;
    }
    const int next = stopped ? -1 : nextPosition(position, last.ok, last);
    record.next = next >= 0 ? m_steps.at(next).No : 0;
    if (record.attempts > 0)
        m_result.report.addStep(record);
    return next;
}

int Walk::nextPosition(int position, bool ok, const AdjustmentAttempt &last)
{
    const SequenceStep &step = m_steps.at(position);
    const int target = ok ? step.Ok : step.Ng;
    if (target != 0) {
        const auto found = m_positions.constFind(target);
        if (found != m_positions.constEnd())
            return found.value();
        fail(QStringLiteral("Step No %1 goes to No %2, which this sequence does not have.")
                 .arg(step.No).arg(target));
        return -1;
    }
    if (ok)
        return position + 1 < m_steps.size() ? position + 1 : -1;
    m_over = true;
    m_result.end = AdjustmentEnd::Ng;
    m_result.ngText = QStringLiteral("NG - ''") + step.Comment + QStringLiteral("''");
    m_result.ngTitle = QStringLiteral("Tavrel - Action:''") + step.Action + QStringLiteral("''");
    // A camcorder that stopped answering is no judgement of the camcorder: the run failed.
    if (!last.unitError.isEmpty()) {
        m_result.end = AdjustmentEnd::Failed;
        m_result.reason = QStringLiteral("Step No %1 (%2) failed at the unit: %3.")
                              .arg(step.No).arg(step.Action, last.unitError);
        m_result.report.add(m_result.reason);
    }
    return -1;
}

} // namespace

AdjustmentRun::AdjustmentRun(QList<SequenceStep> steps, InterfaceUnit &unit, AdjustHost &host,
                             QList<std::pair<int, int>> writeEnable)
    : m_steps(std::move(steps)), m_unit(unit), m_host(host),
      m_writeEnable(std::move(writeEnable))
{
}

AdjustmentResult AdjustmentRun::run()
{
    AdjustmentResult result;
    result.memories.fill(0);
    if (m_steps.isEmpty()) {
        result.end = AdjustmentEnd::NoData;
        return result;
    }
    DeviceGuard guard(m_unit);
    guard.watchWriteEnable(m_writeEnable);
    if (m_modeSwitch)
        guard.setModeSwitch(*m_modeSwitch);
    Walk(m_steps, m_unit, m_host, guard, result).run();
    // Only a run that ended normally leaves the camcorder as its steps made it; NG, Stop and
    // a failure end before the steps that would switch things off again.
    if (result.end == AdjustmentEnd::Ended) {
        guard.release();
    } else {
        const DeviceUndo undo = guard.undo();
        result.report.addCleanup(undo.lines, undo.unsafe());
    }
    return result;
}

} // namespace tavrel
