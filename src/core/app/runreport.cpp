/*
 * Collects a run's steps, failure lines, stop and clean-up, and folds them into one verdict. Steps
 * are numbered as they are added. Failures given to add() are also counted as errors, which
 * verdict() combines with Error.
 */
#include "core/app/runreport.h"

namespace tavrel {

RunStep &RunReport::addStep(const QString &action, Verdict verdict, const QDateTime &time,
                            const QString &value, const QString &limits)
{
    RunStep step;
    step.action = action;
    step.verdict = verdict;
    step.value = value;
    step.limits = limits;
    step.time = time;
    addStep(step);
    return m_steps.last();
}

void RunReport::addStep(RunStep step)
{
    // Whatever number the step carried is replaced: the first step gets 1, the next 2.
    step.number = int(m_steps.size()) + 1;
    m_steps.append(std::move(step));
}

void RunReport::add(const QString &failure)
{
    m_failures << failure;
    ++m_errors;
}

void RunReport::add(const QStringList &more)
{
    m_failures += more;
    m_errors += int(more.size());
}

void RunReport::setStopped(const QString &line)
{
    m_stopped = true;
    // The stop line is kept for the technician, but m_errors is not raised, so a stop alone adds
    // no Error to the verdict.
    if (!line.isEmpty())
        m_failures << line;
}

void RunReport::addCleanup(const QStringList &lines, bool unsafe)
{
    m_cleanedUp = true;
    m_cleanup += lines;
    m_unsafe = m_unsafe || unsafe;
}

void RunReport::merge(const RunReport &other)
{
    for (const RunStep &step : other.m_steps)
        addStep(step);
    m_failures += other.m_failures;
    m_stopped = m_stopped || other.m_stopped;
    m_errors += other.m_errors;
    // The clean-up of other is taken only if it ran, so a merge never marks this report cleaned up
    // for a run that had none.
    if (other.m_cleanedUp)
        addCleanup(other.m_cleanup, other.m_unsafe);
}

Verdict RunReport::verdict() const
{
    Verdict v = Verdict::NotSet;
    for (const RunStep &step : m_steps) {
        if (!step.superseded)
            v = combineVerdicts(v, step.verdict);
    }
    if (m_stopped)
        v = combineVerdicts(v, Verdict::Stopped);
    if (m_errors > 0)
        v = combineVerdicts(v, Verdict::Error);
    return v;
}

} // namespace tavrel
