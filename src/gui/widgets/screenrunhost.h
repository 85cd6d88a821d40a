#pragma once

#include "core/app/runhost.h"

#include <QList>
#include <QObject>

class QAbstractButton;
class QLabel;
class QMouseEvent;
class QProgressBar;
class QWidget;

namespace tavrel {

class AppContext;

/// A screen as the host of the runs it starts (a transfer, an adjustment run, a file load):
/// the run's progress and status in the screen's progress bar and status label, pending
/// events let through between steps with every click and key held back (a run is not
/// re-entrant) except the Stop button and Escape in the screen, which ask the run to stop,
/// the context's clock, and yes/no questions through the message service.
///
/// A screen owns one and passes it to its engines; an engine whose host asks for more than a
/// RunHost gets a DelegatingRunHost over it that adds only the screen's own part.
class ScreenRunHost : public QObject, public RunHost {
    Q_OBJECT
public:
    /// The host of window's runs: Escape pressed in it asks a run to stop.
    ScreenRunHost(AppContext &ctx, QWidget &window);
    ~ScreenRunHost() override;

    /// Where runs show themselves: a progress bar and a status label (either may be null),
    /// and what else is repainted before events are let through (the grid being filled).
    void showRunIn(QProgressBar *progress, QLabel *status, QList<QWidget *> repainted = {});
    /// The screen's Stop button: a click on it asks a run to stop, also while other input
    /// is held back.
    void setStopButton(QAbstractButton *stop);

    /// A run begins: Stop is cleared, and running() holds until end().
    void begin();
    void end();
    bool running() const { return m_running; }
    /// Asks the current run to stop, as Stop and Escape do; nothing when no run is going.
    void requestStop();

    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setStatus(const QString &text) override;
    /// Repaints the progress, the status and the widgets named in showRunIn, then lets
    /// pending events through with input held back.
    void letEventsThrough() override;
    /// True once Stop or Escape asked the current (or last) run to stop.
    bool stopRequested() const override { return m_stopRequested; }
    Clock &clock() override;
    /// A Yes/No box; it waits for the technician: the time limit is the run's, not the box's.
    OperatorAnswer ask(const QString &question, int timeLimitMs) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// True when watched is the window, a widget in it or its native window.
    bool inWindow(const QObject *watched) const;
    /// True when a click (press, release) on watched goes to the Stop button.
    bool reachesStop(const QObject *watched, const QMouseEvent &event) const;

    AppContext &m_ctx;
    QWidget &m_window;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QAbstractButton *m_stop = nullptr;
    QList<QWidget *> m_repainted;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_holdingInput = false; ///< inside letEventsThrough()
};

} // namespace tavrel
