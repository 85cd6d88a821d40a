/*
 * Serves as host of the execution screen's run. Through its DelegatingRunHost base it forwards to
 * the screen's run host, and it handles three things itself: each step start goes to the screen's
 * grid and labels, each operator question becomes a three-button box, and each message goes
 * through the message service.
 */
#include "gui/adjust/auto_execution1host.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/adjust/auto_execution1.h"
#include "gui/widgets/screenrunhost.h"

namespace tavrel {

Auto_Execution1Host::Auto_Execution1Host(ScreenRunHost &runHost, AppContext &ctx,
                                         Auto_Execution1 &screen)
    : DelegatingRunHost(runHost), m_ctx(ctx), m_screen(screen)
{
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
    // Indices follow the buttons list: 0 gives Ok and 2 gives Stop. Index 1 and any other answer
    // give Ng.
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
