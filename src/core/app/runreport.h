#pragma once

#include "core/app/runstep.h"
#include "core/app/verdict.h"

#include <QList>
#include <QStringList>

namespace tavrel {

/// What a run did and what went wrong: one record per step in order, the failure lines the
/// technician reads (in order, the device guards' included) and whether the run was stopped.
class RunReport {
public:
    /// Adds a step numbered after the last one and returns it.
    RunStep &addStep(const QString &action, Verdict verdict, const QDateTime &time,
                     const QString &value = {}, const QString &limits = {});
    const QList<RunStep> &steps() const { return m_steps; }

    /// Adds what failed; the run is an Error.
    void add(const QString &failure);
    void add(const QStringList &more);
    /// Every line for the technician in order: what failed, and where the run stopped.
    const QStringList &failures() const { return m_failures; }

    /// Marks the run stopped; line (where it stopped) goes among the failures but is no
    /// error of its own.
    void setStopped(const QString &line = {});
    bool stopped() const { return m_stopped; }

    /// The steps and failures of other after these (steps renumbered), its stop included.
    void merge(const RunReport &other);

    /// Nothing failed and the run was not stopped. It says nothing about whether anything
    /// was judged: verdict() does.
    bool ok() const { return m_failures.isEmpty() && !m_stopped; }

    /// The largest verdict of the steps, at least Stopped for a stopped run and Error when
    /// something failed. A run that judged nothing stays NotSet, never OK.
    Verdict verdict() const;

private:
    QList<RunStep> m_steps;
    QStringList m_failures;
    bool m_stopped = false;
    int m_errors = 0;
};

} // namespace tavrel
