#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>

namespace tavrel {

/// A label carrying its form control name as objectName, as tests and texts find it.
inline QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

/// A push button carrying its form control name. It is never an auto-default button: Enter
/// in a screen's boxes acts on the boxes, not on whichever button had the focus last.
inline QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

/// Whether a named timer fires once a start or until it is stopped.
enum class TimerShot { Once, Repeating };

/// A timer carrying its form control name, firing interval ms after it is started.
inline QTimer *namedTimer(const QString &name, int interval, TimerShot shot, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setSingleShot(shot == TimerShot::Once);
    timer->setInterval(interval);
    return timer;
}

} // namespace tavrel
