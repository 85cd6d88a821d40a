#pragma once

#include <QList>

class QKeyEvent;

namespace tavrel {

class clsWinHook;

/// The hook registry: per hook type (-1..12, the Windows hook numbers) a list of subscribers.
/// While a type has subscribers an application-wide event filter is installed for it and calls
/// them in list order. Only the keyboard type has events here: key presses and releases that
/// the window system delivers to a window of the program. Keys sent straight to a widget
/// (QTest::keyClick on a widget, sendEvent) are not seen, as a thread hook would not see them
/// either; tests press keys on the window: QTest::keyClick(widget->windowHandle(), key).
namespace mdlWinHook {

constexpr int kFirstHookType = -1;
constexpr int kLastHookType = 12;
/// Keyboard hook type.
constexpr int kKeyboard = 2;
/// Code of an ordinary hook call.
constexpr int kHcAction = 0;

/// Adds subscriber to the type's list unless it is there already; a type outside -1..12 is
/// ignored. The first subscriber of a type installs its event filter.
void Install(int hookType, clsWinHook *subscriber);

/// Removes subscriber from the type's list; unknown types and subscribers are ignored. The
/// last one to go removes the type's event filter.
void Remove(int hookType, clsWinHook *subscriber);

/// The type's subscribers in call order.
QList<clsWinHook *> subscribers(int hookType);

/// True while an event filter is installed for the type.
bool isHooked(int hookType);

/// Windows virtual-key code of a key event (27 for Escape, 65 for A, ...); 0 when unknown.
int virtualKey(const QKeyEvent &event);

/// Windows keyboard flags of a key event: repeat count, scan code, Alt (bit 29), key was down
/// (bit 30) and key going up (bit 31, which makes the value negative).
int keyFlags(const QKeyEvent &event);

} // namespace mdlWinHook
} // namespace tavrel
