/*
 * Drives the AutoTest start screen. It builds twelve paged process buttons, shows the titles that
 * the open process database holds for the current page, and starts a run when a button is chosen.
 * The open database, the page and the chosen button live in the context's shared ProcessSelection,
 * so the run hook reads the same choice. A run makes the Work table, checks the link, calls the
 * run hook, then drops Work and keeps the result for Save Report. Open and New replace the
 * selection's database through ProcessDbFiles, then refresh the page, the buttons and the title.
 */
#include "gui/process/atm_frmstart.h"

#include "core/app/buttonpaging.h"
#include "core/app/messageservice.h"
#include "core/app/plainfilename.h"
#include "core/app/runreportwriter.h"
#include "core/app/texttable.h"
#include "core/context/appcontext.h"
#include "core/process/processdbfiles.h"
#include "core/process/processdbreader.h"
#include "core/process/processdbschema.h"
#include "core/process/processdbtables.h"
#include "core/process/processselection.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "gui/app/failuremessage.h"
#include "gui/app/unitmessages.h"
#include "gui/process/processstarttexts.h"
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
#include <QVBoxLayout>

namespace tavrel {

// The default link check captures the context by reference. It therefore depends on ctx outliving
// the screen, as the base class's context reference already does.
Atm_FrmStart::Atm_FrmStart(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Function, parent), m_selection(ctx.processSelection),
      m_linkCheck([&ctx] { return linkChecked(ctx); })
{
    setObjectName(QStringLiteral("Atm_FrmStart"));
    setWindowTitle(QStringLiteral("AutoTest"));
    buildScreen();
}

Atm_FrmStart::~Atm_FrmStart() = default;

void Atm_FrmStart::buildScreen()
{
    m_dbName = new QLabel(emptyCaption(), this);
    m_dbName->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_dbName->font();
    bold.setBold(true);
    // The database title is bold and two points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 2);
    m_dbName->setFont(bold);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("LblPage"));

    // Two columns of six: 1..6 on the left, 7..12 on the right.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    for (int i = 1; i <= ButtonPaging::ButtonsPerPage; ++i) {
        auto *button = new QPushButton(emptyCaption(), this);
        button->setObjectName(QStringLiteral("CmdButton_%1").arg(i));
        button->setAutoDefault(false);
        button->setMinimumSize(260, 36);
        // Lets eventFilter catch right-button releases on the process buttons for the Edit pop-up.
        button->installEventFilter(this);
        // i is the 1-based slot on the page, not the button number; chooseButton maps it to a
        // number through the current page.
        connect(button, &QPushButton::clicked, this, [this, i] { chooseButton(i); });
        // With the row (i-1)%6 and the column (i-1)/6, slot 1 goes to row 0, column 0, slot 6 to
        // row 5, column 0, and slot 7 to row 0, column 1.
        grid->addWidget(button, (i - 1) % 6, (i - 1) / 6);
        // m_buttons keeps slot order, so slot i is at index i-1; buttonCaption, refreshButtons and
        // eventFilter all rely on this.
        m_buttons << button;
    }

    auto *openFile = new QPushButton(QStringLiteral("Open"), this);
    openFile->setObjectName(QStringLiteral("CmdOpenFile"));
    openFile->setToolTip(QStringLiteral("Open the File"));
    auto *newFile = new QPushButton(QStringLiteral("New"), this);
    newFile->setObjectName(QStringLiteral("CmdMakeNewFile"));
    newFile->setToolTip(QStringLiteral("New making the Test File"));
    auto *vornCode = new QPushButton(QStringLiteral("Vorn Code"), this);
    vornCode->setObjectName(QStringLiteral("CmdEdit"));
    vornCode->setToolTip(QStringLiteral("Normal Vorn Setting"));
    vornCode->setEnabled(false); // until the action list editor is there
    m_saveReport = new QPushButton(QStringLiteral("Save Report..."), this);
    m_saveReport->setObjectName(QStringLiteral("CmdSaveReport"));
    m_saveReport->setToolTip(QStringLiteral("Save the report of the last run"));
    m_saveReport->setEnabled(false); // until a run has a report
    m_prev = new QPushButton(this);
    m_prev->setObjectName(QStringLiteral("CmdPage_0"));
    m_prev->setToolTip(QStringLiteral("Prev the page"));
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("CmdPage_1"));
    m_next->setToolTip(QStringLiteral("Next the page"));
    // Without auto-default none of these buttons becomes the dialog's default, so Return does not
    // press whichever one has focus.
    for (QPushButton *b : {openFile, newFile, vornCode, m_saveReport, m_prev, m_next})
        b->setAutoDefault(false);
    // The exit button leaves through FunctionScreen::leaveToMenu; its text is set in
    // applyCaptions.
    m_exit = makeToMenuButton(this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_dbName);
    top->addStretch();
    top->addWidget(openFile);
    top->addWidget(newFile);
    top->addWidget(vornCode);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_prev);
    bottom->addWidget(m_page);
    bottom->addWidget(m_next);
    bottom->addStretch();
    bottom->addWidget(m_saveReport);
    bottom->addWidget(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MnuPop"));
    // The Edit item starts without text; applyCaptions fills it in the current language.
    m_editAction = m_menu->addAction(QString());
    m_editAction->setObjectName(QStringLiteral("MnuHen"));
    m_editAction->setEnabled(false); // until the button setup is there

    connect(m_prev, &QPushButton::clicked, this, [this] { turnPage(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { turnPage(+1); });
    connect(openFile, &QPushButton::clicked, this, &Atm_FrmStart::openDatabase);
    connect(newFile, &QPushButton::clicked, this, &Atm_FrmStart::makeDatabase);
    connect(m_saveReport, &QPushButton::clicked, this, &Atm_FrmStart::saveReport);
}

// Runs on every load, so a language chosen since the last load shows up on the page buttons, Exit
// and Edit.
void Atm_FrmStart::applyCaptions()
{
    const int language = context().selection.Language;
    m_prev->setText(text(language, TxtPrev, 0));
    m_next->setText(text(language, TxtNext, 0));
    m_exit->setText(text(language, TxtExit, 0));
    m_editAction->setText(text(language, TxtEdit, 0));
}

// A new object is built on each call from the context's databases and this screen's selection.
ProcessDbTables Atm_FrmStart::tables() const
{
    return ProcessDbTables(context().databases(), m_selection);
}

ProcessDbFiles Atm_FrmStart::files() const
{
    return ProcessDbFiles(context().databases(), folder());
}

QString Atm_FrmStart::folder() const
{
    return processDbFolder(context().modelRoot());
}

// The order matters here. Captions come first, and the database is closed before showDatabaseName,
// so the label shows the empty caption. ProcPage is not reset, so the screen reopens at the page
// it last showed.
void Atm_FrmStart::load()
{
    context().ModelConfirmed = 2;
    applyCaptions();
    m_selection.closeDatabase();
    showDatabaseName();
    showPage();
    refreshButtons();
    show();
}

void Atm_FrmStart::showDatabaseName()
{
    m_dbName->setText(m_selection.isOpen() ? m_selection.ProcDbTitle : emptyCaption());
}

// Each tooltip gives the absolute button number that the slot stands for on the current page.
void Atm_FrmStart::showPage()
{
    m_page->setText(text(context().selection.Language, TxtPage, 0)
                    + QString::number(m_selection.ProcPage));
    for (int i = 1; i <= ButtonPaging::ButtonsPerPage; ++i) {
        const int buttonNo = ButtonPaging::butNoAt(m_selection.ProcPage, i);
        m_buttons.at(i - 1)->setToolTip(QStringLiteral("ButtonNo.") + QString::number(buttonNo));
    }
}

// Every caption is cleared first, so an unopened database, a failed read or a page past the last
// button leaves " ----- " on each slot.
void Atm_FrmStart::refreshButtons()
{
    for (QPushButton *button : m_buttons)
        button->setText(emptyCaption());
    if (!m_selection.isOpen())
        return;
    const Result<ProcessButtons> read =
        ProcessDbReader(context().databases(), m_selection).buttons();
    if (!read) {
        showFailure(context().messages(),
                    QStringLiteral("The buttons of %1 cannot be read.").arg(m_selection.ProcDbTitle),
                    read.error());
        return;
    }
    // The range is clipped to the highest button in the database. If first were 13 and
    // highestButtonNo were 15, only slots 0..2 would get titles. If highestButtonNo is below
    // first, the loop does not run.
    const int first = ButtonPaging::firstOf(m_selection.ProcPage);
    const int last = std::min(ButtonPaging::butNoAt(m_selection.ProcPage,
                                                    ButtonPaging::ButtonsPerPage),
                              read->highestButtonNo);
    for (int buttonNo = first; buttonNo <= last; ++buttonNo) {
        const QString title = read->titleOf(buttonNo);
        // The slot is buttonNo - first, so the first button of the page fills slot 0. A button
        // with an empty title shows the empty caption.
        m_buttons.at(buttonNo - first)->setText(title.isEmpty() ? emptyCaption() : title);
    }
}

void Atm_FrmStart::turnPage(int step)
{
    // ButtonPaging::turned decides the new page from the step; the tooltips and captions then
    // follow it.
    m_selection.ProcPage = ButtonPaging::turned(m_selection.ProcPage, step);
    showPage();
    refreshButtons();
}

QString Atm_FrmStart::buttonCaption(int index) const
{
    // index is 1-based (1..12); at() needs it within range.
    return m_buttons.at(index - 1)->text();
}

bool Atm_FrmStart::eventFilter(QObject *watched, QEvent *event)
{
    // The pop-up reacts to the release, not the press. It opens only if the cursor is still inside
    // the button, so a right press dragged off the button does nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        // For anything that is not one of the twelve buttons, the cast gives null and indexOf
        // gives -1, which skips the pop-up.
        const int at = static_cast<int>(m_buttons.indexOf(qobject_cast<QPushButton *>(watched)));
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (at >= 0 && mouse->button() == Qt::RightButton
            && m_buttons.at(at)->rect().contains(mouse->position().toPoint())) {
            popUp(at + 1);
            // Returning true keeps the right release away from the button itself.
            return true;
        }
        // The middle button does nothing; the left one clicks.
    }
    return FunctionScreen::eventFilter(watched, event);
}

void Atm_FrmStart::chooseButton(int index)
{
    // The button number and caption are stored before the open check, so the selection holds the
    // choice even when only the message appears.
    m_selection.CurrentButton = ButtonPaging::butNoAt(m_selection.ProcPage, index);
    m_selection.CurrentButtonTitle = buttonCaption(index);
    if (!m_selection.isOpen()) {
        context().messages().message(text(context().selection.Language, TxtSetModelFile, 0),
                                     programTitle(), MsgIcon::None);
        return;
    }
    runProcess();
}

void Atm_FrmStart::popUp(int index)
{
    m_selection.CurrentButton = ButtonPaging::butNoAt(m_selection.ProcPage, index);
    m_selection.CurrentButtonTitle = buttonCaption(index);
    if (!m_selection.isOpen()) {
        context().messages().message(text(context().selection.Language, TxtSetModelFile, 0),
                                     programTitle(), MsgIcon::None);
        return;
    }
    // Focus moves to the right-clicked button so it stays marked while the non-blocking menu is
    // open at the cursor.
    m_buttons.at(index - 1)->setFocus();
    m_menu->popup(QCursor::pos());
}

void Atm_FrmStart::runProcess()
{
    bool linked = false;
    {
        // The WaitCursor lives only in this block. The hourglass covers making Work and the link
        // check, and it is gone before the run screen is shown.
        const WaitCursor wait;
        const Result<void> made = tables().Make_ProcessWork();
        if (!made) {
            showFailure(context().messages(),
                        QStringLiteral("The working table of %1 cannot be made.")
                            .arg(m_selection.ProcDbTitle),
                        made.error());
            return;
        }
        // The link check runs after Work is made. A failed check returns here without dropping
        // Work.
        linked = m_linkCheck();
    }
    if (!linked)
        return; // the empty Work stays until the next run makes it afresh
    std::optional<ProcessResult> result;
    // With no hook set, result stays empty, yet Work is still dropped below.
    if (m_run)
        result = m_run(this);
    tables().Drop_ProcessWork();
    // Only a run that returned a result replaces the kept report. A run that returned nothing
    // leaves the previous report and the enabled Save Report button as they were.
    if (result) {
        m_lastRun = std::move(result);
        // The source is taken from the selection as it stands after the run.
        m_lastSource = {m_selection.ProcDbPath, m_selection.CurrentButton,
                        m_selection.CurrentButtonTitle, context().selection.ModelName};
        m_saveReport->setEnabled(true);
    }
}

void Atm_FrmStart::saveReport()
{
    // The button is enabled only after a result is kept; this check also covers a direct call.
    if (!m_lastRun)
        return;
    FileRequest request;
    request.title = QStringLiteral("Save Report");
    request.folder = context().home();
    // The suggested name carries the button number, for example "process-button7.json" for button
    // 7.
    request.fileName = QStringLiteral("process-button%1.json").arg(m_lastSource.button);
    request.filter = QStringLiteral("Run report (*.json *.csv)");
    const QString path = context().messages().saveFileName(request);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    const Result<void> written =
        RunReportWriter::write(m_lastRun->report, path,
                               processReportFacts(*m_lastRun, m_lastSource));
    if (!written) {
        showFailure(context().messages(),
                    QStringLiteral("The report cannot be saved to %1.")
                        .arg(QDir::toNativeSeparators(path)),
                    written.error());
    }
}

void Atm_FrmStart::openDatabase()
{
    const int language = context().selection.Language;
    FileRequest request;
    request.title = text(language, TxtOpenDatabase, 0);
    request.folder = folder();
    // The open dialog suggests the current database's title as the file name when one is open.
    request.fileName = m_selection.isOpen() ? m_selection.ProcDbTitle : QString();
    request.filter = QStringLiteral("Tavrel AutoTest(*.prs)");
    const QString chosen = context().messages().openFileName(request);
    if (chosen.isEmpty())
        return; // Cancel: nothing changes
    const WaitCursor wait;
    // Prepare_ProcessDb works on the shared selection, which is why the page, buttons and title
    // are shown again afterwards.
    const Result<void> prepared = files().Prepare_ProcessDb(m_selection, chosen);
    if (!prepared) {
        // The database open before stays open, its buttons shown.
        context().messages().message(prepared.error().text, programTitle(),
                                     MsgIcon::Exclamation);
        return;
    }
    showPage();
    refreshButtons();
    showDatabaseName();
}

void Atm_FrmStart::makeDatabase()
{
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    const std::optional<QString> answer =
        messages.inputBox(QStringLiteral("Please input the name data base."),
                          text(language, TxtNewFileTitle, 0));
    // A cancelled box (nullopt) becomes an empty name, so Cancel and a blank or whitespace-only
    // entry get the same message.
    const QString name = answer.value_or(QString());
    if (name.trimmed().isEmpty()) {
        messages.message(text(language, TxtNewFileFailed, 0),
                         text(language, TxtNoNameOrCancel, 0), MsgIcon::Exclamation);
        return;
    }
    // The checks run in order: empty, not a plain file name, already existing. Each stops at its
    // first failure before Create_ProcessDb is tried.
    if (!isPlainFileName(name)) {
        messages.message(plainFileNameError(name), text(language, TxtNameInputError, 0),
                         MsgIcon::Exclamation);
        return;
    }
    // The existence check builds the path by plain concatenation of folder, name and the
    // process-database extension.
    if (QFileInfo::exists(folder() + name + processdb::extension())) {
        messages.message(text(language, TxtNewFileExists, 0),
                         text(language, TxtNewFileInputError, 0), MsgIcon::Exclamation);
        return;
    }
    const Result<void> made = files().Create_ProcessDb(m_selection, name);
    if (!made) {
        tellCreateFailure(made.error());
        return;
    }
    messages.message(text(language, TxtNewFileMade, 0), programTitle(), MsgIcon::None);
    showPage();
    refreshButtons();
    showDatabaseName();
}

void Atm_FrmStart::tellCreateFailure(const Error &why)
{
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    // FileMissing ends in a critical message telling the user to restart; Refused asks for another
    // name; any other error shows the folder it failed in.
    if (why.is(ErrorKind::FileMissing)) {
        messages.message(QStringLiteral("There is no Model data.  \n"
                                        "Please put the Model data, and start up Tavrel again. "),
                         programTitle(), MsgIcon::Critical);
    } else if (why.is(ErrorKind::Refused)) {
        // Whatever kept the file from being made, the technician is asked for another name.
        messages.message(text(language, TxtNameExists, 0), text(language, TxtNameInputError, 0),
                         MsgIcon::Exclamation);
    } else {
        showFailure(messages, QStringLiteral("The database %1 cannot be made.")
                                  .arg(QDir::toNativeSeparators(folder())),
                    why);
    }
}

Atm_FrmStart *Atm_FrmStart::run(AppContext &ctx, RunHook runHook, QWidget *menu)
{
    // The screen is parented to the menu widget and deletes itself when closed, so the returned
    // pointer is valid only until then.
    auto *screen = new Atm_FrmStart(ctx, menu);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setRunHook(std::move(runHook));
    // Exit leads to the main menu: the test menu it came from closes, and shows it.
    connect(screen, &Atm_FrmStart::returnedToMenu, screen, [menu = QPointer<QWidget>(menu)] {
        if (menu)
            menu->close();
    });
    // load() also shows the screen (show()), so the caller gets a visible, non-modal screen.
    screen->load();
    return screen;
}

} // namespace tavrel
