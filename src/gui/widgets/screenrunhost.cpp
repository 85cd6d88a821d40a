/*
 * Carries a screen's runs. The run calls the RunHost methods for progress, status, stop polling,
 * the clock and Yes/No questions, and the screen brackets each run with begin() and end(). Between
 * steps, letEventsThrough() repaints and then pumps events under an application-wide filter. The
 * filter drops input except a click on Stop or Escape in the window, and both of those become
 * requestStop(). m_holdingInput marks that span and gates the filter.
 */
#include "gui/widgets/screenrunhost.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tavrel {

ScreenRunHost::ScreenRunHost(AppContext &ctx, QWidget &window) : m_ctx(ctx), m_window(window) {}

ScreenRunHost::~ScreenRunHost()
{
    // If the host is destroyed while inside letEventsThrough(), it still takes its
    // application-wide filter off.
    if (m_holdingInput)
        qApp->removeEventFilter(this);
}

void ScreenRunHost::showRunIn(QProgressBar *progress, QLabel *status, QList<QWidget *> repainted)
{
    m_progress = progress;
    m_status = status;
    m_repainted = std::move(repainted);
}

void ScreenRunHost::setStopButton(QAbstractButton *stop)
{
    // The old button is disconnected, so only the current one asks to stop; passing null removes
    // Stop.
    if (m_stop)
        disconnect(m_stop, nullptr, this, nullptr);
    m_stop = stop;
    if (m_stop)
        connect(m_stop, &QAbstractButton::clicked, this, &ScreenRunHost::requestStop);
}

void ScreenRunHost::begin()
{
    m_running = true;
    // Cleared here so that a stop asked for in the last run does not end this one at once.
    m_stopRequested = false;
}

void ScreenRunHost::end()
{
    m_running = false;
}

void ScreenRunHost::requestStop()
{
    if (m_running)
        m_stopRequested = true;
}

void ScreenRunHost::setProgressMaximum(int maximum)
{
    if (m_progress)
        m_progress->setMaximum(std::max(maximum, 1));
}

void ScreenRunHost::setProgressValue(int value)
{
    // A value above the bar's maximum is dropped rather than clamped, so the bar keeps its last
    // value.
    if (m_progress && value <= m_progress->maximum())
        m_progress->setValue(value);
}

void ScreenRunHost::setStatus(const QString &text)
{
    if (m_status)
        m_status->setText(text);
}

void ScreenRunHost::letEventsThrough()
{
    // What the run changed is brought up to date first.
    for (QWidget *widget : std::as_const(m_repainted))
        widget->repaint();
    if (m_status)
        m_status->repaint();
    if (m_progress)
        m_progress->repaint();
    // The flag is set before the filter goes in and cleared after it comes out, so eventFilter
    // holds input back only while processEvents runs.
    m_holdingInput = true;
    qApp->installEventFilter(this);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    m_holdingInput = false;
}

Clock &ScreenRunHost::clock()
{
    return m_ctx.clock();
}

OperatorAnswer ScreenRunHost::ask(const QString &question, int)
{
    // Any result other than Yes counts as No.
    return m_ctx.messages().message(question, programTitle(), MsgIcon::Question,
                                    MsgButtons::YesNo)
                   == MsgResult::Yes
               ? OperatorAnswer::Yes
               : OperatorAnswer::No;
}

bool ScreenRunHost::inWindow(const QObject *watched) const
{
    const QWidget *window = m_window.window();
    // A widget counts by its top-level window; any other object, such as the native window that
    // receives input first, must be that window's handle.
    if (watched->isWidgetType())
        return static_cast<const QWidget *>(watched)->window() == window;
    return watched == window->windowHandle();
}

bool ScreenRunHost::reachesStop(const QObject *watched, const QMouseEvent &event) const
{
    if (!m_stop || !m_stop->isEnabled() || !m_stop->isVisible())
        return false;
    if (watched == m_stop)
        return true;
    // The native window hands a click on to the widget under it: a click on Stop, and the
    // release of a press on it, go on there.
    if (watched != m_stop->window()->windowHandle())
        return false;
    // A release goes through while Stop is down, so the button gets the release that completes its
    // click.
    if (event.type() == QEvent::MouseButtonRelease && m_stop->isDown())
        return true;
    return m_stop->rect().contains(m_stop->mapFromGlobal(event.globalPosition()).toPoint());
}

bool ScreenRunHost::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_holdingInput)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && inWindow(watched))
            requestStop();
        // Every key press is swallowed, Escape included, so no widget acts on it.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return !reachesStop(watched, *static_cast<QMouseEvent *>(event));
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace tavrel
