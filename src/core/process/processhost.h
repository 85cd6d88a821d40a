#pragma once

#include "core/app/messageservice.h"
#include "core/app/runhost.h"

#include <QString>

namespace tavrel {

struct ProcessStep;

/// The operator's answer to a wait for the operator.
enum class OperatorReply { Ok, Stop };

/// What a process run sees of whoever runs it: the run host (pending events, stop, clock,
/// progress) and what only a process run needs. The execution screen shows the step and its
/// time left and opens the boxes; tavrelctl prints lines and asks on the terminal; tests
/// record and script.
class ProcessHost : public RunHost {
public:
    /// A step starts: position (0-based) of count steps, "step position + 1 of count". Steps
    /// whose Run is not "Yes" are shown too; they are passed over.
    virtual void stepStarted(int position, int count, const ProcessStep &step) = 0;
    /// During a command's hold or a wait for time, whenever the whole seconds left change:
    /// the seconds left and the text the run shows for them ("0:1:15" during a hold, the
    /// seconds part as two digits during a wait).
    virtual void timeLeft(int seconds, const QString &shown) = 0;
    /// A wait for the operator: text is the step's Action, shown with an OK button. Stop
    /// (Escape, Ctrl-C, no answer) ends the run there.
    virtual OperatorReply askOperator(const QString &text) = 0;
    /// A message during the run ("Execution error", "NG"), OK button; the run goes on when it
    /// is closed.
    virtual void tell(const QString &text, const QString &title, MsgIcon icon) = 0;
};

} // namespace tavrel
