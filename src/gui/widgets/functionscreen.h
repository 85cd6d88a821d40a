#pragma once

#include "core/app/screentexts.h"
#include "core/unit/interfaceunit.h"
#include "gui/widgets/screenrunhost.h"
#include "gui/widgets/waitcursor.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QCloseEvent;
class QKeyEvent;
class QMenuBar;
class QPushButton;

namespace tavrel {

class AppContext;

/// The look of a group of screens: its background colour.
enum class ScreenGroup {
    Function,   ///< most function screens: light green
    Adjustment, ///< the automatic adjustment screens: light orange
    Menu,       ///< the menus and model selection: light blue
    Plain,      ///< the system's own look (a screen shown before the menu, such as conversion)
};

/// What every function screen does alike: the group's background, the "To Menu" button, the
/// way back to the menu (a signal, so a screen knows nothing of the menu), the screen texts
/// by objectName, the interface unit opened and closed once per screen, the hourglass, a menu
/// bar, and the host of its runs (a transfer, a file load): a ScreenRunHost that holds input
/// back and stops on Escape.
///
/// A QDialog, so that a screen can be shown modally (exec) as well as beside the menu (show).
/// The screen ends once, whichever way it is left (To Menu, the close box, done()): then the
/// unit is closed when the screen opened it, and returnedToMenu() is sent. While a run is
/// going the screen cannot be left: the run ends first and leaves the camcorder safe.
/// Escape never leaves a screen unless it asks for that (setEscapeLeaves).
class FunctionScreen : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *ToMenuToolTip = "Return to the menu. ";

    FunctionScreen(AppContext &ctx, ScreenGroup group, QWidget *parent = nullptr);
    ~FunctionScreen() override;

    /// The background colour of a group; invalid for Plain.
    static QColor groupColor(ScreenGroup group);
    ScreenGroup group() const { return m_group; }

    /// True while the screen holds the unit open (openUnit succeeded and it has not ended).
    bool unitOpen() const { return m_unitOpen; }
    /// True once the screen has ended.
    bool ended() const { return m_ended; }

    /// True while a run of the screen is going (from runHost().begin() to end()).
    bool running() const { return m_runHost.running(); }

    /// To Menu: leaves the screen when mayLeave() agrees (the "To Menu" button, a menu's End).
    void leaveToMenu();

    void done(int result) override;

signals:
    /// The screen ended: the menu shows itself again.
    void returnedToMenu();

protected:
    AppContext &context() const { return m_ctx; }

    /// A "To Menu" button with its tool tip; a click leaves the screen when mayLeave() agrees.
    QPushButton *makeToMenuButton(QWidget *parent,
                                  const QString &objectName = QStringLiteral("CmdExit"));
    /// The screen's menu bar, made on first use above the screen's layout (so ask for it once
    /// the layout is set).
    QMenuBar *menuBar();
    /// True: Escape leaves the screen as the close box does (a plain dialog's habit). False
    /// by default: a function screen is left by To Menu or its close box only.
    void setEscapeLeaves(bool leaves) { m_escapeLeaves = leaves; }
    /// Asked before To Menu leaves the screen; the close box does not ask. Yes by default.
    virtual bool mayLeave() { return true; }
    /// Called once when the screen ends, before the unit is closed.
    virtual void ending() {}

    /// Puts the captions on the controls by objectName; what could not be done, one line
    /// each.
    QStringList applyTexts(const QList<ScreenCaption> &captions);

    /// Opens the unit at the selection's port. A failure is shown as the code's message
    /// followed by the unit's own reason (lastProblem), and returned (negative); 0 when open.
    VornResult openUnit();
    /// Closes the unit when this screen opened it.
    void closeUnit();
    /// The unit was opened for this screen elsewhere (a link check reopens it): the screen
    /// closes it when it ends, as if openUnit() had opened it.
    void holdUnit() { m_unitOpen = true; }

    /// Shows the hourglass until switched off; the screen's end switches it off too.
    void setWaitCursor(bool on);
    bool waitCursorShown() const { return m_waitCursor.has_value(); }

    /// The host the screen's engines run on. A screen shows its progress bar and status
    /// label there; while a run is going (begin() to end()) the screen cannot be left.
    ScreenRunHost &runHost() { return m_runHost; }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void end();

    AppContext &m_ctx;
    ScreenGroup m_group;
    QMenuBar *m_menuBar = nullptr;
    std::optional<WaitCursor> m_waitCursor;
    bool m_unitOpen = false;
    bool m_ended = false;
    bool m_escapeLeaves = false;
    ScreenRunHost m_runHost;
};

} // namespace tavrel
