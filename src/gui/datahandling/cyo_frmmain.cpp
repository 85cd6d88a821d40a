/*
 * The data handling screen is a window with a model, system and destination row, up to
 * PageTabs::MaxTabs page grids backed by PageTabs and the page store, a READ/WRITE panel for the
 * camcorder, and hex entry boxes with byte scroll bars. run passes the setting file gate, then
 * creates a self-deleting modal screen, and load fills it and starts a one-shot timer that
 * restores the stored choice. Choosing a destination clears undo, comparison, pages and store,
 * then reads the model's information and tab pages. Every grid edit, READ and file load goes
 * through GridUndo::record. Transfers are bracketed by runHost begin/end and Set_Picture, and
 * m_busy with a one-second timer drops clicks that queued while a command ran.
 */
#include "gui/datahandling/cyo_frmmain.h"

#include "core/app/currentselection.h"
#include "core/app/mdlclass.h"
#include "core/app/messageservice.h"
#include "core/app/screentexts.h"
#include "core/app/texttable.h"
#include "core/context/appcontext.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilestate.h"
#include "core/datahandling/safewritetexts.h"
#include "core/modelcfg/modelcatalog.h"
#include "core/modelcfg/modelsession.h"
#include "core/modelcfg/settingfilegate.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/transfermessage.h"
#include "core/unit/interfaceunit.h"
#include "gui/app/fillfolderlist.h"
#include "gui/app/frmmenu.h"
#include "gui/app/menupictures.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/selectiontexts.h"
#include "gui/app/unitmessages.h"
#include "gui/datahandling/comparedock.h"
#include "gui/datahandling/cyo_frmdload.h"
#include "gui/datahandling/cyo_frmdsave.h"
#include "gui/datahandling/datacompare.h"
#include "gui/datahandling/datascreentexts.h"
#include "gui/datahandling/gridundo.h"
#include "gui/datahandling/pagefilemessages.h"
#include "gui/datahandling/pagegridview.h"
#include "gui/datahandling/screenwrite.h"
#include "gui/datahandling/transferpictures.h"
#include "gui/printing/gridprinting.h"
#include "gui/widgets/hexentrybox.h"
#include "gui/widgets/namedcontrols.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// The highest address of a page and the largest byte value; both scroll bars run 0..255.
constexpr int LastAddress = 255;
/// The model information below the grid, or the comparison's list in its place.
constexpr int InformationHeight = 150;
// The arrow label has this fixed size, and Set_Picture draws the arrow pixmap at the same size.
const QSize arrowSize(64, 32);

/// A vertical scroll bar stepping a byte: 255 at the top, 0 at the bottom, the large step
/// 16. The bar itself runs 0..255 from the top; value() of the byte is 255 minus that.
QScrollBar *makeByteBar(const QString &name, QWidget *parent)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(0, LastAddress);
    bar->setSingleStep(1);
    bar->setPageStep(16);
    // Bar value 255 is the bottom of the bar, which is byte 0.
    bar->setValue(LastAddress);
    bar->setFixedHeight(44);
    return bar;
}

// Example: a bar at value 15, near the top, gives byte 255 - 15 = 240.
int byteOfBar(const QScrollBar *bar)
{
    return LastAddress - bar->value();
}

void setBarByte(QScrollBar *bar, int value)
{
    // Blocking keeps valueChanged quiet, so a bar moved by code does not call addressBarMoved or
    // dataBarMoved. Those would write back into a box or record an undo step.
    const QSignalBlocker quiet(bar);
    bar->setValue(LastAddress - value);
}

/// Puts text into a combo box: the matching item when there is one; an editable box shows
/// the text even when the list does not hold it.
void showInCombo(QComboBox *box, const QString &text)
{
    // MatchFixedString matches the whole text without regard to case. A non-editable box with no
    // match keeps its current item.
    const int index = box->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
}

} // namespace

Cyo_FrmMain::Cyo_FrmMain(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Function, parent), m_ctx(ctx),
      m_store(ctx.pageStore()), m_fileState(ctx.pageFileState()),
      m_selection(ctx.selection, ctx.settings(), ctx.modelRoot()), m_editor(m_store, m_tabs),
      m_transfer(ctx.camcorder(), m_store, m_tabs, runHost())
{
    setObjectName(QStringLiteral("Cyo_FrmMain"));
    setWindowTitle(QStringLiteral("Data Handling"));
    // A window of its own beside the hidden menu, with the usual window buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // GridUndo and the comparison's dock must exist before buildControls, because buildPagePanel
    // lays out and connects m_compareDock. buildMenus must come after it, because it hands the hex
    // boxes built there to m_undo.
    m_undo = new GridUndo(m_store, m_tabs, ctx.selection.Language, this);
    m_compareDock = new CompareDock(ctx.selection.Language, this);
    m_compareDock->hide();
    // DataCompare fills the dock and reads the grids through the same store and tabs as the
    // editor.
    m_compare = new DataCompare(ctx, m_store, m_tabs, runHost(), *m_compareDock, this);
    buildControls();
    // Between pages the grid being filled and the transfer labels are brought up to date.
    runHost().showRunIn(m_progress, m_status, {m_tabPage, m_activity});
    buildMenus();
    connect(m_undo, &GridUndo::applied, this, &Cyo_FrmMain::showUndoneCell);
    connect(m_compare, &DataCompare::cellShown, this, [this] { Show_CellEntry(); });

    // A 1 ms single shot started at the end of load, so startupSelection runs only after the
    // screen is shown and control is back in the event loop.
    m_startupTimer = namedTimer(QStringLiteral("Timer1"), 1, TimerShot::Once, this);
    connect(m_startupTimer, &QTimer::timeout, this, &Cyo_FrmMain::startupSelection);
    // While m_messageFlag is set, showNotSupported stays silent. This timer clears the flag 300 ms
    // after a message, so a chain of calls (such as applySystem's retry) shows the message once.
    m_messageTimer = namedTimer(QStringLiteral("Timer2"), 300, TimerShot::Once, this);
    connect(m_messageTimer, &QTimer::timeout, this, [this] { m_messageFlag = false; });
    // A repeating 1 s timer that clears m_busy. commandEnded starts it; runCommand and
    // compareClicked do nothing while m_busy is set.
    m_busyTimer = namedTimer(QStringLiteral("Timer3"), 1000, TimerShot::Repeating, this);
    connect(m_busyTimer, &QTimer::timeout, this, [this] { m_busy = false; });

    connect(&m_tabs, &PageTabs::tabsChanged, this, &Cyo_FrmMain::tabsChanged);
    connect(&m_tabs, &PageTabs::currentTabChanged, this, &Cyo_FrmMain::currentTabChanged);
    // Called once by hand so the tab bar matches the current page count before PageTabs first
    // signals a change.
    tabsChanged();
}

Cyo_FrmMain::~Cyo_FrmMain() = default;

void Cyo_FrmMain::run(AppContext &ctx, QWidget *menu)
{
    // When the gate refuses, no screen is made: the refusal is shown and the menu comes back.
    if (const Result<void> gate = passSettingFileGate(ctx.selection, ctx.modelSession); !gate) {
        const SettingFileRefusal refusal = SettingFileRefusal::of(gate.error());
        ctx.messages().message(refusal.text, refusal.title, refusal.icon);
        if (menu)
            menu->show();
        return;
    }
    // The screen has no parent and deletes itself when closed; nothing else owns it.
    auto *screen = new Cyo_FrmMain(ctx);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowModality(Qt::ApplicationModal);
    // The QPointer makes the handler do nothing if the menu has been deleted meanwhile. A FrmMenu
    // gets its texts set again before it is shown.
    connect(screen, &Cyo_FrmMain::returnedToMenu, screen, [menu = QPointer<QWidget>(menu)] {
        if (!menu)
            return;
        if (auto *mainMenu = qobject_cast<FrmMenu *>(menu.data()))
            mainMenu->SetMenuTexts();
        menu->show();
    });
    // load ends by showing the screen, whether or not the unit opened.
    screen->load();
}

QString Cyo_FrmMain::notSupportedText()
{
    return QStringLiteral("This Model is Not Supported, or does not Exist.");
}

QString Cyo_FrmMain::leaveQuestion()
{
    return QStringLiteral("All Unsaved Data will be Lost. Do you want to continue?");
}

// ---- Building ----

void Cyo_FrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    m_fileMenu = bar->addMenu(QStringLiteral("File"));
    m_fileMenu->setObjectName(QStringLiteral("MnuFile"));
    m_loadAction = m_fileMenu->addAction(QStringLiteral("Load Cam Data from File"));
    m_loadAction->setObjectName(QStringLiteral("MnuAllPage"));
    m_saveAction = m_fileMenu->addAction(QStringLiteral("Save Cam Data to File"));
    m_saveAction->setObjectName(QStringLiteral("MnuSave"));
    QAction *compare = m_fileMenu->addAction(
        text(m_ctx.selection.Language, SafeWriteTexts, TxtCompareItem));
    compare->setObjectName(QStringLiteral("MnuCompare"));
    connect(compare, &QAction::triggered, this, &Cyo_FrmMain::compareClicked);
    m_fileMenu->addSeparator();
    m_endAction = m_fileMenu->addAction(QStringLiteral("To Menu"));
    m_endAction->setObjectName(QStringLiteral("MnuEnd"));
    // The menu entries call the same slots as the Load and Save buttons.
    connect(m_loadAction, &QAction::triggered, this, &Cyo_FrmMain::loadClicked);
    connect(m_saveAction, &QAction::triggered, this, &Cyo_FrmMain::saveClicked);
    connect(m_endAction, &QAction::triggered, this, &Cyo_FrmMain::leaveToMenu);

    // Undo and redo of bytes entered, Restore, Load and READ.
    QMenu *edit = bar->addMenu(text(m_ctx.selection.Language, SafeWriteTexts, TxtEditMenu));
    edit->setObjectName(QStringLiteral("MnuEdit"));
    edit->addAction(m_undo->undoAction());
    edit->addAction(m_undo->redoAction());
    // These boxes are created in buildEntryPanel, which is why buildMenus runs after
    // buildControls.
    for (HexEntryBox *box : {m_page, m_address, m_data})
        m_undo->passShortcutsOf(box);

    QMenu *print = bar->addMenu(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("mnuP"));
    // The destination is read through the lambda at print time, so it follows later changes of the
    // destination box.
    m_printing = new GridPrinting(
        m_ctx, m_tabs, [this] { return m_destination->currentText(); }, this);
    m_printing->fillMenu(print);

    // The grid view and help menus are kept hidden and off; their captions are still set.
    QMenu *view = bar->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("MnuView"));
    view->addAction(QStringLiteral(" On"))->setObjectName(QStringLiteral("MnuFlexViewOn"));
    view->addAction(QStringLiteral(" Off"))->setObjectName(QStringLiteral("MnuFlexViewOff"));
    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    help->addAction(QStringLiteral("Version information"))
        ->setObjectName(QStringLiteral("MnuVer"));
    for (QMenu *hidden : {view, help}) {
        hidden->menuAction()->setVisible(false);
        hidden->menuAction()->setEnabled(false);
    }
}

void Cyo_FrmMain::buildControls()
{
    auto *central = new QWidget(this);
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(buildTransferPanel());
    right->addWidget(buildEntryPanel());
    right->addStretch(1);

    m_load = namedButton(QStringLiteral("CmdLoad"), QStringLiteral("Load Data From File"),
                        central);
    m_save = namedButton(QStringLiteral("CmdSave"), QStringLiteral("Save Data to File"), central);
    // The exit button is made by the shared screen helper; only its icon is set here.
    m_exit = makeToMenuButton(central);
    m_exit->setIcon(MenuPictures::toMenu());
    for (QPushButton *b : {m_load, m_save, m_exit}) {
        b->setMinimumHeight(28);
        right->addWidget(b);
    }
    connect(m_load, &QPushButton::clicked, this, &Cyo_FrmMain::loadClicked);
    connect(m_save, &QPushButton::clicked, this, &Cyo_FrmMain::saveClicked);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(12);
    middle->addWidget(buildPagePanel(), 1);
    middle->addLayout(right);

    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addWidget(buildSelectionRow());
    layout->addLayout(middle, 1);
    auto *screenLayout = new QVBoxLayout(this);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->addWidget(central);
}

QWidget *Cyo_FrmMain::buildSelectionRow()
{
    auto *row = new QWidget(this);
    m_modelLabel = namedLabel(QStringLiteral("LblModel"), QStringLiteral("Model"), row);
    m_systemLabel = namedLabel(QStringLiteral("LblSystem"), QStringLiteral("NTSC/PAL"), row);
    m_destinationLabel =
        namedLabel(QStringLiteral("LblDestination"), QStringLiteral("Destination"), row);

    // Editable with NoInsert: typed or stored text is shown but never added to the list.
    // showInCombo relies on this to show a stored model that the catalog no longer lists.
    m_model = new QComboBox(row);
    m_model->setObjectName(QStringLiteral("CmbModelName"));
    m_model->setEditable(true);
    m_model->setInsertPolicy(QComboBox::NoInsert);
    m_model->setMinimumWidth(180);
    m_system = new QComboBox(row);
    m_system->setObjectName(QStringLiteral("CmbTypeMoth"));
    m_system->setMinimumWidth(90);
    m_destination = new QComboBox(row);
    m_destination->setObjectName(QStringLiteral("CmbTypeName"));
    m_destination->setEditable(true);
    m_destination->setInsertPolicy(QComboBox::NoInsert);
    m_destination->setMinimumWidth(120);
    m_modelLabel->setBuddy(m_model);
    m_systemLabel->setBuddy(m_system);
    m_destinationLabel->setBuddy(m_destination);

    // These fire for user picks and for code changes alike. The fills elsewhere block them with
    // QSignalBlocker, and modelChosen also returns while m_loading is set.
    connect(m_model, &QComboBox::currentIndexChanged, this, [this] { modelChosen(); });
    connect(m_system, &QComboBox::currentIndexChanged, this, [this] { systemChosen(); });
    connect(m_destination, &QComboBox::currentIndexChanged, this,
            [this] { destinationChosen(); });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_modelLabel);
    layout->addWidget(m_model);
    layout->addSpacing(16);
    layout->addWidget(m_systemLabel);
    layout->addWidget(m_system);
    layout->addSpacing(16);
    layout->addWidget(m_destinationLabel);
    layout->addWidget(m_destination);
    layout->addStretch();
    return row;
}

QWidget *Cyo_FrmMain::buildPagePanel()
{
    auto *panel = new QWidget(this);
    m_tabPage = new QTabWidget(panel);
    m_tabPage->setObjectName(QStringLiteral("TabPage"));
    m_tabPage->setUsesScrollButtons(true);
    m_tabPage->tabBar()->setExpanding(false);
    // Sixteen page tabs have to fit above a grid: narrow tabs instead of scrolling ones.
    m_tabPage->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 3px 5px; min-width: 24px; }"));
    // Every possible tab gets its page widget and grid up front. tabsChanged later hides, disables
    // and blanks those at or beyond TabCount.
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabPage_%1").arg(t));
        auto *grid = new PageGridView(m_tabs.grid(t), page);
        grid->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(t));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(6, 6, 6, 6);
        pageLayout->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
        m_grids[std::size_t(t)] = grid;
        // The placeholder caption is the tab number in upper-case hex, e.g. t = 10 gives "Pg:A".
        // tabsChanged replaces it with the page's own caption.
        m_tabPage->addTab(page, QStringLiteral("Pg:%1").arg(t, 0, 16).toUpper());
        // A click also moves focus into the data box; a cell reached with the keys only updates
        // the entry boxes.
        connect(grid, &PageGridView::cellClicked, this, [this] { gridClicked(); });
        connect(grid, &PageGridView::currentCellMoved, this, [this] { Show_CellEntry(); });
    }
    // The widget's tab change goes to PageTabs through tabClicked. PageTabs reports back through
    // currentTabChanged, which sets the widget's index under a signal blocker, so the round trip
    // ends.
    connect(m_tabPage, &QTabWidget::currentChanged, this, &Cyo_FrmMain::tabClicked);

    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(16);
    // The status label and the progress bar stay hidden except during a transfer or a file load or
    // save.
    m_status = namedLabel(QStringLiteral("LblStatas"), QString(), panel);
    m_status->setMinimumWidth(140);

    // The status line keeps its place while idle, so nothing moves when a transfer starts.
    auto *statusLine = new QWidget(panel);
    statusLine->setFixedHeight(22);
    auto *statusRow = new QHBoxLayout(statusLine);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(m_status);
    statusRow->addWidget(m_progress, 1);

    m_info = new QTextBrowser(panel);
    m_info->setObjectName(QStringLiteral("RichTextBox1"));
    m_noInfo = namedLabel(QStringLiteral("Text1"), QStringLiteral("No Infomation"), panel);
    m_noInfo->setFrameShape(QFrame::StyledPanel);
    m_noInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_noInfo->setAutoFillBackground(true);
    // The comparison's list takes the information's place: the screen keeps its size and
    // fits a 1024 x 768 display with it.
    for (QWidget *w : {static_cast<QWidget *>(m_info), static_cast<QWidget *>(m_noInfo),
                       static_cast<QWidget *>(m_compareDock)})
        w->setFixedHeight(InformationHeight);
    // The dock signals before it shows or hides. Its list hides the information text and hiding
    // the list brings the text back, unless the "No Infomation" label is the one shown, which
    // happens before startupSelection. In that case the information stays hidden.
    connect(m_compareDock, &CompareDock::shownChanging, this, [this](bool listed) {
        if (!m_noInfo->isVisible())
            m_info->setVisible(!listed);
    });

    // When tabsChanged hides the tab widget for a model without pages, its space is kept, so the
    // panel below does not move up.
    QSizePolicy keepPlace = m_tabPage->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_tabPage->setSizePolicy(keepPlace);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabPage);
    layout->addWidget(statusLine);
    layout->addWidget(m_info);
    layout->addWidget(m_noInfo);
    layout->addWidget(m_compareDock);
    layout->addStretch(1);
    return panel;
}

QWidget *Cyo_FrmMain::buildTransferPanel()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("FrameTransfer"));

    auto *computer = new QLabel(box);
    computer->setObjectName(QStringLiteral("PictureCP"));
    computer->setPixmap(TransferPictures::computer(QSize(64, 52)));
    computer->setAlignment(Qt::AlignCenter);
    auto *camcorder = new QLabel(box);
    camcorder->setObjectName(QStringLiteral("PictureVideo"));
    camcorder->setPixmap(MenuPictures::camcorder(QSize(78, 52)));
    camcorder->setAlignment(Qt::AlignCenter);
    // The arrow label stays empty until Set_Picture draws a read or write arrow.
    m_arrow = new QLabel(box);
    m_arrow->setObjectName(QStringLiteral("PictureArrow"));
    m_arrow->setFixedSize(arrowSize);
    m_arrow->setAlignment(Qt::AlignCenter);
    auto *cp = namedLabel(QStringLiteral("L_CP"), QStringLiteral("Computer"), box);
    auto *video = namedLabel(QStringLiteral("L_Video"), QStringLiteral("CamCorder"), box);
    for (QLabel *l : {cp, video})
        l->setAlignment(Qt::AlignCenter);

    // The order of the items set in load matters: scope() maps index 1 to one page, index 2 to one
    // byte, and anything else to all pages.
    m_scope = new QComboBox(box);
    m_scope->setObjectName(QStringLiteral("Combo1"));
    m_read = namedButton(QStringLiteral("B_Read"), QStringLiteral("READ"), box);
    m_write = namedButton(QStringLiteral("B_Write"), QStringLiteral("WRITE"), box);
    for (QPushButton *b : {m_read, m_write}) {
        b->setMinimumHeight(30);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    // During a transfer this shows m_activityText ("Reading", "Writing", "Saving"), in a font 85%
    // of the default size.
    m_activity = namedLabel(QStringLiteral("Label3"), QString(), box);
    m_activity->setAlignment(Qt::AlignCenter);
    QFont small = m_activity->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_activity->setFont(small);
    connect(m_read, &QPushButton::clicked, this, &Cyo_FrmMain::readClicked);
    connect(m_write, &QPushButton::clicked, this, &Cyo_FrmMain::writeClicked);

    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->addWidget(computer, 0, 0);
    grid->addWidget(m_arrow, 0, 1, Qt::AlignCenter);
    grid->addWidget(camcorder, 0, 2);
    grid->addWidget(cp, 1, 0);
    grid->addWidget(m_activity, 1, 1);
    grid->addWidget(video, 1, 2);
    grid->addWidget(m_scope, 2, 0, 1, 3);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_read);
    commands->addWidget(m_write);
    grid->addLayout(commands, 3, 0, 1, 3);
    return box;
}

QWidget *Cyo_FrmMain::buildEntryPanel()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("FrameEntry"));
    auto *pageLabel = namedLabel(QStringLiteral("L_Page"), QStringLiteral("Page"), box);
    auto *addressLabel = namedLabel(QStringLiteral("L_Add"), QStringLiteral("Address"), box);
    auto *dataLabel = namedLabel(QStringLiteral("L_Data"), QStringLiteral("Data"), box);

    m_page = new HexEntryBox(2, box);
    m_page->setObjectName(QStringLiteral("T_Page"));
    // The page box cannot be typed in; it follows the current tab through Show_CellEntry.
    m_page->setReadOnly(true);
    m_address = new HexEntryBox(2, box);
    m_address->setObjectName(QStringLiteral("T_Add"));
    m_data = new HexEntryBox(2, box);
    m_data->setObjectName(QStringLiteral("T_Data"));
    QFont entryFont = m_data->font();
    entryFont.setFamily(QStringLiteral("monospace"));
    entryFont.setStyleHint(QFont::TypeWriter);
    entryFont.setPointSizeF(entryFont.pointSizeF() * 1.3);
    for (HexEntryBox *e : {m_page, m_address, m_data}) {
        e->setFont(entryFont);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(52);
    }
    m_addressBar = makeByteBar(QStringLiteral("S_Add"), box);
    m_dataBar = makeByteBar(QStringLiteral("S_Data"), box);
    m_restore = namedButton(QStringLiteral("B_Comeback"), QStringLiteral("Restore"), box);

    connect(m_page, &QLineEdit::returnPressed, this, &Cyo_FrmMain::pageReturn);
    // textEdited fires only on user typing, not on setText. This is why addressBarMoved calls
    // addressEdited itself.
    connect(m_address, &QLineEdit::textEdited, this, &Cyo_FrmMain::addressEdited);
    connect(m_address, &QLineEdit::returnPressed, this, &Cyo_FrmMain::addressReturn);
    connect(m_addressBar, &QScrollBar::valueChanged, this, &Cyo_FrmMain::addressBarMoved);
    // Arrow clicks and page steps move focus to the address box; dragging the slider does not.
    connect(m_addressBar, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            m_address->setFocus();
    });
    connect(m_data, &QLineEdit::textEdited, this, &Cyo_FrmMain::dataEdited);
    connect(m_data, &QLineEdit::returnPressed, this, &Cyo_FrmMain::dataReturn);
    connect(m_dataBar, &QScrollBar::valueChanged, this, &Cyo_FrmMain::dataBarMoved);
    connect(m_dataBar, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            m_data->setFocus();
    });
    connect(m_restore, &QPushButton::clicked, this, &Cyo_FrmMain::restoreClicked);

    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(4);
    grid->addWidget(pageLabel, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(addressLabel, 0, 2, 1, 2, Qt::AlignCenter);
    grid->addWidget(dataLabel, 0, 4, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_page, 1, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_address, 1, 2);
    grid->addWidget(m_addressBar, 1, 3);
    grid->addWidget(m_data, 1, 4);
    grid->addWidget(m_dataBar, 1, 5);
    grid->addWidget(m_restore, 2, 0, 1, 6);
    return box;
}

void Cyo_FrmMain::setScreenTexts()
{
    const int language = m_ctx.selection.Language;
    applyTexts(SetDataScreenTexts(language));
    // Only languages 1 and 2 get these three labels from the text tables. Other languages keep
    // what applyTexts and the construction gave them.
    if (language == 1 || language == 2) {
        m_modelLabel->setText(text(language, DataScreenTexts, TxtModel));
        m_systemLabel->setText(text(language, SelectionTexts, TxtSystem));
        m_destinationLabel->setText(text(language, SelectionTexts, TxtDestination));
    }
}

// ---- Load ----

void Cyo_FrmMain::load()
{
    CurrentSelection &sel = m_ctx.selection;
    m_info->hide();
    // m_loading makes modelChosen return while the model list is filled. It is cleared before the
    // startup timer fires.
    m_loading = true;
    m_messageFlag = false;
    m_busy = false;

    // Pages, store and file state go back to empty before the setting file sets the tab pages of
    // the current model.
    Reset_PageScreen(m_tabs, m_store, m_fileState);
    readSettingFile();
    m_page->setText(m_tabs.Get_TabPage());
    m_address->setText(QStringLiteral("00"));

    m_scope->clear();
    m_scope->addItems({QStringLiteral("All Pages"), text(sel.Language, DataScreenTexts, TxtOnePage),
                       text(sel.Language, DataScreenTexts, TxtOneByte)});
    m_scope->setCurrentIndex(0);

    m_progress->hide();
    m_status->hide();
    // Cell (1, 1) is selected before the texts and pictures are set, so the first Show_CellEntry
    // has a cell to show.
    m_tabs.Select_Cell(1, 1);
    setScreenTexts();
    // Mode 0 enables RESTORE, READ and WRITE, clears the arrow and hides the transfer display.
    Set_Picture(0);

    // When the unit does not open, the screen shows with no models listed and no startup timer.
    // The lists stay empty and "No Infomation" stays in place.
    if (openUnit() < 0) {
        m_loading = false;
        show();
        return;
    }

    {
        const QSignalBlocker quiet(m_model);
        FillNameList(m_model, m_selection.catalog().models());
        // Index -1 leaves no model chosen, so the editable box shows empty text until
        // startupSelection.
        m_model->setCurrentIndex(-1);
    }
    show();
    m_scope->setFocus();
    m_startupTimer->start();
    m_loading = false;
}

void Cyo_FrmMain::startupSelection()
{
    // The model is shown without modelChosen firing. fillSystems prefers the stored system, and
    // applySystem prefers the stored destination and ends in destinationChosen.
    const DataSelection::Choice stored = m_selection.stored();
    {
        const QSignalBlocker quiet(m_model);
        showInCombo(m_model, stored.model);
    }
    fillSystems(stored.system);
    applySystem(false, stored.destination);
    m_noInfo->hide();
    m_info->show();
}

// ---- Model, system and destination ----

void Cyo_FrmMain::fillSystems(const QString &preferred)
{
    // Blocked so systemChosen does not fire during the fill; the caller applies the system
    // afterwards.
    const QSignalBlocker quiet(m_system);
    FillNameList(m_system, m_selection.catalog().systems(m_model->currentText()));
    showInCombo(m_system, preferred);
}

void Cyo_FrmMain::fillDestinations(const QString &preferred)
{
    const QSignalBlocker quiet(m_destination);
    FillNameList(m_destination, m_selection.catalog().destinations(m_model->currentText(),
                                                                  m_system->currentText()));
    // With no destinations the preferred one is not shown. applySystem treats a count of 0 as an
    // unsupported system.
    if (m_destination->count() > 0)
        showInCombo(m_destination, preferred);
}

void Cyo_FrmMain::modelChosen()
{
    if (m_loading)
        return;
    // The system shown before is kept when the new model lists it; otherwise showInCombo leaves
    // whatever the fill selected.
    fillSystems(m_system->currentText());
    applySystem(false, m_destination->currentText());
}

void Cyo_FrmMain::systemChosen()
{
    // Returns while applySystem is filling the destinations.
    if (m_systemGuard)
        return;
    applySystem(false, m_destination->currentText());
}

void Cyo_FrmMain::applySystem(bool retry, const QString &preferredDestination)
{
    m_systemGuard = true;
    // The selection takes the system name before the destinations are filled from it.
    m_ctx.selection.SystemName = m_system->currentText();
    fillDestinations(preferredDestination);
    m_systemGuard = false;
    // A system with no destinations triggers one retry with the other system from ModelCatalog.
    // retry = true stops a second recursion, so if that system has none either, destinationChosen
    // runs with an empty destination.
    if (m_destination->count() == 0 && !retry) {
        showNotSupported();
        {
            const QSignalBlocker quiet(m_system);
            showInCombo(m_system, ModelCatalog::otherSystem(m_system->currentText()));
        }
        applySystem(true, preferredDestination);
        return;
    }
    destinationChosen();
}

DataSelection::Choice Cyo_FrmMain::shownChoice() const
{
    return {m_model->currentText(), m_system->currentText(), m_destination->currentText()};
}

void Cyo_FrmMain::destinationChosen()
{
    // Undo and the comparison are cleared first: their steps and differences refer to the bytes of
    // the choice shown before.
    m_selection.take(shownChoice());
    m_undo->clear();
    m_compare->clear();
    m_tabs.Clear_AllPages(m_store);
    // Sub pages too: bytes of the camcorder shown before must never be saved into another
    // model's file.
    m_store.clear();
    // The information text, then the setting file that gives the new model's tab pages, then the
    // entry boxes for the current cell.
    loadModelInformation();
    readSettingFile();
    Show_CellEntry();
}

void Cyo_FrmMain::loadModelInformation()
{
    m_info->setPlainText(m_selection.informationText());
}

void Cyo_FrmMain::readSettingFile()
{
    CurrentSelection &sel = m_ctx.selection;
    // The transfers take the sub page switch from the same session: a model without a sub
    // page line switches with all values 0, not with the switch of the model shown before.
    const ModelSession &model = currentModel(m_ctx);
    // Only an Ok session sets tab pages from the model, and it replaces ModelName only when the
    // session has a non-empty one. Every other state falls through to zero tab pages.
    switch (model.state()) {
    case ModelSession::State::Ok:
        if (!model.modelName().isEmpty())
            sel.ModelName = model.modelName();
        m_tabs.setTabPages(model.tabPageTexts());
        return;
    case ModelSession::State::Unusable:
        // An unusable setting file shows the session's own error; a missing, unreadable or
        // unloaded one shows the not-supported message.
        m_ctx.messages().message(model.error(), programTitle(), MsgIcon::Exclamation);
        break;
    case ModelSession::State::NotLoaded:
    case ModelSession::State::Missing:
    case ModelSession::State::Unreadable:
        showNotSupported();
        break;
    }
    m_tabs.setTabPages({});
}

void Cyo_FrmMain::showNotSupported()
{
    // A second call while the 300 ms message timer is still pending shows nothing.
    if (m_messageFlag)
        return;
    m_messageFlag = true;
    m_ctx.messages().message(notSupportedText(), programTitle(), MsgIcon::Exclamation);
    m_messageTimer->start();
}

// ---- Tabs and the current cell ----

void Cyo_FrmMain::tabsChanged()
{
    const int count = m_tabs.TabCount();
    QTabBar *bar = m_tabPage->tabBar();
    // All MaxTabs tabs are visited. Those at or beyond the count lose their caption, become hidden
    // and disabled, and their grids are disabled.
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        const bool shown = t < count;
        m_tabPage->setTabText(t, shown ? m_tabs.caption(t) : QString());
        m_tabPage->setTabVisible(t, shown);
        m_tabPage->setTabEnabled(t, shown);
        m_grids[std::size_t(t)]->setEnabled(shown);
    }
    // With no pages the whole tab widget is hidden; its size policy keeps its place.
    bar->setVisible(count > 0);
    m_tabPage->setVisible(count > 0);
}

void Cyo_FrmMain::tabClicked(int tab)
{
    // QTabWidget reports -1 when no tab is current, which is ignored, as is the tab PageTabs
    // already has.
    if (tab >= 0 && tab != m_tabs.CurrentTab())
        m_tabs.setCurrentTab(tab);
}

void Cyo_FrmMain::currentTabChanged(int tab)
{
    // Blocking stops tabClicked from sending the same tab back to PageTabs.
    if (m_tabPage->currentIndex() != tab) {
        const QSignalBlocker quiet(m_tabPage);
        m_tabPage->setCurrentIndex(tab);
    }
    Show_CellEntry();
}

void Cyo_FrmMain::Show_CellEntry()
{
    // m_showingEntry makes addressEdited, addressBarMoved, dataEdited and dataBarMoved return
    // while the boxes and bars are filled from the grid.
    m_showingEntry = true;
    const int address = m_tabs.currentGrid().currentAddress();
    m_page->setText(m_tabs.Get_TabPage());
    m_address->setText(m_tabs.Get_CellAddress());
    setBarByte(m_addressBar, address);
    setDataBox(m_tabs.currentGrid().cellText(address));
    m_showingEntry = false;
}

void Cyo_FrmMain::setDataBox(const QString &text)
{
    // The flag is restored rather than cleared, so a call from inside Show_CellEntry does not end
    // its guard early.
    const bool wasShowing = m_showingEntry;
    m_showingEntry = true;
    m_data->setText(text);
    // The data bar moves only when the cell text is a full byte; other text leaves the bar where
    // it was.
    if (const auto cell = StoreCell::fromText(text); cell && cell->isByte())
        setBarByte(m_dataBar, cell->value());
    m_showingEntry = wasShowing;
}

void Cyo_FrmMain::focusDataBox()
{
    m_data->setFocus();
    // No selection and the cursor at the end, so typing goes after what the box holds.
    m_data->deselect();
    m_data->end(false);
}

void Cyo_FrmMain::gridClicked()
{
    Show_CellEntry();
    focusDataBox();
}

void Cyo_FrmMain::pageReturn()
{
    // The tab is found from the page box's text, and the cell goes back to (1, 1).
    m_tabs.Select_PageTab(m_page->text());
    m_tabs.Select_Cell(1, 1);
    Show_CellEntry();
}

void Cyo_FrmMain::addressEdited(const QString &text)
{
    if (m_showingEntry)
        return;
    // Only two characters move the address. Example: typing "3" changes nothing, then "3C" moves
    // the bar and the grid to 60. An emptied box puts the bar at 0 but keeps the grid's address.
    if (text.size() == 2) {
        if (const auto address = HexText::parse(text, 2)) {
            setBarByte(m_addressBar, *address);
            m_tabs.currentGrid().setCurrentAddress(*address);
        }
    } else if (text.isEmpty()) {
        setBarByte(m_addressBar, 0);
    }
    // The data box always shows the cell at the grid's current address, which is the previous one
    // when the typed text did not move it.
    setDataBox(m_tabs.currentGrid().cellText(m_tabs.currentGrid().currentAddress()));
}

void Cyo_FrmMain::addressReturn()
{
    // Only the low byte is kept, e.g. 0x1FF becomes address 0xFF, so the address is always 0..255.
    const int address = HexToLong(m_address->text()) & 0xFF;
    m_tabs.currentGrid().setCurrentAddress(address);
    Show_CellEntry();
}

void Cyo_FrmMain::addressBarMoved(int)
{
    if (m_showingEntry)
        return;
    // Bar to text to address: setText does not emit textEdited, so addressEdited is called
    // directly.
    const QString text = HexText::byte(byteOfBar(m_addressBar));
    m_address->setText(text);
    addressEdited(text);
}

void Cyo_FrmMain::dataEdited(const QString &text)
{
    if (m_showingEntry)
        return;
    std::optional<StoreCell> cell;
    // An emptied box or one digit is on the way to a new byte: one step with it.
    m_undo->record(text, [&] { cell = m_editor.enterData(text); }, text.size() < 2);
    // The bar follows only when the editor returns a cell for the entered text.
    if (cell)
        setBarByte(m_dataBar, cell->value());
}

void Cyo_FrmMain::dataReturn()
{
    QString completed;
    // completeData's result replaces the box text, so the box shows what the grid now holds.
    m_undo->record(m_data->text(), [&] { completed = m_editor.completeData(m_data->text()); });
    setDataBox(completed);
}

void Cyo_FrmMain::dataBarMoved(int)
{
    if (m_showingEntry)
        return;
    // The box is filled first; setDataBox sets m_showingEntry, so nothing loops back. The bar's
    // byte is then entered as one undo step.
    const QString text = HexText::byte(byteOfBar(m_dataBar));
    setDataBox(text);
    m_undo->record(text, [&] { m_editor.enterData(text); });
}

void Cyo_FrmMain::restoreClicked()
{
    QString restored;
    // The step is named by the Restore button's text, and the box shows the byte that was
    // restored.
    m_undo->record(m_restore->text(), [&] { restored = m_editor.restore(); });
    setDataBox(restored);
}

void Cyo_FrmMain::compareClicked()
{
    // The same busy check as runCommand. DataCompare is handed a function that runs its camcorder
    // read inside the transfer display and returns the outcome.
    if (m_busy || running())
        return;
    m_compare->compare([this](const std::function<CommandOutcome()> &read) {
        m_activityText = QStringLiteral("Reading");
        runHost().begin();
        Set_Picture(1);
        const CommandOutcome outcome = read();
        Set_Picture(0);
        runHost().end();
        // The unit is held after any outcome but a link failure, as in runCommand.
        if (outcome != CommandOutcome::LinkFailed)
            holdUnit();
        commandEnded(outcome);
        return outcome;
    });
}

void Cyo_FrmMain::showUndoneCell(int tab, int address)
{
    // A tab beyond the current page count is not selected; the address is still set in the grid
    // that is current.
    if (tab < m_tabs.TabCount())
        m_tabs.setCurrentTab(tab);
    m_tabs.currentGrid().setCurrentAddress(address);
    Show_CellEntry();
}

// ---- READ, WRITE and the transfer display ----

TransferScope Cyo_FrmMain::scope() const
{
    // Index -1 (an empty box) also gives all pages.
    switch (m_scope->currentIndex()) {
    case 1:
        return TransferScope::OnePage;
    case 2:
        return TransferScope::OneData;
    default:
        return TransferScope::AllPages;
    }
}

CellEntry Cyo_FrmMain::cellEntry() const
{
    return CellEntry{m_page->text(), m_address->text(), m_data->text()};
}

void Cyo_FrmMain::readClicked()
{
    runCommand(false);
}

void Cyo_FrmMain::writeClicked()
{
    runCommand(true);
}

void Cyo_FrmMain::runCommand(bool writing)
{
    // A click that waited while the last command ran is no new command.
    if (m_busy || running())
        return;
    // Set by Set_Picture into the activity label, so it must be set before Set_Picture.
    m_activityText = writing ? QStringLiteral("Writing") : QStringLiteral("Reading");
    runHost().begin();
    Set_Picture(writing ? 2 : 1);
    ScreenWriteResult written;
    // Only WRITE goes through screenWrite; a read leaves written at its default, so backupPath
    // stays whatever ScreenWriteResult starts with.
    if (writing)
        written = screenWrite(m_ctx, m_transfer, runHost(), scope(), cellEntry());
    const CommandOutcome outcome = writing ? written.outcome : readStep();
    // A WRITE's link failure was told by screenWrite, with its backup's.
    if (!writing && outcome == CommandOutcome::LinkFailed)
        showLinkFailure(m_ctx.messages(), m_transfer.linkFailure());
    // A comparison is out of date; the camcorder written cannot be undone.
    if (outcome != CommandOutcome::LinkFailed) {
        if (writing)
            m_undo->clear();
        m_compare->clear();
    }
    Set_Picture(0);
    runHost().end();
    if (outcome != CommandOutcome::LinkFailed) {
        // m_busy stays set until the busy timer that commandEnded starts next fires, at most a
        // second later.
        m_busy = true;
        holdUnit(); // the link check opened it, also when it did not open at load
    }
    // The message is built from the transfer's last report and the unit, and shown only when
    // transferMessage says so.
    const TransferMessage m =
        transferMessage(writing, outcome, m_transfer.lastReport(), m_ctx.unit());
    if (m.show)
        m_ctx.messages().message(m.text, m.title, m.icon);
    tellBackup(m_ctx, written.backupPath);
    commandEnded(outcome);
}

CommandOutcome Cyo_FrmMain::readStep()
{
    // A READ replaces what the grids held, edits too: one step that Ctrl+Z takes back. A
    // byte half typed before it is a step of its own.
    m_undo->closeOpenStep();
    // LinkFailed is what readStep returns if the recorded action does not set the outcome.
    CommandOutcome outcome = CommandOutcome::LinkFailed;
    m_undo->record(m_read->text(),
                   [&] { outcome = m_transfer.readCommand(scope(), cellEntry()); });
    return outcome;
}

void Cyo_FrmMain::commandEnded(CommandOutcome outcome)
{
    // The display is cleared for every outcome; a link failure skips the busy timer, the entry
    // refresh and the focus.
    endTransferDisplay();
    m_activityText.clear();
    if (outcome == CommandOutcome::LinkFailed)
        return;
    // A running repeating timer is not restarted, so m_busy is cleared on the existing one-second
    // beat.
    if (!m_busyTimer->isActive())
        m_busyTimer->start();
    Show_CellEntry();
    focusDataBox();
}

void Cyo_FrmMain::Set_Command1(int mode)
{
    // Mode 0 enables RESTORE, READ and WRITE, mode 1 disables them, and any other mode changes
    // nothing.
    if (mode != 0 && mode != 1)
        return;
    for (QPushButton *b : {m_restore, m_read, m_write})
        b->setEnabled(mode == 0);
}

void Cyo_FrmMain::Set_Picture(int mode)
{
    switch (mode) {
    case 0:
        Set_Command1(0);
        m_arrow->clear();
        m_arrowMode = 0;
        endTransferDisplay();
        break;
    case 1:
    case 2:
        Set_Command1(1);
        // Mode 1 draws the read arrow and mode 2 the write arrow, at the fixed arrow size.
        m_arrow->setPixmap(TransferPictures::transferArrow(m_ctx.home(), mode == 1, arrowSize));
        m_arrowMode = mode;
        m_activity->setText(m_activityText);
        m_progress->show();
        m_status->show();
        setWaitCursor(true);
        // repaint paints the arrow at once rather than on the next pass of the event loop.
        m_arrow->repaint();
        break;
    default:
        break;
    }
}

void Cyo_FrmMain::endTransferDisplay()
{
    m_status->clear();
    m_status->hide();
    m_progress->hide();
    m_activity->clear();
    setWaitCursor(false);
}

// ---- Files ----

void Cyo_FrmMain::loadClicked()
{
    m_progress->setValue(0);
    m_progress->show();
    {
        // The dialog is scoped so it is closed and destroyed before the load starts. The outcome
        // is read only from the file state it filled.
        Cyo_FrmDload dialog(m_ctx, m_fileState, this);
        dialog.exec();
    }
    m_status->setText(QStringLiteral("Loading Data ..."));
    m_status->show();
    m_status->repaint();
    // A load runs only when both title and path are set. It clears the comparison and becomes one
    // undo step named by the Load button.
    if (!m_fileState.DataFileTitle.isEmpty() && !m_fileState.DataFilePath.isEmpty()) {
        setWaitCursor(true);
        m_compare->clear();
        Result<void> loaded;
        m_undo->record(m_load->text(),
                       [&] { loaded = Load_PageFile(m_store, m_tabs, m_fileState, runHost()); });
        if (!loaded)
            showPageFileProblem(m_ctx.messages(), m_ctx.selection.Language, loaded.error());
        // After a load, successful or not, the first tab is current and the transfer buttons are
        // enabled.
        m_tabs.setCurrentTab(0);
        Set_Command1(0);
    }
    endTransferDisplay();
    Show_CellEntry();
}

void Cyo_FrmMain::saveClicked()
{
    m_progress->setValue(0);
    m_progress->show();
    {
        // As with load, the dialog is gone before writing. A save changes no grid, so it records
        // no undo step and leaves the comparison alone.
        Cyo_FrmDsave dialog(m_ctx, m_fileState, this);
        dialog.exec();
    }
    m_status->setText(QStringLiteral("Saving Now"));
    m_status->show();
    m_activity->setText(QStringLiteral("Saving"));
    m_status->repaint();
    m_activity->repaint();
    if (!m_fileState.DataFileTitle.isEmpty() && !m_fileState.DataFilePath.isEmpty()) {
        setWaitCursor(true);
        if (const Result<void> saved = Save_PageFile(m_store, m_fileState, runHost()); !saved)
            showPageFileNotSaved(m_ctx.messages(), m_ctx.selection.Language, saved.error());
    }
    endTransferDisplay();
}

// ---- Leaving ----

bool Cyo_FrmMain::mayLeave()
{
    // Only Yes lets the screen close.
    return m_ctx.messages().message(leaveQuestion(), programTitle(), MsgIcon::Critical,
                                    MsgButtons::YesNo)
           == MsgResult::Yes;
}

void Cyo_FrmMain::ending()
{
    // The timers are stopped so none fires into a closing screen.
    m_startupTimer->stop();
    m_messageTimer->stop();
    m_busyTimer->stop();

    // Lists left empty (the unit did not open, a model without destinations) keep the
    // selection stored before.
    m_selection.keep(shownChoice());
}

} // namespace tavrel
