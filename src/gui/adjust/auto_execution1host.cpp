#include "gui/adjust/auto_execution1host.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/adjust/auto_execution1.h"

#include <QCoreApplication>

namespace tavrel {

Auto_Execution1Host::Auto_Execution1Host(AppContext &ctx, Auto_Execution1 &screen)
    : m_ctx(ctx), m_screen(screen)
{
}

void Auto_Execution1Host::letEventsThrough()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool Auto_Execution1Host::stopRequested() const
{
    return m_screen.stopRequested();
}

Clock &Auto_Execution1Host::clock()
{
    return m_ctx.clock();
}

OperatorAnswer Auto_Execution1Host::ask(const QString &question, int)
{
    const MsgResult r = m_ctx.messages().message(question, programTitle(), MsgIcon::Question,
                                                 MsgButtons::YesNo);
    return r == MsgResult::Yes ? OperatorAnswer::Yes : OperatorAnswer::No;
}

void Auto_Execution1Host::stepStarted(int position, int, const SequenceStep &step)
{
    m_screen.showStep(position, step);
}

KeyAnswer Auto_Execution1Host::askKey(const QString &text)
{
    CustomBox box;
    box.text = text;
    box.buttons = {QStringLiteral("OK"), QStringLiteral("NG"), QStringLiteral("STOP")};
    box.defaultButton = 0;
    box.cancelButton = 1;
    box.icon = MsgIcon::Information;
    switch (m_ctx.messages().customBox(box)) {
    case 0:
        return KeyAnswer::Ok;
    case 2:
        return KeyAnswer::Stop;
    default:
        break;
    }
    return KeyAnswer::Ng;
}

void Auto_Execution1Host::tell(const QString &text, const QString &title, MsgIcon icon)
{
    m_ctx.messages().message(text, title, icon);
}

} // namespace tavrel
