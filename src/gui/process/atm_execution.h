#pragma once

#include "core/process/processresult.h"
#include "core/process/processstep.h"
#include "gui/app/clswinhook.h"
#include "gui/widgets/screenrunhost.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace tavrel {

class AppContext;
class Atm_ExecutionModel;
struct ProcessSelection;

/// The execution screen "Execution": runs the process of the chosen button once it is shown,
/// with the steps of Work in a read-only grid whose current row is the running step, the
/// step's No, Mode and Action (Mode gives way to the time left during a hold or a wait),
/// "step i of n", and Stop (Escape anywhere in the program acts as Stop, also while a box of
/// the run is open). Stop ends holds and waits alike. The run's end (processMessage()) is
/// told once the camcorder has been left safe; then the screen closes.
class Atm_Execution final : public QDialog, public clsWinHook {
    Q_OBJECT
public:
    /// selection names the database, whose Work the start screen has made, and the button.
    Atm_Execution(AppContext &ctx, const ProcessSelection &selection, QWidget *parent = nullptr);
    ~Atm_Execution() override;

    /// The start screen's run of the chosen button, shown modally over parent; what it did,
    /// or nothing when its steps could not be loaded (a message said why).
    static std::optional<ProcessResult> run(AppContext &ctx, const ProcessSelection &selection,
                                            QWidget *parent);

    bool stopRequested() const { return m_runHost.stopRequested(); }
    bool running() const { return m_runHost.running(); }
    /// What the last run did; nothing before a run or when the steps could not be loaded.
    const std::optional<ProcessResult> &result() const { return m_result; }

    /// Shows the step at position (0-based) of count as the current one.
    void showStep(int position, int count, const ProcessStep &step);
    /// Shows a hold's or a wait's time left where the step's Mode stood.
    void showTimeLeft(const QString &shown);

    void HookProc(int hookType, int nCode, int &wParam, int &lParam, bool &nextProc) override;

public slots:
    /// While running: the run stops at its next look. Otherwise the screen closes.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildScreen();
    /// Copies the button's steps into Work, numbers them and reads them back; false (a
    /// message shown) when the database cannot be read.
    bool load();
    /// Timer1: runs the process once, tells its end and closes.
    void runProcess();
    void showEnd();

    AppContext &m_ctx;
    const ProcessSelection &m_selection;
    ScreenRunHost m_runHost;
    Atm_ExecutionModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_title = nullptr;    // LblButton
    QLabel *m_no = nullptr;       // LblExe_0
    QLabel *m_mode = nullptr;     // LblExe_1
    QLabel *m_action = nullptr;   // LblExe_2
    QLabel *m_stepOf = nullptr;   // LblStepOf
    QPushButton *m_stop = nullptr; // Command1
    std::optional<ProcessResult> m_result;
    bool m_started = false;
};

} // namespace tavrel
