/*
 * A modal dialog that reads the selected sequence's steps, runs them on the unit through
 * AdjustmentRun and shows the current step as it goes. The static run builds the dialog, gives it
 * the model's write-enable bytes and sub page switch, then execs it. The first show queues
 * runSequence, which loads the steps, brackets the run with m_runHost begin and end, shows the
 * closing message and closes the dialog. While a run is going, close, reject and Escape only ask
 * it to stop.
 */
#include "gui/adjust/auto_execution1.h"

#include "core/adjust/adjustmentmessage.h"
#include "core/adjust/adjustmentrun.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequenceselection.h"
#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/settingreaders.h"
#include "gui/adjust/auto_execution1host.h"
#include "gui/adjust/auto_execution1model.h"
#include "gui/app/mdlwinhook.h"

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

Auto_Execution1::Auto_Execution1(AppContext &ctx, const SequenceSelection &selection,
                                 QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_selection(selection), m_runHost(ctx, *this)
{
    setObjectName(QStringLiteral("Auto_Execution1"));
    setWindowTitle(QStringLiteral("Adjustment Executing"));
    setModal(true);
    buildScreen();
    // Installed here and removed in the destructor, so the hook lasts exactly as long as the
    // dialog.
    mdlWinHook::Install(mdlWinHook::kKeyboard, this);
}

Auto_Execution1::~Auto_Execution1()
{
    mdlWinHook::Remove(mdlWinHook::kKeyboard, this);
}

void Auto_Execution1::buildScreen()
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LblButton"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto *noHeading = new QLabel(QStringLiteral("No"), this);
    noHeading->setObjectName(QStringLiteral("Label2_0"));
    auto *commentHeading = new QLabel(QStringLiteral("Comment"), this);
    commentHeading->setObjectName(QStringLiteral("Label2_2"));
    m_no = new QLabel(this);
    m_no->setObjectName(QStringLiteral("LblExe_0"));
    m_no->setMinimumWidth(60);
    m_comment = new QLabel(this);
    m_comment->setObjectName(QStringLiteral("LblExe_1"));
    m_comment->setMinimumWidth(420);
    m_stop = new QPushButton(QStringLiteral("Stop"), this);
    m_stop->setObjectName(QStringLiteral("Command1"));
    m_stop->setAutoDefault(false);
    m_runHost.setStopButton(m_stop);

    m_model = new Auto_Execution1Model(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // Narrow number columns, so the action and the comment stay in sight without scrolling.
    m_grid->horizontalHeader()->setDefaultSectionSize(40);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 48);  // ButNo
    m_grid->setColumnWidth(1, 90);  // ButtonTitle
    m_grid->setColumnWidth(7, 72);  // Action
    m_grid->setColumnWidth(12, 56); // Interval

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_title, 0, 0, 1, 3);
    layout->addWidget(noHeading, 1, 0);
    layout->addWidget(commentHeading, 1, 1);
    layout->addWidget(m_no, 2, 0);
    layout->addWidget(m_comment, 2, 1);
    layout->addWidget(m_stop, 2, 2);
    layout->addWidget(m_grid, 3, 0, 1, 3);
    setFixedSize(760, 420);
}

void Auto_Execution1::run(AppContext &ctx, const SequenceSelection &selection,
                          QWidget *parent)
{
    // Lives on the stack; exec returns only after runSequence calls accept. Only the page and
    // address of each write-enable byte are passed on.
    Auto_Execution1 screen(ctx, selection, parent);
    QList<std::pair<int, int>> bytes;
    for (const UnitByte &b : writeEnableBytes(currentModel(ctx)))
        bytes.append({b.page, b.address});
    screen.setWriteEnable(bytes);
    const ModelSession &model = currentModel(ctx);
    // A model that failed to load or has no sub pages gets no mode switch, so m_modeSwitch stays
    // empty and the run is given none.
    if (model.ok() && model.hasSubPages()) {
        const SubPageSwitch sub = model.subPageSwitch();
        screen.setModeSwitch(PageModeSwitch{sub.page, sub.address, sub.subValue,
                                            sub.normalValue});
    }
    screen.exec();
}

bool Auto_Execution1::load()
{
    const Result<QList<SequenceStep>> steps =
        SequenceDbReader(m_ctx.databases(), m_selection).steps(m_selection.CurrentButNo);
    if (!steps) {
        m_ctx.messages().message(QStringLiteral("The sequence cannot be read.\n")
                                     + steps.error().text,
                                 programTitle(), MsgIcon::Exclamation);
        return false;
    }
    m_model->setSteps(*steps);
    if (!steps->isEmpty())
        m_title->setText(m_selection.CurrentTitle);
    return true;
}

void Auto_Execution1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without this flag a second show event, such as a restore after minimizing, would start
    // another run.
    if (m_started)
        return;
    m_started = true;
    // Timer1: the run starts once the screen is on view.
    QTimer::singleShot(0, this, &Auto_Execution1::runSequence);
}

void Auto_Execution1::runSequence()
{
    // A sequence that can't be read closes the dialog without running anything.
    if (!load()) {
        accept();
        return;
    }
    m_runHost.begin();
    Auto_Execution1Host host(m_runHost, m_ctx, *this);
    // The run works on the steps the grid shows, so showEnd's position is a row of the same model.
    AdjustmentRun run(m_model->steps(), m_ctx.unit(), host, m_writeEnable);
    if (m_modeSwitch)
        run.setModeSwitch(*m_modeSwitch);
    // Blocks inside this slot until the run ends; end() comes before showEnd, so the closing
    // message follows the run host's cleanup.
    m_result = run.run();
    m_runHost.end();
    showEnd();
    accept();
}

void Auto_Execution1::showEnd()
{
    const AdjustmentMessage end =
        adjustmentMessage(m_result, m_selection.CurrentTitle, m_ctx.selection.Language);
    m_ctx.messages().message(end.text, end.title, end.icon);
}

void Auto_Execution1::showStep(int position, const SequenceStep &step)
{
    m_no->setText(QString::number(step.No));
    m_comment->setText(step.Comment);
    const QModelIndex row = m_model->index(position, 0);
    m_grid->setCurrentIndex(row);
    m_grid->scrollTo(row);
}

void Auto_Execution1::stop()
{
    // The run stops at its next look; the camcorder is left safe before "Stop" is told.
    m_runHost.requestStop();
}

void Auto_Execution1::reject()
{
    // While running, Escape or a reject only asks for a stop; the dialog stays open until
    // runSequence accepts.
    if (running()) {
        stop();
        return;
    }
    QDialog::reject();
}

void Auto_Execution1::closeEvent(QCloseEvent *event)
{
    // The window's close is ignored while running, for the same reason as reject.
    if (running()) {
        stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Auto_Execution1::HookProc(int hookType, int, int &wParam, int &lParam, bool &nextProc)
{
    // Only the keyboard hook, a non-negative lParam and the Escape key get through.
    if (hookType != mdlWinHook::kKeyboard || lParam < 0 || wParam != EscapeKey)
        return;
    // Escape anywhere clicks Stop, even while a box of the run has the focus.
    QMetaObject::invokeMethod(m_stop, "click", Qt::QueuedConnection);
    // The click is queued, so it happens after the hook returns; nextProc false keeps the key from
    // going any further.
    nextProc = false;
}

} // namespace tavrel
