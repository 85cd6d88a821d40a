#pragma once

#include "core/app/runstep.h"
#include "core/app/verdict.h"

#include <QList>
#include <QStringList>

namespace tavrel {

/// What a run did and what went wrong: one record per step in order, the failure lines the
/// technician reads, whether the run was stopped, and what the device guard undid at its end.
class RunReport {
public:
    /// Adds a step numbered after the last one and returns it.
    RunStep &addStep(const QString &action, Verdict verdict, const QDateTime &time,
                     const QString &value = {}, const QString &limits = {});
    /// Adds step, numbered after the last one.
    void addStep(RunStep step);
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

    /// What the device guard did at the run's end, one line each; unsafe: something may have
    /// stayed on. A clean-up never changes the verdict: an engine that fails a run for it
    /// adds a failure of its own.
    void addCleanup(const QStringList &lines, bool unsafe);
    /// True once a clean-up ran, even one that had nothing to undo.
    bool cleanedUp() const { return m_cleanedUp; }
    const QStringList &cleanup() const { return m_cleanup; }
    /// True when the clean-up could not undo everything: the camcorder may be unsafe.
    bool unsafe() const { return m_unsafe; }

    /// The steps, failures and clean-up of other after these (steps renumbered), its stop
    /// included.
    void merge(const RunReport &other);

    /// Nothing failed and the run was not stopped. It says nothing about whether anything
    /// was judged: verdict() does.
    bool ok() const { return m_failures.isEmpty() && !m_stopped; }

    /// The largest verdict of the steps (a superseded pass left out), at least Stopped for a stopped run and Error when
    /// something failed. A run that judged nothing stays NotSet, never OK.
    Verdict verdict() const;

private:
    QList<RunStep> m_steps;
    QStringList m_failures;
    QStringList m_cleanup;
    bool m_stopped = false;
    bool m_cleanedUp = false;
    bool m_unsafe = false;
    int m_errors = 0;
};

} // namespace tavrel
