#pragma once

#include <QString>

namespace tavrel {

class Clock;

/// An operator's answer to a run's question; NoAnswer when the time limit passed or nobody
/// can be asked, and the run stops there.
enum class OperatorAnswer { Yes, No, NoAnswer };

/// What an engine (a transfer, an adjustment run, a process run, the switch scan) sees of
/// whoever runs it. Engines run on the one user-interface thread: they show progress here,
/// let pending events through between steps, look at stopRequested() before each step and
/// wait only through clock(). Screens answer it with a ScreenRunHost (progress bar, status
/// label, Stop and Escape), tavrelctl on standard error, tests with RecordingRunHost or
/// NullRunHost; a host interface that extends it takes this part from DelegatingRunHost.
class RunHost {
public:
    virtual ~RunHost() = default;

    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    /// The status line ("Reading: 3"); an empty text empties it.
    virtual void setStatus(const QString &text) = 0;
    /// Between steps: repaints what changed and lets the Stop button and Escape be seen.
    virtual void letEventsThrough() = 0;
    /// True once the operator asked the run to stop; it stays true for the rest of the run.
    virtual bool stopRequested() const = 0;
    virtual Clock &clock() = 0;
    /// Asks a yes/no question, waiting no longer than timeLimitMs.
    virtual OperatorAnswer ask(const QString &question, int timeLimitMs) = 0;
};

} // namespace tavrel
