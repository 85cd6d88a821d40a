#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

namespace tavrel::test {

/// The visible top-level windows of type T, such as the help windows or the screens a menu
/// entry opened.
template<typename T>
QList<T *> shownWindows()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<T *>(w); window != nullptr && window->isVisible())
            found << window;
    }
    return found;
}

} // namespace tavrel::test
