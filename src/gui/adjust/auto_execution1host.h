#pragma once

#include "core/adjust/adjusthost.h"
#include "core/app/delegatingrunhost.h"

namespace tavrel {

class AppContext;
class Auto_Execution1;
class ScreenRunHost;

/// The execution screen as host of its run: the screen's run host (pending events with the
/// Stop button and Escape seen there, stop, clock) and what is the screen's own: the current
/// step on the screen, InputKey as the operator box (OK, NG, STOP; default OK, cancel NG) and
/// the expression messages, all through the message service.
class Auto_Execution1Host final : public DelegatingRunHost<AdjustHost> {
public:
    Auto_Execution1Host(ScreenRunHost &runHost, AppContext &ctx, Auto_Execution1 &screen);

    void stepStarted(int position, int count, const SequenceStep &step) override;
    void attemptStarted(int, int) override {}
    void waitLeft(int) override {}
    KeyAnswer askKey(const QString &text) override;
    void tell(const QString &text, const QString &title, MsgIcon icon) override;

private:
    AppContext &m_ctx;
    Auto_Execution1 &m_screen;
};

} // namespace tavrel
