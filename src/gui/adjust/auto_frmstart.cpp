/*
 * The adjustment start screen: a page of buttons names the sequences of the open sequence
 * database, a left click runs one, and any other mouse button opens a popup to edit, copy, cut or
 * paste it. Every action works through m_selection, the context's shared sequence selection, which
 * holds the open database, the page shown and the current button number and title. Copy and Cut
 * fill the working table and note the title and the cut source; Paste hands these to the tables
 * and then clears them. Running and editing go through hooks, the editor opening from a short
 * timer, and Open and New swap the database and empty the clipboard.
 */
#include "gui/adjust/auto_frmstart.h"

#include "core/app/buttonpaging.h"
#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequenceselection.h"
#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/plainfilename.h"
#include "core/app/texttable.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "gui/adjust/sequencedbfailure.h"
#include "gui/app/unitmessages.h"
#include "gui/adjust/sequencestarttexts.h"
#include "gui/widgets/namedcontrols.h"
#include "gui/widgets/waitcursor.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrel {

namespace {

/// What a database name is shown as after Open and New, in both languages.
QString modelLabel(const QString &name)
{
    // For example the name X is shown as Model'X'.
    return QStringLiteral("Model'") + name + QLatin1Char('\'');
}

} // namespace

// runSequence calls m_linkCheck after the working table is made, and a false result stops the run
// before the run hook.
Auto_FrmStart::Auto_FrmStart(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Adjustment, parent), m_selection(ctx.sequenceSelection),
      m_linkCheck([&ctx] { return linkChecked(ctx); })
{
    setObjectName(QStringLiteral("Auto_FrmStart"));
    setWindowTitle(QStringLiteral("Adjust"));
    buildScreen();
}

Auto_FrmStart::~Auto_FrmStart() = default;

void Auto_FrmStart::buildScreen()
{
    m_modelName = new QLabel(this);
    m_modelName->setObjectName(QStringLiteral("LblMdlName"));
    QFont bold = m_modelName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_modelName->setFont(bold);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("LblPage"));

    // Two columns of six: 1..6 on the left, 7..12 on the right.
    auto *grid = new QGridLayout;
    // Button i goes to row (i - 1) % 6 and column (i - 1) / 6, so i = 8 lands in row 1 of column
    // 1.
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    for (int i = 1; i <= ButtonPaging::ButtonsPerPage; ++i) {
        auto *button = new QPushButton(emptyCaption(), this);
        button->setObjectName(QStringLiteral("CmdButton_%1").arg(i));
        button->setAutoDefault(false);
        button->setMinimumSize(260, 36);
        // The filter catches releases of any other mouse button, which open the popup instead of
        // running the sequence.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { chooseSequence(i, true); });
        grid->addWidget(button, (i - 1) % 6, (i - 1) / 6);
        m_buttons << button;
    }

    auto *prev = new QPushButton(QStringLiteral("Prev"), this);
    prev->setObjectName(QStringLiteral("CmdPage_0"));
    auto *next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("CmdPage_1"));
    auto *openFile = new QPushButton(QStringLiteral("Open"), this);
    openFile->setObjectName(QStringLiteral("CmdOpenFile"));
    auto *newFile = new QPushButton(QStringLiteral("New"), this);
    newFile->setObjectName(QStringLiteral("CmdMakeNewFile"));
    for (QPushButton *b : {prev, next, openFile, newFile})
        b->setAutoDefault(false);
    QPushButton *toMenu = makeToMenuButton(this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_modelName);
    top->addStretch();
    top->addWidget(openFile);
    top->addWidget(newFile);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(prev);
    bottom->addWidget(m_page);
    bottom->addWidget(next);
    bottom->addStretch();
    bottom->addWidget(toMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MnuPop"));
    m_editAction = m_menu->addAction(QStringLiteral("EDIT"));
    m_editAction->setObjectName(QStringLiteral("MnuHen"));
    m_editAction->setEnabled(false); // until an editor is hooked in
    m_menu->addSeparator();
    QAction *copy = m_menu->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("mnuCopy"));
    QAction *cut = m_menu->addAction(QStringLiteral("Cut"));
    cut->setObjectName(QStringLiteral("MnuCut"));
    m_pasteAction = m_menu->addAction(QStringLiteral("Paste"));
    m_pasteAction->setObjectName(QStringLiteral("mnuPaste"));
    // Paste stays off until Copy or Cut has filled the clipboard.
    m_pasteAction->setEnabled(false);

    // All three timers fire once: TimerWait lifts m_busy after 1000 ms, Timer1 opens the editor
    // after 10 ms and Timer2 drops the working table after 1 ms.
    m_timerWait = namedTimer(QStringLiteral("TimerWait"), 1000, TimerShot::Once, this);
    m_editorTick = namedTimer(QStringLiteral("Timer1"), 10, TimerShot::Once, this);
    m_dropWorkTick = namedTimer(QStringLiteral("Timer2"), 1, TimerShot::Once, this);

    connect(prev, &QPushButton::clicked, this, [this] { turnPage(-1); });
    connect(next, &QPushButton::clicked, this, [this] { turnPage(+1); });
    connect(openFile, &QPushButton::clicked, this, &Auto_FrmStart::openDatabase);
    connect(newFile, &QPushButton::clicked, this, &Auto_FrmStart::makeDatabase);
    connect(m_editAction, &QAction::triggered, this, &Auto_FrmStart::edit);
    connect(copy, &QAction::triggered, this, [this] { copySequence(false); });
    connect(cut, &QAction::triggered, this, [this] { copySequence(true); });
    connect(m_pasteAction, &QAction::triggered, this, &Auto_FrmStart::paste);
    connect(m_timerWait, &QTimer::timeout, this, [this] { m_busy = false; });
    connect(m_editorTick, &QTimer::timeout, this, &Auto_FrmStart::openEditor);
    connect(m_dropWorkTick, &QTimer::timeout, this, [this] {
        tables().Drop_Table(sequencedb::workTable());
    });
}

// EDIT is enabled exactly when a non-empty hook is set, so an empty hook switches it off again.
void Auto_FrmStart::setEditHook(EditHook hook)
{
    m_edit = std::move(hook);
    m_editAction->setEnabled(static_cast<bool>(m_edit));
}

SequenceDbTables Auto_FrmStart::tables() const
{
    return SequenceDbTables(context().databases(), m_selection);
}

SequenceDbFiles Auto_FrmStart::files() const
{
    return SequenceDbFiles(context().databases(), folder());
}

QString Auto_FrmStart::folder() const
{
    return sequenceDbFolder(context().modelRoot());
}

// Resets the clipboard and the busy flag, opens the model's default sequence database, then fills
// page, captions and name before showing the screen.
void Auto_FrmStart::load()
{
    clearClipboard();
    m_busy = false;
    files().openDefault(m_selection, context().selection.ModelName);
    showPage();
    refreshButtons();
    showDatabaseName(true);
    show();
}

// With asLoaded false the label shows the name without checking whether a database is open; with
// true a closed database gives only a message.
void Auto_FrmStart::showDatabaseName(bool asLoaded)
{
    if (!asLoaded) {
        m_modelName->setText(modelLabel(m_selection.DbDisplayName));
        return;
    }
    const int language = context().selection.Language;
    if (!m_selection.isOpen()) {
        // The label keeps what it showed before.
        context().messages().message(text(language, TxtSetModelName, 0), programTitle(),
                                     MsgIcon::Exclamation);
        return;
    }
    // Language 1 builds the label from the text table's prefix; every other language uses
    // modelLabel.
    if (language == 1) {
        m_modelName->setText(text(language, TxtModelType, 0) + QStringLiteral(" ' ")
                             + m_selection.DbDisplayName + QLatin1Char('\''));
    } else {
        m_modelName->setText(modelLabel(m_selection.DbDisplayName));
    }
}

void Auto_FrmStart::showPage()
{
    // Each button's tooltip shows the button number it stands for on the current page.
    m_page->setText(QStringLiteral("Page No.") + QString::number(m_selection.StartPage));
    for (int i = 1; i <= ButtonPaging::ButtonsPerPage; ++i) {
        const int butNo = ButtonPaging::butNoAt(m_selection.StartPage, i);
        m_buttons.at(i - 1)->setToolTip(QStringLiteral("ButtonNo.") + QString::number(butNo));
    }
}

// Every caption is blanked first, so a closed database or a failed read leaves a page of empty
// buttons.
void Auto_FrmStart::refreshButtons()
{
    for (QPushButton *button : m_buttons)
        button->setText(emptyCaption());
    repaint();
    if (!m_selection.isOpen())
        return;
    const Result<SequenceButtons> read =
        SequenceDbReader(context().databases(), m_selection).buttons();
    if (!read) {
        showDbError(QStringLiteral("The sequences of %1 cannot be read.")
                        .arg(m_selection.DbDisplayName),
                    read.error());
        return;
    }
    // The loop stops at the database's highest button number, so buttons past it on the last page
    // keep the empty caption; butNo - first turns a button number into a zero-based index on the
    // page.
    const int first = ButtonPaging::firstOf(m_selection.StartPage);
    const int last = std::min(ButtonPaging::butNoAt(m_selection.StartPage,
                                                    ButtonPaging::ButtonsPerPage),
                              read->highestButNo);
    for (int butNo = first; butNo <= last; ++butNo) {
        const QString title = read->titleOf(butNo);
        m_buttons.at(butNo - first)->setText(title.isEmpty() ? emptyCaption() : title);
    }
}

void Auto_FrmStart::turnPage(int step)
{
    m_selection.StartPage = ButtonPaging::turned(m_selection.StartPage, step);
    showPage();
    refreshButtons();
}

QString Auto_FrmStart::buttonCaption(int index) const
{
    return m_buttons.at(index - 1)->text();
}

int Auto_FrmStart::indexOnPage(int butNo) const
{
    return ButtonPaging::indexOn(m_selection.StartPage, butNo);
}

// Only a non-left release that ends inside a sequence button is taken and consumed; a left release
// passes on so the button's clicked signal runs the sequence.
bool Auto_FrmStart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int at = static_cast<int>(m_buttons.indexOf(qobject_cast<QPushButton *>(watched)));
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (at >= 0 && mouse->button() != Qt::LeftButton
            && m_buttons.at(at)->rect().contains(mouse->position().toPoint())) {
            chooseSequence(at + 1, false);
            return true;
        }
    }
    return FunctionScreen::eventFilter(watched, event);
}

void Auto_FrmStart::chooseSequence(int index, bool runIt)
{
    // The button number and caption are recorded before the open and busy checks, so they change
    // even when nothing else happens.
    m_selection.CurrentButNo = ButtonPaging::butNoAt(m_selection.StartPage, index);
    m_selection.CurrentTitle = buttonCaption(index);
    if (!m_selection.isOpen()) {
        context().messages().message(text(context().selection.Language, TxtSetModelFile, 0),
                                     programTitle(), MsgIcon::None);
        return;
    }
    // m_busy is set while the Open dialog runs and for a second after it, so a click closing the
    // dialog does not choose a sequence.
    if (m_busy)
        return;
    if (runIt) {
        runSequence();
        return;
    }
    // The chosen button takes the focus and the menu pops up at the mouse pointer.
    QPushButton *button = m_buttons.at(index - 1);
    button->setFocus();
    m_menu->popup(QCursor::pos());
}

// Empties every part of the clipboard together and turns Paste off, so Paste is only enabled while
// a copied title is held.
void Auto_FrmStart::clearClipboard()
{
    m_clipboardFull = false;
    m_clipboardTitle.clear();
    m_cutFrom.reset();
    m_pasteAction->setEnabled(false);
}

void Auto_FrmStart::showDbError(const QString &what, const Error &why)
{
    showSequenceDbFailure(context().messages(), what, why);
}

// Makes the working table and, when load is true, copies the current button's sequence into it;
// either failure is shown and gives false.
bool Auto_FrmStart::fillWorkTable(bool load)
{
    const Result<void> made = tables().Make_WorkTable();
    if (!made) {
        showDbError(QStringLiteral("The working table of %1 cannot be made.")
                        .arg(m_selection.DbDisplayName),
                    made.error());
        return false;
    }
    if (!load)
        return true;
    const Result<void> loaded = tables().Load_WorkTable(m_selection.CurrentButNo);
    if (!loaded) {
        showDbError(QStringLiteral("The sequence of button %1 cannot be copied.")
                        .arg(m_selection.CurrentButNo),
                    loaded.error());
        return false;
    }
    return true;
}

// The wait cursor's block ends before the run hook, so it shows only while the working table is
// made and the link is checked.
void Auto_FrmStart::runSequence()
{
    bool linked = false;
    {
        const WaitCursor wait;
        // The working table that holds copied steps is made afresh for the run.
        clearClipboard();
        if (!fillWorkTable(false))
            return;
        linked = m_linkCheck();
    }
    if (!linked)
        return; // the empty working table stays for the next use
    // After the run hook returns, the working table is dropped.
    if (m_run)
        m_run(this);
    tables().Drop_Table(sequencedb::workTable());
}

// The sequence table is opened as a check before the editor starts; the database and recordset are
// held only inside the block.
void Auto_FrmStart::edit()
{
    const int language = context().selection.Language;
    if (!m_selection.isOpen()) {
        context().messages().message(text(language, TxtFileNotSet, 0), programTitle(), MsgIcon::None);
        return;
    }
    {
        Result<RecordDatabase> db = context().databases().open(m_selection.DbPath);
        const Result<Recordset> table = db ? db->openTable(m_selection.SequenceTable)
                                           : Result<Recordset>(db.error());
        if (!table) {
            showDbError(QStringLiteral("%1 cannot be opened.").arg(m_selection.DbDisplayName),
                        table.error());
            return;
        }
    }
    // indexOnPage gives 0 for a button that is not on the current page, and then the recorded
    // title is kept.
    if (const int index = indexOnPage(m_selection.CurrentButNo))
        m_selection.CurrentTitle = buttonCaption(index);
    // The editor rebuilds the working table that holds copied steps.
    clearClipboard();
    // openEditor runs from the timer's timeout, after this action handler has returned.
    m_editorTick->start();
}

// After the hook returns, the current button, if it is on this page, shows the title the editor
// left in the selection.
void Auto_FrmStart::openEditor()
{
    if (m_edit)
        m_edit(this);
    if (const int index = indexOnPage(m_selection.CurrentButNo))
        m_buttons.at(index - 1)->setText(m_selection.CurrentTitle);
    show();
    repaint();
}

void Auto_FrmStart::startTimer2()
{
    m_dropWorkTick->start();
}

void Auto_FrmStart::copySequence(bool cut)
{
    // Nothing happens without an open database or with no button chosen (number below 1).
    if (!m_selection.isOpen() || m_selection.CurrentButNo < 1)
        return;
    clearClipboard();
    if (!fillWorkTable(true))
        return;
    // The clipboard title is the caption shown for the current button, read through its page
    // index.
    const int index = ButtonPaging::indexOf(m_selection.CurrentButNo);
    m_clipboardTitle = buttonCaption(index);
    m_clipboardFull = true;
    // Only a cut records its source button, which pasteWorkTable receives as m_cutFrom.
    if (cut)
        m_cutFrom = m_selection.CurrentButNo;
    m_pasteAction->setEnabled(true);
}

void Auto_FrmStart::paste()
{
    if (!m_clipboardFull || !m_selection.isOpen())
        return;
    const Result<void> pasted =
        tables().pasteWorkTable(m_selection.CurrentButNo, m_clipboardTitle, m_cutFrom);
    if (!pasted) {
        // The clipboard stays for another button.
        showDbError(QStringLiteral("The sequence cannot be pasted on button %1.")
                        .arg(m_selection.CurrentButNo),
                    pasted.error());
        return;
    }
    // A cut pasted onto another button empties the source button's caption when that button is on
    // this page; a copy leaves every other button as it was.
    if (m_cutFrom && *m_cutFrom != m_selection.CurrentButNo) {
        if (const int source = indexOnPage(*m_cutFrom))
            m_buttons.at(source - 1)->setText(emptyCaption());
    }
    if (const int target = indexOnPage(m_selection.CurrentButNo))
        m_buttons.at(target - 1)->setText(m_clipboardTitle);
    clearClipboard();
    repaint();
}

void Auto_FrmStart::openDatabase()
{
    const int language = context().selection.Language;
    // m_busy is set before the dialog and is lifted only by TimerWait, which starts whether or not
    // a file was chosen.
    m_busy = true;
    FileRequest request;
    request.title = text(language, TxtOpenDatabase, 0);
    request.folder = folder();
    request.fileName = m_selection.isOpen() ? m_selection.DbDisplayName : QString();
    request.filter = QStringLiteral("Tavrel AutoTest(*.adb)");
    const QString chosen = context().messages().openFileName(request);
    if (!chosen.isEmpty()) {
        // A cut belongs to the database it was cut from: pasted here it would move another
        // database's leftover working table and delete a sequence nobody cut.
        clearClipboard();
        const WaitCursor wait;
        const Result<void> prepared = files().Prepare_SequenceDb(m_selection, chosen);
        // A failed preparation is shown, yet the page, buttons and name are still refreshed from
        // whatever the selection now holds.
        if (!prepared) {
            context().messages().message(prepared.error().text, programTitle(),
                                         MsgIcon::Exclamation);
        }
        showPage();
        refreshButtons();
        showDatabaseName(false);
    }
    // Clicks that end the dialog must not fall through to a sequence button.
    m_timerWait->start();
}

void Auto_FrmStart::makeDatabase()
{
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    const std::optional<QString> answer =
        messages.inputBox(QStringLiteral("Please input the name data base."),
                          text(language, TxtNewFileTitle, 0));
    const QString name = answer.value_or(QString());
    // The name is checked in order: blank or cancelled, not a plain file name, then a file of that
    // name already in the folder; each stops with its own message.
    if (name.trimmed().isEmpty()) {
        messages.message(text(language, TxtNewFileFailed, 0), text(language, TxtNoNameOrCancel, 0),
                         MsgIcon::Exclamation);
        return;
    }
    if (!isPlainFileName(name)) {
        messages.message(plainFileNameError(name), text(language, TxtNameInputError, 0),
                         MsgIcon::Exclamation);
        return;
    }
    if (QFileInfo::exists(folder() + name + sequencedb::extension())) {
        messages.message(text(language, TxtNewFileExists, 0), text(language, TxtNewFileInputError, 0),
                         MsgIcon::Exclamation);
        return;
    }
    // The sequence database changes (or closes when it cannot be made): the cut goes with it.
    clearClipboard();
    const Result<void> made = files().Create_SequenceDb(m_selection, name);
    if (made) {
        messages.message(text(language, TxtNewFileMade, 0), programTitle(), MsgIcon::None);
        // A new database starts on page 1 with every button empty.
        m_selection.StartPage = 1;
        showPage();
        refreshButtons();
    } else if (made.error().is(ErrorKind::Refused)) {
        // Whatever kept the file from being made, the technician is asked for another name.
        messages.message(text(language, TxtNameExists, 0), text(language, TxtNameInputError, 0),
                         MsgIcon::Exclamation);
    } else {
        messages.message(made.error().text, programTitle(), MsgIcon::Exclamation);
    }
    // The label is updated on success and on failure alike, so it shows whatever the selection now
    // names.
    showDatabaseName(false);
}

// The screen deletes itself when closed, and returning to the menu shows the menu again only if it
// still exists, the QPointer turning null once it is gone.
Auto_FrmStart *Auto_FrmStart::run(AppContext &ctx, RunHook runHook, EditHook editHook,
                                  QWidget *menu)
{
    auto *screen = new Auto_FrmStart(ctx, menu);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setRunHook(std::move(runHook));
    screen->setEditHook(std::move(editHook));
    connect(screen, &Auto_FrmStart::returnedToMenu, screen, [menu = QPointer<QWidget>(menu)] {
        if (menu)
            menu->show();
    });
    // load shows the screen, so the caller gets a screen already on display.
    screen->load();
    return screen;
}

} // namespace tavrel
