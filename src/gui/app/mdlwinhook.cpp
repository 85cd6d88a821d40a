#include "gui/app/mdlwinhook.h"

#include "gui/app/clswinhook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <array>

namespace tavrel::mdlWinHook {

namespace {

bool validType(int hookType)
{
    return hookType >= kFirstHookType && hookType <= kLastHookType;
}

/// The dispatcher of one hook type, installed on the application while the type has
/// subscribers.
class HookFilter : public QObject {
public:
    HookFilter(int hookType, QObject *parent) : QObject(parent), m_hookType(hookType) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_hookType;
};

struct HookEntry {
    QPointer<HookFilter> filter;
    QList<clsWinHook *> subscribers;
};

std::array<HookEntry, kLastHookType - kFirstHookType + 1> &registry()
{
    static std::array<HookEntry, kLastHookType - kFirstHookType + 1> entries;
    return entries;
}

HookEntry &entry(int hookType)
{
    return registry()[static_cast<std::size_t>(hookType - kFirstHookType)];
}

/// Calls the subscribers in order; true when one of them swallowed the event.
bool dispatch(int hookType, int nCode, int &wParam, int &lParam)
{
    // A subscriber may install or remove others while it runs: walk a copy, and skip any
    // that has been removed meanwhile (it may be gone).
    const QList<clsWinHook *> snapshot = entry(hookType).subscribers;
    for (clsWinHook *subscriber : snapshot) {
        if (!entry(hookType).subscribers.contains(subscriber))
            continue;
        bool nextProc = true;
        subscriber->HookProc(hookType, nCode, wParam, lParam, nextProc);
        if (!nextProc)
            return true;
    }
    return false;
}

bool HookFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Window system input reaches a window first and is then passed on to widgets; taking it
    // at the window sees every key once, before any control does.
    if (m_hookType != kKeyboard || !watched->isWindowType())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    int wParam = virtualKey(*key);
    int lParam = keyFlags(*key);
    return dispatch(m_hookType, kHcAction, wParam, lParam);
}

} // namespace

void Install(int hookType, clsWinHook *subscriber)
{
    if (!validType(hookType) || subscriber == nullptr)
        return;
    HookEntry &e = entry(hookType);
    if (!e.subscribers.contains(subscriber))
        e.subscribers.append(subscriber);
    if (e.filter.isNull() && QCoreApplication::instance() != nullptr) {
        e.filter = new HookFilter(hookType, QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(e.filter);
    }
}

void Remove(int hookType, clsWinHook *subscriber)
{
    if (!validType(hookType))
        return;
    HookEntry &e = entry(hookType);
    if (!e.subscribers.removeOne(subscriber))
        return;
    if (e.subscribers.isEmpty() && !e.filter.isNull()) {
        QCoreApplication::instance()->removeEventFilter(e.filter);
        // Removal may happen inside the filter's own call: delete it later.
        e.filter->deleteLater();
        e.filter.clear();
    }
}

QList<clsWinHook *> subscribers(int hookType)
{
    return validType(hookType) ? entry(hookType).subscribers : QList<clsWinHook *>();
}

bool isHooked(int hookType)
{
    return validType(hookType) && !entry(hookType).filter.isNull();
}

int virtualKey(const QKeyEvent &event)
{
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // letters and digits share their codes with ASCII
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int keyFlags(const QKeyEvent &event)
{
    const bool up = event.type() == QEvent::KeyRelease;
    quint32 flags = static_cast<quint32>(qBound(1, event.count(), 0xFFFF));
    flags |= (event.nativeScanCode() & 0xFFu) << 16;
    if (event.modifiers() & Qt::AltModifier)
        flags |= 1u << 29;
    if (up || event.isAutoRepeat())
        flags |= 1u << 30;
    if (up)
        flags |= 1u << 31;
    return static_cast<int>(flags);
}

} // namespace tavrel::mdlWinHook
