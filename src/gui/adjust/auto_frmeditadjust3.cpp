/*
 * Edits one button's adjustment sequence in a work table. load() creates the work table and fills
 * it from the selected button, opens the database, and binds the grid model to it, while field
 * binders tie each entry box to the current row. New, Delete, copy, cut, paste and the parameter
 * box first save the boxes. They then read the whole step list, rework it with the core's step
 * functions, replace it, and reselect by No. Leaving asks whether to save, runs the sequence
 * check, saves, and drops the work table; it also calls startTimer2 on the start screen when that
 * is the parent.
 */
#include "gui/adjust/auto_frmeditadjust3.h"

#include "core/adjust/sequencecheck.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequenceselection.h"
#include "core/adjust/stepfieldtext.h"
#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/recorddb/recordtablemodel.h"
#include "gui/adjust/auto_frmeditadj3_box.h"
#include "gui/adjust/auto_frmstart.h"
#include "gui/adjust/sequenceentrybox.h"
#include "gui/adjust/sequencedbfailure.h"
#include "gui/app/helppage.h"
#include "gui/app/menuwindow.h"
#include "gui/widgets/fieldbinder.h"
#include "gui/widgets/namedcontrols.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

/// The actions whose Mask is entered in the parameter box.
bool hasParameterBox(const QString &action)
{
    // Only these actions open the parameter box when Mask is double-clicked. The box picks its
    // window from the same names.
    static const QStringList actions{QStringLiteral("2ByteChk"), QStringLiteral("Check"),
                                     QStringLiteral("WriteBit"), QStringLiteral("CheckBit"),
                                     QStringLiteral("Calcu")};
    return actions.contains(action);
}

QLabel *heading(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

Auto_FrmEditAdjust3::Auto_FrmEditAdjust3(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Adjustment, parent), m_selection(ctx.sequenceSelection)
{
    setObjectName(QStringLiteral("Auto_FrmEditAdjust3"));
    setWindowTitle(QStringLiteral("SetAdjustment"));
    // The model must exist before buildScreen hands it to the grid and before bindBoxes ties each
    // box to one of its fields.
    m_steps = new RecordTableModel(this);
    m_steps->setObjectName(QStringLiteral("Data2"));
    buildScreen();
    bindBoxes();
}

Auto_FrmEditAdjust3::~Auto_FrmEditAdjust3()
{
    // The view lets go of the database before the binders and boxes go.
    m_steps->clear();
}

void Auto_FrmEditAdjust3::buildScreen()
{
    auto *name = heading(QStringLiteral("Name : "), QStringLiteral("Label1"), this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TxtButName"));
    m_title->setMaxLength(60);
    m_title->setMinimumWidth(360);
    QToolButton *help = MenuWindow::makeHelpPicture(this);
    connect(help, &QToolButton::clicked, this,
            [this] { openHelpPage(context(), QStringLiteral("EDReadme.html")); });

    // One box per StepBox value, from the first up to No, added in that order.
    for (int i = 0; i <= static_cast<int>(StepBox::No); ++i)
        m_boxes << new SequenceEntryBox(static_cast<StepBox>(i), this);
    // No cannot be typed in or tabbed to.
    box(StepBox::No)->setReadOnly(true);
    box(StepBox::No)->setFocusPolicy(Qt::NoFocus);

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("CmbAction"));
    m_action->addItems(sequenceActionNames());

    const QStringList titles{QStringLiteral("Page"),      QStringLiteral("Addr"),
                             QStringLiteral("Data"),      QStringLiteral("Width(+-)"),
                             QStringLiteral("Action"),    QStringLiteral("Comment")};
    for (int i = 0; i < titles.size(); ++i)
        m_headings << heading(titles.at(i), QStringLiteral("Label2_%1").arg(i), this);

    // The first row: the step's place and action; the widths stay when boxes hide.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    const QList<QWidget *> firstRow{box(StepBox::Page), box(StepBox::Addr), box(StepBox::Data),
                                    box(StepBox::Mask), m_action, box(StepBox::Comment)};
    // These widths are fixed for Page, Addr, Data and Mask. The action combo gets at least 100,
    // and Comment, being stretched, takes the rest.
    const QList<int> widths{50, 50, 50, 70, 100, 380};
    for (int column = 0; column < firstRow.size(); ++column) {
        fields->addWidget(m_headings.at(column), 0, column);
        fields->addWidget(firstRow.at(column), 1, column);
        fields->setColumnMinimumWidth(column, widths.at(column));
        if (column < 4)
            firstRow.at(column)->setFixedWidth(widths.at(column));
    }
    fields->setColumnStretch(5, 1);

    // The second row: timing and jumps, under one heading.
    auto *timing = heading(QStringLiteral("Wait    |  OK Jp  /  NG Jp   |   Times   | Interval |"),
                           QStringLiteral("label_1"), this);
    auto *timingRow = new QHBoxLayout;
    timingRow->setSpacing(4);
    // Each box stands under its part of the one heading.
    const QFontMetrics metrics(timing->font());
    const QList<std::pair<StepBox, const char *>> parts{{StepBox::Wait, "Wait    |"},
                                                        {StepBox::Ok, "  OK Jp  /"},
                                                        {StepBox::Ng, "  NG Jp   |"},
                                                        {StepBox::Times, "   Times   |"},
                                                        {StepBox::Interval, " Interval |"}};
    for (const auto &[b, part] : parts) {
        // Each box is 4 px narrower than its part of the heading, which leaves room for the row's
        // spacing of 4, so each box stays under its label.
        box(b)->setFixedWidth(metrics.horizontalAdvance(QString::fromLatin1(part)) - 4);
        timingRow->addWidget(box(b));
    }
    timingRow->addSpacing(24);
    timingRow->addWidget(heading(QStringLiteral("No."), QStringLiteral("Label3"), this));
    box(StepBox::No)->setFixedWidth(50);
    timingRow->addWidget(box(StepBox::No));
    timingRow->addStretch();

    auto *newButton = new QPushButton(QStringLiteral("New"), this);
    newButton->setObjectName(QStringLiteral("CmdDBa_1"));
    auto *deleteButton = new QPushButton(QStringLiteral("Delete"), this);
    deleteButton->setObjectName(QStringLiteral("CmdDBa_3"));
    QPushButton *toMenu = makeToMenuButton(this);
    toMenu->setText(QStringLiteral("Menu"));
    // Not auto-default, so focusing New or Delete does not make it the dialog's Enter button.
    for (QPushButton *b : {newButton, deleteButton})
        b->setAutoDefault(false);
    timingRow->addWidget(newButton);
    timingRow->addWidget(deleteButton);
    timingRow->addSpacing(24);
    timingRow->addWidget(toMenu);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setModel(m_steps);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setDefaultSectionSize(44);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(860, 300);
    // Mouse presses on the grid's viewport are filtered: the boxes are saved there, and a right
    // click opens the popup.
    m_grid->viewport()->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(name);
    top->addWidget(m_title);
    top->addStretch();
    top->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addWidget(timing);
    layout->addLayout(timingRow);
    layout->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuRight"));
    QAction *popupNew = m_popup->addAction(QStringLiteral("New"));
    popupNew->setObjectName(QStringLiteral("mnuNew"));
    m_popup->addSeparator();
    QAction *copy = m_popup->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("mnuCopy"));
    QAction *cut = m_popup->addAction(QStringLiteral("Cut"));
    cut->setObjectName(QStringLiteral("mnuCut"));
    m_paste = m_popup->addAction(QStringLiteral("Paste"));
    m_paste->setObjectName(QStringLiteral("mnuPaste"));
    // Paste stays disabled until a step is copied or cut.
    m_paste->setEnabled(false);
    m_popup->addSeparator();
    QAction *check = m_popup->addAction(QStringLiteral("Check"));
    check->setObjectName(QStringLiteral("mnuCheck"));

    // Timer0 fires once after load to apply the layout again. Timer3 repeats, refreshing the
    // action combo's tool tip.
    m_layoutTick = namedTimer(QStringLiteral("Timer0"), 10, TimerShot::Once, this);
    m_toolTipTick = namedTimer(QStringLiteral("Timer3"), 500, TimerShot::Repeating, this);

    // New inserts after the current step. The popup's New and Paste insert before it.
    connect(newButton, &QPushButton::clicked, this, [this] { insert(InsertPlace::After); });
    connect(deleteButton, &QPushButton::clicked, this, &Auto_FrmEditAdjust3::deleteStep);
    connect(popupNew, &QAction::triggered, this, [this] { insert(InsertPlace::Before); });
    connect(copy, &QAction::triggered, this, [this] { copyStep(false); });
    connect(cut, &QAction::triggered, this, [this] { copyStep(true); });
    // Paste inserts the clipboard step and keeps it for further pastes.
    connect(m_paste, &QAction::triggered, this, [this] {
        if (m_clipboard)
            insert(InsertPlace::Before, m_clipboard);
    });
    connect(check, &QAction::triggered, this, &Auto_FrmEditAdjust3::checkSequence);
    // activated fires only on the operator's choice, not on setCurrentIndex, so showing a row's
    // action never writes it back.
    connect(m_action, &QComboBox::activated, this, &Auto_FrmEditAdjust3::actionChosen);
    connect(m_layoutTick, &QTimer::timeout, this, &Auto_FrmEditAdjust3::applyLayout);
    connect(m_toolTipTick, &QTimer::timeout, this, [this] {
        // When there is no tip, the last one stays in place.
        if (const std::optional<QString> tip = actionToolTip(m_action->currentText()))
            m_action->setToolTip(*tip);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // A reset of the view clears its index: the step stays current all the same.
                if (current.isValid())
                    m_steps->setCurrentRow(current.row());
            });

    // A mouse move anywhere gives an empty sequence its first step.
    setMouseTracking(true);
    installEventFilter(this);
    // Each child that exists now also tracks the mouse and is filtered, so a move over any of them
    // counts.
    for (QWidget *child : findChildren<QWidget *>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

void Auto_FrmEditAdjust3::bindBoxes()
{
    // Every box except No gets these leaving rules, a hook that reworks the text before saving,
    // and a message when the model refuses the value.
    const FieldBinder::SaveRules leaving{true, true, true};
    for (SequenceEntryBox *entry : std::as_const(m_boxes)) {
        const StepBox which = entry->box();
        if (which == StepBox::No) {
            // No gets its own rules and no hooks.
            m_binders << new FieldBinder(entry, m_steps, stepBoxField(which),
                                         FieldBinder::SaveRules{false, false, true});
            continue;
        }
        auto *bound = new FieldBinder(entry, m_steps, stepBoxField(which), leaving);
        bound->setBeforeSave(
            [this, which](const QString &text) { return leaveText(which, text); });
        bound->setRefusedHandler([this](const Error &error) {
            showDbError(QStringLiteral("The step cannot take this value."), error);
        });
        m_binders << bound;
    }
    // After the binders, so the boxes show the new step before its layout is applied.
    connect(m_steps, &RecordTableModel::currentRowChanged, this,
            &Auto_FrmEditAdjust3::currentRowChanged);
}

SequenceDbTables Auto_FrmEditAdjust3::tables() const
{
    // A new helper is built over the context's databases and the selection on each call, so
    // nothing is cached between calls.
    return SequenceDbTables(context().databases(), m_selection);
}

void Auto_FrmEditAdjust3::showDbError(const QString &what, const Error &why)
{
    showSequenceDbFailure(context().messages(), what, why);
}

bool Auto_FrmEditAdjust3::load()
{
    // A load starts with nothing modified and nothing to paste.
    m_modified = false;
    setWindowTitle(m_selection.DbDisplayName);
    m_title->setText(m_selection.CurrentTitle);
    m_paste->setEnabled(false);
    // Each step runs only if the one before it succeeded: make the work table, fill it from the
    // button, open the database, bind the model. The first error is carried to the single message
    // below.
    Result<void> status = tables().Make_WorkTable();
    if (status)
        status = tables().Load_WorkTable(m_selection.CurrentButNo);
    // A failure in the earlier steps becomes a failed open, so db carries that error.
    Result<RecordDatabase> db = status ? context().databases().open(m_selection.DbPath)
                                       : Result<RecordDatabase>(status.error());
    if (db)
        status = m_steps->setSource(*db, sequencedb::workRowsQuery(),
                                    RecordTableModel::Access::Editable);
    else
        status = db.error();
    if (!status) {
        showDbError(QStringLiteral("The sequence of button %1 cannot be edited.")
                        .arg(m_selection.CurrentButNo),
                    status.error());
        return false;
    }
    // The rows all belong to the one button being edited, so ButNo and ButtonTitle are hidden.
    for (const QString &hidden : {QStringLiteral("ButNo"), QStringLiteral("ButtonTitle")})
        m_grid->setColumnHidden(m_steps->fieldColumn(hidden), true);
    // Narrow number columns, so the action and the comment are in sight without scrolling.
    m_grid->setColumnWidth(m_steps->fieldColumn(QStringLiteral("Action")), 76);
    m_grid->setColumnWidth(m_steps->fieldColumn(QStringLiteral("Times")), 50);
    m_grid->setColumnWidth(m_steps->fieldColumn(QStringLiteral("Interval")), 60);
    // The first current row is shown in the boxes and laid out for its action before the timers
    // start.
    currentRowChanged();
    m_layoutTick->start();
    m_toolTipTick->start();
    return true;
}

void Auto_FrmEditAdjust3::run(AppContext &ctx, QWidget *parent)
{
    Auto_FrmEditAdjust3 editor(ctx, parent);
    // The editor opens only after a successful load. A failed load has already shown its message.
    if (editor.load())
        editor.exec();
}

int Auto_FrmEditAdjust3::currentNo() const
{
    return m_steps->value(m_steps->currentRow(), QStringLiteral("No")).toInt();
}

SequenceStep Auto_FrmEditAdjust3::currentStep() const
{
    const int no = currentNo();
    const Result<QList<SequenceStep>> steps = tables().workSteps();
    // A failed read is treated as an empty list, so the result is then a step with No 0.
    for (const SequenceStep &s : steps.ok() ? *steps : QList<SequenceStep>()) {
        // A No of 0 or less never matches.
        if (no > 0 && s.No == no)
            return s;
    }
    SequenceStep none;
    none.No = 0;
    return none;
}

void Auto_FrmEditAdjust3::selectNo(int no)
{
    const int column = m_steps->fieldColumn(QStringLiteral("No"));
    // When no row has this No, the current row stays as it was.
    for (int row = 0; row < m_steps->rowCount(); ++row) {
        if (m_steps->value(row, column).toInt() == no) {
            m_steps->setCurrentRow(row);
            return;
        }
    }
}

bool Auto_FrmEditAdjust3::saveBoxes()
{
    bool stored = true;
    // save() is called before the &&, so every binder saves even after one has failed. The result
    // is false if any of them failed.
    for (FieldBinder *bound : std::as_const(m_binders))
        stored = bound->save() && stored;
    return stored;
}

void Auto_FrmEditAdjust3::showExceeded()
{
    context().messages().message(QStringLiteral("Step No. is exceeded."), programTitle(),
                                 MsgIcon::Exclamation);
}

QString Auto_FrmEditAdjust3::leaveText(StepBox which, const QString &text)
{
    QString left = stepBoxTextOnLeaving(which, text);
    // Only the OK and NG jump targets are checked against the row count. A target out of range is
    // replaced by the clamped value and reported.
    if (which == StepBox::Ok || which == StepBox::Ng) {
        const TargetCheck checked = clampTarget(left.toInt(), m_steps->rowCount());
        if (checked.exceeded) {
            showExceeded();
            left = QString::number(checked.target);
        }
    }
    return left;
}

void Auto_FrmEditAdjust3::currentRowChanged()
{
    const int row = m_steps->currentRow();
    if (row >= 0) {
        // The combo's signals are blocked while it shows the row's action, so nothing reacts as
        // though the operator had chosen it.
        const QSignalBlocker quiet(m_action);
        m_action->setCurrentIndex(
            m_action->findText(m_steps->value(row, QStringLiteral("Action")).toString()));
        // The row in sight: the grid scrolls as little as it must.
        const QModelIndex at = m_steps->index(row, m_steps->fieldColumn(QStringLiteral("No")));
        // The grid's current index is set only when it points elsewhere, so its currentRowChanged
        // does not echo back into the model.
        if (m_grid->currentIndex().row() != row)
            m_grid->setCurrentIndex(at);
        m_grid->scrollTo(at);
    }
    // The layout is applied even when there is no current row, using the combo's present action.
    applyLayout();
}

void Auto_FrmEditAdjust3::applyLayout()
{
    m_modified = true;
    const ActionLayout layout = actionLayout(m_action->currentText());
    // Headings follow the order of the first row's columns. A layout with fewer headings leaves
    // the rest unchanged.
    for (int i = 0; i < layout.headings.size(); ++i)
        m_headings.at(i)->setText(layout.headings.at(i));
    for (StepBox b : {StepBox::Page, StepBox::Addr, StepBox::Data})
        box(b)->setVisible(layout.pageAddrDataShown);
    box(StepBox::Mask)->setVisible(layout.maskShown);
    box(StepBox::Mask)->setMaxLength(layout.maskMaxLength);
    // A shorter box has cut what it showed: it shows the stored Mask again.
    binder(StepBox::Mask)->reload();
}

void Auto_FrmEditAdjust3::actionChosen()
{
    const int row = m_steps->currentRow();
    if (row >= 0) {
        // The action is written straight into the current row. When the model refuses it, the
        // reason is shown.
        const Result<void> stored =
            m_steps->setValue(row, QStringLiteral("Action"), m_action->currentText());
        if (!stored)
            showDbError(QStringLiteral("The step cannot take this action."),
                        stored.error());
    }
    // The layout follows the combo even when the write failed.
    applyLayout();
}

void Auto_FrmEditAdjust3::moveOnEnter(StepBox from)
{
    binder(from)->save();
    // When the next box is hidden, as Page, Addr, Data or Mask are for some actions, the focus
    // goes to Comment instead.
    StepBox next = nextStepBoxOnEnter(from);
    if (box(next)->isHidden())
        next = StepBox::Comment;
    box(next)->setFocus(Qt::TabFocusReason);
}

std::optional<QList<SequenceStep>> Auto_FrmEditAdjust3::readSteps()
{
    Result<QList<SequenceStep>> steps = tables().workSteps();
    if (!steps) {
        showDbError(QStringLiteral("The steps cannot be read."), steps.error());
        return std::nullopt;
    }
    return *steps;
}

bool Auto_FrmEditAdjust3::storeSteps(const QList<SequenceStep> &steps, int no)
{
    // The whole list replaces the work table's steps. The model then reads them again, and the
    // step numbered no becomes current.
    const Result<void> stored = tables().replaceWorkSteps(steps);
    if (!stored) {
        showDbError(QStringLiteral("The steps cannot be stored."), stored.error());
        return false;
    }
    m_steps->refresh();
    selectNo(no);
    m_modified = true;
    return true;
}

void Auto_FrmEditAdjust3::insert(InsertPlace place, std::optional<SequenceStep> pasted)
{
    // Guards against re-entry. Saving or showing a message can dispatch events, including a mouse
    // move that would call firstStepOfEmptySequence.
    if (m_inserting)
        return;
    m_inserting = true;
    // The guard clears the flag on every return below.
    const auto done = qScopeGuard([this] { m_inserting = false; });
    if (!saveBoxes())
        return;
    // A new blank step needs every box but No filled on the current step. A paste or an empty
    // sequence skips this check.
    if (!pasted && m_steps->rowCount() > 0) {
        for (const SequenceEntryBox *entry : std::as_const(m_boxes)) {
            if (entry->box() != StepBox::No && entry->text().isEmpty()) {
                context().messages().message(QStringLiteral("Please input something to each "
                                                            "item. "),
                                             programTitle(), MsgIcon::None);
                return;
            }
        }
    }
    const std::optional<QList<SequenceStep>> steps = readSteps();
    if (!steps)
        return;
    SequenceStep step;
    if (pasted) {
        step = *pasted;
    } else {
        // With no action chosen, the first action name is used.
        step.Action = m_action->currentIndex() >= 0 ? m_action->currentText()
                                                    : sequenceActionNames().first();
    }
    step.ButNo = m_selection.CurrentButNo;
    const int n = currentNo();
    // The insertion is placed relative to the current step's No.
    const StepInsertion inserted = insertStep(*steps, n, place, step);
    if (!storeSteps(inserted.steps, inserted.newNo))
        return;
    // A held clipboard step has its jump targets renumbered for the insertion and clamped to the
    // new count, so a later paste still points at the steps it meant.
    if (m_clipboard && !steps->isEmpty()) {
        const int count = static_cast<int>(inserted.steps.size());
        m_clipboard->Ok = clampTarget(targetAfterInsertion(m_clipboard->Ok, n), count).target;
        m_clipboard->Ng = clampTarget(targetAfterInsertion(m_clipboard->Ng, n), count).target;
    }
    // The clamp is reported only after the steps were stored.
    if (inserted.targetClamped)
        showExceeded();
}

void Auto_FrmEditAdjust3::deleteStep()
{
    // An empty sequence has nothing to delete, and boxes that cannot be saved stop the delete.
    if (!saveBoxes() || m_steps->rowCount() == 0)
        return;
    const std::optional<QList<SequenceStep>> steps = readSteps();
    if (!steps)
        return;
    const int n = currentNo();
    const StepDeletion deleted = tavrel::deleteStep(*steps, n);
    // The clipboard's targets are renumbered only when the new list was stored and a step is held.
    if (!storeSteps(deleted.steps, deleted.selectNo) || !m_clipboard)
        return;
    m_clipboard->Ok = targetAfterDeletion(m_clipboard->Ok, n);
    m_clipboard->Ng = targetAfterDeletion(m_clipboard->Ng, n);
}

void Auto_FrmEditAdjust3::copyStep(bool cut)
{
    if (!saveBoxes() || m_steps->rowCount() == 0)
        return;
    // The copy is read from the stored steps after saving, so it holds what the boxes showed.
    m_clipboard = currentStep();
    m_paste->setEnabled(true);
    // Cut is copy then delete, so the deletion also renumbers the targets of the step just copied.
    if (cut)
        deleteStep();
}

void Auto_FrmEditAdjust3::firstStepOfEmptySequence()
{
    // Runs only while the editor is open, not inserting, bound to a table, and empty.
    if (m_finished || m_inserting || m_steps->tableName().isEmpty() || m_steps->rowCount() > 0)
        return;
    m_action->setCurrentIndex(0); // "Write"
    insert(InsertPlace::After);
}

void Auto_FrmEditAdjust3::openParameterBox()
{
    const QString action = m_action->currentText();
    if (!hasParameterBox(action) || m_steps->rowCount() == 0 || !saveBoxes())
        return;
    // The box gets the texts as shown after saving. Its OK result goes back through each box and
    // its binder, in the order Addr, Data, Mask, Comment.
    const StepParameterFields shown{box(StepBox::Addr)->text(), box(StepBox::Data)->text(),
                                    box(StepBox::Mask)->text(), box(StepBox::Comment)->text()};
    const std::optional<StepParameterFields> entered =
        Auto_FrmEditAdj3_Box::run(context(), action, shown, this);
    if (!entered)
        return;
    const QList<std::pair<StepBox, QString>> texts{{StepBox::Addr, entered->Addr},
                                                   {StepBox::Data, entered->Data},
                                                   {StepBox::Mask, entered->Mask},
                                                   {StepBox::Comment, entered->Comment}};
    for (const auto &[which, text] : texts) {
        box(which)->setText(text);
        binder(which)->save();
    }
}

namespace {

QStringList checkTexts(const QList<SequenceStep> &steps)
{
    // One text per check line. An empty list means the check found nothing.
    QStringList texts;
    for (const SequenceCheckLine &line : tavrel::checkSequence(steps))
        texts << sequenceCheckText(line);
    return texts;
}

} // namespace

void Auto_FrmEditAdjust3::tellCheck(const QList<SequenceStep> &steps)
{
    const QStringList texts = checkTexts(steps);
    const QString shown =
        texts.isEmpty() ? QStringLiteral("The check finds nothing to mend.")
                        : texts.join(QLatin1Char('\n'));
    context().messages().message(shown, QStringLiteral("Check"),
                                 texts.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
}

bool Auto_FrmEditAdjust3::saveDespiteCheck(const QList<SequenceStep> &steps)
{
    const QStringList texts = checkTexts(steps);
    // A sequence that passes the check is saved without asking.
    if (texts.isEmpty())
        return true;
    // The author may save a sequence still being built, but never without knowing what the
    // bench would run into.
    const MsgResult answer = context().messages().message(
        texts.join(QLatin1Char('\n')) + QStringLiteral("\n\nSave anyway?"),
        QStringLiteral("Check"), MsgIcon::Exclamation, MsgButtons::YesNo);
    // Any answer but Yes keeps the editor open.
    return answer == MsgResult::Yes;
}

void Auto_FrmEditAdjust3::checkSequence()
{
    // The check reads the stored steps, so the boxes are saved first.
    if (!saveBoxes())
        return;
    if (const std::optional<QList<SequenceStep>> steps = readSteps())
        tellCheck(*steps);
}

bool Auto_FrmEditAdjust3::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // While the editor is open and empty, any mouse move over the dialog or a child creates the
    // first step.
    if (type == QEvent::MouseMove && !m_finished && m_steps->rowCount() == 0)
        firstStepOfEmptySequence();
    // Grid viewport events are handled here and passed on, except the right press, which is
    // consumed.
    if (watched == m_grid->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            // What was typed reaches the step before another step becomes current.
            saveBoxes();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // Consuming the right press keeps it from making another row current.
                m_popup->popup(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            // After the release the grid has settled on its row, so the layout is applied on the
            // next turn of the event loop.
            QTimer::singleShot(0, this, &Auto_FrmEditAdjust3::applyLayout);
        }
        return FunctionScreen::eventFilter(watched, event);
    }
    // Typing in the name marks the sequence as modified for the question on leaving.
    if (watched == m_title && type == QEvent::KeyPress)
        m_modified = true;
    auto *entry = qobject_cast<SequenceEntryBox *>(watched);
    // Only the editor's own entry boxes get the key, focus and double-click handling below.
    if (entry == nullptr || !m_boxes.contains(entry))
        return FunctionScreen::eventFilter(watched, event);
    const StepBox which = entry->box();
    if (type == QEvent::KeyPress) {
        m_modified = true;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter saves the box and moves the focus, and is consumed so that neither the line
            // edit nor the dialog sees it.
            moveOnEnter(which);
            return true;
        }
    } else if (type == QEvent::FocusIn && which != StepBox::Comment) {
        // After the click that brought the focus, which would place the cursor.
        QTimer::singleShot(0, entry, &QLineEdit::selectAll);
    } else if (type == QEvent::MouseButtonDblClick && which == StepBox::Mask) {
        // A double click on Mask opens the parameter box for the current action instead of
        // selecting a word.
        openParameterBox();
        return true;
    }
    return FunctionScreen::eventFilter(watched, event);
}

bool Auto_FrmEditAdjust3::finish()
{
    // Pending typing is stored before the question, whatever the answer turns out to be.
    saveBoxes();
    MessageService &messages = context().messages();
    if (m_modified) {
        const MsgResult answer =
            messages.message(QStringLiteral("Save Data Before Exiting?"),
                             QStringLiteral("Confirmation"), MsgIcon::Question,
                             MsgButtons::YesNo);
        if (answer == MsgResult::Yes) {
            // No keeps the editor open with the sequence as it is, to be mended.
            const std::optional<QList<SequenceStep>> steps = readSteps();
            // When the steps cannot be read, the check is skipped and the save still runs.
            if (steps && !saveDespiteCheck(*steps))
                return false;
            const Result<void> saved =
                tables().Save_WorkTable(m_selection.CurrentButNo, m_title->text());
            // A failed save keeps the editor open with its work table intact.
            if (!saved) {
                showDbError(QStringLiteral("The sequence cannot be saved."), saved.error());
                return false;
            }
        }
    }
    // From here on the editor closes: the timers stop, and the model lets go of the work table
    // before it is dropped.
    m_finished = true;
    m_layoutTick->stop();
    m_toolTipTick->stop();
    m_steps->clear();
    tables().Drop_Table(sequencedb::workTable());
    // When the start screen is the parent, its Timer2 is started again.
    if (auto *start = qobject_cast<Auto_FrmStart *>(parentWidget()))
        start->startTimer2();
    // The typed title is written into m_selection whether or not it was saved.
    m_selection.CurrentTitle = m_title->text();
    return true;
}

void Auto_FrmEditAdjust3::reject()
{
    // Escape and closing both pass through finish() once. A declined or failed save cancels the
    // close.
    if (!m_finished && !finish())
        return;
    FunctionScreen::reject();
}

} // namespace tavrel
