#pragma once

#include "core/adjust/adjustmentresult.h"
#include "core/adjust/sequencestep.h"
#include "core/unit/pagemodeswitch.h"
#include "gui/app/clswinhook.h"
#include "gui/widgets/screenrunhost.h"

#include <QDialog>
#include <QList>

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QTableView;

namespace tavrel {

class AppContext;
class Auto_Execution1Model;
struct SequenceSelection;

/// The execution screen "Adjustment Executing": runs the chosen sequence once it is shown,
/// with the steps in a read-only grid whose current row is the running step, the step's No
/// and comment, and Stop (Escape anywhere in the program acts as Stop, also while a box of
/// the run is open). The run's end (adjustmentMessage(): Execution End, the NG message, Stop
/// or the failure) is told once the camcorder has been left safe; then the screen closes.
/// Nothing is written to the database.
class Auto_Execution1 final : public QDialog, public clsWinHook {
    Q_OBJECT
public:
    Auto_Execution1(AppContext &ctx, const SequenceSelection &selection,
                    QWidget *parent = nullptr);
    ~Auto_Execution1() override;

    /// The start screen's run: the chosen sequence with the model's write-enable bytes and
    /// sub page switch, shown modally over parent.
    static void run(AppContext &ctx, const SequenceSelection &selection, QWidget *parent);

    /// Page and address of the model's write-enable bytes, for the clean-up of an early end.
    void setWriteEnable(QList<std::pair<int, int>> bytes) { m_writeEnable = std::move(bytes); }
    /// The model's sub page switch, so a run that ends early can leave sub page mode.
    void setModeSwitch(std::optional<PageModeSwitch> modeSwitch) { m_modeSwitch = modeSwitch; }

    /// True once Stop was clicked (or Escape pressed) during the run.
    bool stopRequested() const { return m_runHost.stopRequested(); }
    bool running() const { return m_runHost.running(); }
    /// What the last run did.
    const AdjustmentResult &result() const { return m_result; }
    /// Shows the step at position as the current one (grid row and labels).
    void showStep(int position, const SequenceStep &step);

    void HookProc(int hookType, int nCode, int &wParam, int &lParam, bool &nextProc) override;

public slots:
    /// While running: the run stops at its next look. Otherwise the screen closes.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildScreen();
    /// Reads the sequence; false (a message shown) when the database cannot be read.
    bool load();
    /// Timer1: runs the sequence once, tells its end and closes.
    void runSequence();
    void showEnd();
    void stop();

    AppContext &m_ctx;
    const SequenceSelection &m_selection;
    ScreenRunHost m_runHost;
    QList<std::pair<int, int>> m_writeEnable;
    std::optional<PageModeSwitch> m_modeSwitch;
    Auto_Execution1Model *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_no = nullptr;
    QLabel *m_comment = nullptr;
    QPushButton *m_stop = nullptr;
    AdjustmentResult m_result;
    bool m_started = false;
};

} // namespace tavrel
