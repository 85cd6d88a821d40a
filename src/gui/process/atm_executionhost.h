#pragma once

#include "core/app/delegatingrunhost.h"
#include "core/process/processhost.h"

namespace tavrel {

class AppContext;
class Atm_Execution;
class ScreenRunHost;

/// The execution screen as host of its process run: the screen's run host (pending events
/// with Stop and Escape seen there, stop, clock) and what is the screen's own: the step and
/// the time left on the screen, the operator's OK box and the run's messages, all through
/// the message service.
class Atm_ExecutionHost final : public DelegatingRunHost<ProcessHost> {
public:
    Atm_ExecutionHost(ScreenRunHost &runHost, AppContext &ctx, Atm_Execution &screen);

    void stepStarted(int position, int count, const ProcessStep &step) override;
    void timeLeft(int seconds, const QString &shown) override;
    OperatorReply askOperator(const QString &text) override;
    void tell(const QString &text, const QString &title, MsgIcon icon) override;

private:
    AppContext &m_ctx;
    Atm_Execution &m_screen;
};

} // namespace tavrel
