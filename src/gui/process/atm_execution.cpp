/*
 * A modal dialog that runs one button's process. The constructor builds the labels, the Stop
 * button and the step grid, and installs a keyboard hook that the destructor removes. On the first
 * show, a zero-delay timer calls runProcess(). runProcess() loads the steps into Work and runs a
 * ProcessRun whose Atm_ExecutionHost calls back showStep() and showTimeLeft(). It then shows the
 * end messages and accepts. While the run lasts, reject() and close requests only ask the run host
 * to stop, and the Escape key seen by the hook clicks Stop through a queued call.
 */
#include "gui/process/atm_execution.h"

#include "core/app/messageservice.h"
#include "core/app/texttable.h"
#include "core/context/appcontext.h"
#include "core/process/processdbschema.h"
#include "core/process/processdbtables.h"
#include "core/process/processmessage.h"
#include "core/process/processrun.h"
#include "core/process/processselection.h"
#include "gui/app/failuremessage.h"
#include "gui/app/mdlwinhook.h"
#include "gui/process/atm_executionhost.h"
#include "gui/process/atm_executionmodel.h"
#include "gui/process/processstarttexts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace tavrel {

namespace {
constexpr int EscapeKey = 27;
} // namespace

Atm_Execution::Atm_Execution(AppContext &ctx, const ProcessSelection &selection,
                             QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_selection(selection), m_runHost(ctx, *this)
{
    setObjectName(QStringLiteral("Atm_Execution"));
    setWindowTitle(text(ctx.selection.Language, TxtExecution, 0));
    setModal(true);
    buildScreen();
    // The hook lives exactly as long as this dialog and delivers keyboard events to HookProc().
    mdlWinHook::Install(mdlWinHook::kKeyboard, this);
}

Atm_Execution::~Atm_Execution()
{
    mdlWinHook::Remove(mdlWinHook::kKeyboard, this);
}

void Atm_Execution::buildScreen()
{
    const int language = m_ctx.selection.Language;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LblButton"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_stepOf = new QLabel(this);
    m_stepOf->setObjectName(QStringLiteral("LblStepOf"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_title, 0, 0, 1, 3);
    layout->addWidget(m_stepOf, 0, 3);
    const int headings[] = {TxtHeadingNo, TxtHeadingMode, TxtHeadingAction};
    // Indices 0, 1 and 2 match the No, Mode and Action headings and become m_no, m_mode and
    // m_action.
    QLabel *values[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto *heading = new QLabel(text(language, headings[i], 0), this);
        heading->setObjectName(QStringLiteral("Label2_%1").arg(i));
        values[i] = new QLabel(this);
        values[i]->setObjectName(QStringLiteral("LblExe_%1").arg(i));
        values[i]->setFrameShape(QFrame::Panel);
        values[i]->setFrameShadow(QFrame::Sunken);
        layout->addWidget(heading, 1, i);
        layout->addWidget(values[i], 2, i);
    }
    m_no = values[0];
    m_mode = values[1];
    m_action = values[2];
    m_no->setMinimumWidth(50);
    m_mode->setMinimumWidth(90);
    m_action->setMinimumWidth(380);

    m_stop = new QPushButton(QStringLiteral("Stop"), this);
    m_stop->setObjectName(QStringLiteral("Command1"));
    // With auto-default off, QDialog's default-button handling does not let Enter press Stop.
    m_stop->setAutoDefault(false);
    // The run host handles what the Stop button does while a run is in progress.
    m_runHost.setStopButton(m_stop);
    layout->addWidget(m_stop, 2, 3);

    m_model = new Atm_ExecutionModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // All twelve fields in sight without scrolling, Run last: the title is the same on every
    // row and may be cut, the action may not.
    const int widths[Atm_ExecutionModel::Columns] = {40, 40, 70, 110, 50, 64,
                                                     200, 44, 44, 44, 70, 40};
    for (int column = 0; column < Atm_ExecutionModel::Columns; ++column)
        m_grid->setColumnWidth(column, widths[column]);
    // The last column (Run) takes whatever width the fixed widths leave over.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 3, 0, 1, 4);
    // The labels follow the running step: repainted whenever the run lets events through.
    m_runHost.showRunIn(nullptr, nullptr, {m_no, m_mode, m_action, m_stepOf, m_grid});
    setFixedSize(880, 440);
}

std::optional<ProcessResult> Atm_Execution::run(AppContext &ctx,
                                                const ProcessSelection &selection,
                                                QWidget *parent)
{
    Atm_Execution screen(ctx, selection, parent);
    screen.exec();
    return screen.result();
}

bool Atm_Execution::load()
{
    const ProcessDbTables tables(m_ctx.databases(), m_selection);
    Result<void> loaded = tables.Load_ButtonSteps(m_selection.CurrentButton);
    // Renumbering runs only after the load succeeded, and a load error is carried into steps, so a
    // single check below reports either failure.
    if (loaded)
        loaded = tables.Renumber_Steps(processdb::workTable());
    const Result<QList<ProcessStep>> steps =
        loaded ? tables.workSteps() : Result<QList<ProcessStep>>(loaded.error());
    if (!steps) {
        showFailure(m_ctx.messages(),
                    QStringLiteral("The steps of button %1 cannot be read.")
                        .arg(m_selection.CurrentButton),
                    steps.error());
        return false;
    }
    m_model->setSteps(*steps);
    // When there are no steps, the title shows the TxtModelType text instead of the button title.
    m_title->setText(steps->isEmpty() ? text(m_ctx.selection.Language, TxtModelType, 0)
                                      : m_selection.CurrentButtonTitle);
    return true;
}

void Atm_Execution::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come again, for example after the window is restored; m_started makes sure
    // the run starts only once.
    if (m_started)
        return;
    m_started = true;
    // Timer1: the run starts once the screen is on view.
    QTimer::singleShot(0, this, &Atm_Execution::runProcess);
}

void Atm_Execution::runProcess()
{
    // When loading fails, a message has already been shown; the dialog closes and m_result stays
    // empty, so run() returns nothing.
    if (!load()) {
        accept();
        return;
    }
    // begin() and end() bracket the run; the host object exists only for the duration of this one
    // run.
    m_runHost.begin();
    Atm_ExecutionHost host(m_runHost, m_ctx, *this);
    ProcessRun run(m_model->steps(), m_ctx.camcorder(), host);
    // The run returns only when the process has finished; until then the screen is updated only
    // through the events the run host lets through.
    m_result = run.run();
    m_runHost.end();
    showEnd();
    // The end messages are shown while the screen is still open, and only then does it close.
    accept();
}

void Atm_Execution::showEnd()
{
    // m_result was set by runProcess() just before this call, so dereferencing it is valid here.
    const ProcessMessage end = processMessage(*m_result, m_selection.CurrentButtonTitle);
    for (const ProcessMessageBox &box : end.boxes)
        m_ctx.messages().message(box.text, box.title, box.icon);
}

void Atm_Execution::showStep(int position, int count, const ProcessStep &step)
{
    m_no->setText(QString::number(step.No));
    m_mode->setText(step.Mode);
    m_action->setText(step.Action);
    // The 0-based position is shown 1-based: position 0 of 5 reads "step 1 of 5".
    m_stepOf->setText(QStringLiteral("step %1 of %2").arg(position + 1).arg(count));
    const QModelIndex row = m_model->index(position, 0);
    m_grid->setCurrentIndex(row);
    m_grid->scrollTo(row);
}

void Atm_Execution::showTimeLeft(const QString &shown)
{
    m_mode->setText(shown);
}

void Atm_Execution::reject()
{
    // The dialog stays open; runProcess() closes it once the run has ended.
    if (running()) {
        // The run stops at its next look; the camcorder is left safe before "Stop" is told.
        m_runHost.requestStop();
        return;
    }
    QDialog::reject();
}

void Atm_Execution::closeEvent(QCloseEvent *event)
{
    if (running()) {
        m_runHost.requestStop();
        // Ignoring the event keeps the window open until the run ends.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Atm_Execution::HookProc(int hookType, int, int &wParam, int &lParam, bool &nextProc)
{
    // Only keyboard hook calls are handled; a negative lParam or any key other than EscapeKey is
    // passed on untouched.
    if (hookType != mdlWinHook::kKeyboard || lParam < 0 || wParam != EscapeKey)
        return;
    // Escape anywhere clicks Stop, even while a box of the run has the focus.
    QMetaObject::invokeMethod(m_stop, "click", Qt::QueuedConnection);
    nextProc = false;
}

} // namespace tavrel
