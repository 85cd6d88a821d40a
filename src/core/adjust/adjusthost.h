#pragma once

#include "core/app/messageservice.h"
#include "core/app/runhost.h"

#include <QString>

namespace tavrel {

struct SequenceStep;

/// The operator's answer to an InputKey step.
enum class KeyAnswer { Ok, Ng, Stop };

/// What an adjustment run sees of whoever runs it: the run host (pending events, stop, clock,
/// progress) and what only a sequence run needs. The screen shows the current step and the
/// operator box; tavrelctl prints lines and asks on the terminal; tests record and script.
class AdjustHost : public RunHost {
public:
    /// A step starts: position (0-based) of count rows.
    virtual void stepStarted(int position, int count, const SequenceStep &step) = 0;
    /// Attempt attempt (1-based) of at most maxAttempts of the current step begins.
    virtual void attemptStarted(int attempt, int maxAttempts) = 0;
    /// During a step's Wait or Interval: how long the wait still lasts.
    virtual void waitLeft(int ms) = 0;
    /// The InputKey question (buttons OK, NG and STOP, default OK, cancel NG).
    virtual KeyAnswer askKey(const QString &text) = 0;
    /// A message of the expression check of a Calcu step, for the technician.
    virtual void tell(const QString &text, const QString &title, MsgIcon icon) = 0;
};

} // namespace tavrel
