#pragma once

#include "core/adjust/adjusthost.h"

namespace tavrel {

class AppContext;
class Auto_Execution1;

/// The execution screen as host of its run: pending events (the Stop button and Escape are
/// seen there), the screen's stop flag, the context's clock, the current step on the screen,
/// InputKey as the operator box (OK, NG, STOP; default OK, cancel NG) and the expression
/// messages, all through the message service.
class Auto_Execution1Host final : public AdjustHost {
public:
    Auto_Execution1Host(AppContext &ctx, Auto_Execution1 &screen);

    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setStatus(const QString &) override {}
    void letEventsThrough() override;
    bool stopRequested() const override;
    Clock &clock() override;
    OperatorAnswer ask(const QString &question, int timeLimitMs) override;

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
