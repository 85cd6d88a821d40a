/*
 * Forwards the run's step and time-left reports to the execution screen's labels, and its operator
 * questions and messages to the message service. Everything else, including the stop state, comes
 * from the wrapped ScreenRunHost through DelegatingRunHost.
 */
#include "gui/process/atm_executionhost.h"

#include "core/app/messageservice.h"
#include "core/context/appcontext.h"
#include "gui/process/atm_execution.h"
#include "gui/widgets/screenrunhost.h"

namespace tavrel {

Atm_ExecutionHost::Atm_ExecutionHost(ScreenRunHost &runHost, AppContext &ctx,
                                     Atm_Execution &screen)
    : DelegatingRunHost(runHost), m_ctx(ctx), m_screen(screen)
{
}

void Atm_ExecutionHost::stepStarted(int position, int count, const ProcessStep &step)
{
    m_screen.showStep(position, count, step);
}

// Only the text already formatted by the run is shown; the seconds value is not used.
void Atm_ExecutionHost::timeLeft(int, const QString &shown)
{
    m_screen.showTimeLeft(shown);
}

OperatorReply Atm_ExecutionHost::askOperator(const QString &text)
{
    // The box blocks until it is closed, and only then is the stop flag read, so a stop requested
    // before or during the box makes the reply Stop.
    m_ctx.messages().message(text, programTitle(), MsgIcon::None);
    // Escape while the box is up clicks Stop: the box closes, and the run ends there.
    return stopRequested() ? OperatorReply::Stop : OperatorReply::Ok;
}

void Atm_ExecutionHost::tell(const QString &text, const QString &title, MsgIcon icon)
{
    m_ctx.messages().message(text, title, icon);
}

} // namespace tavrel
