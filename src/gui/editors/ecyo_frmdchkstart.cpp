/*
 * Shows a modal editor for the page store, with one grid tab per page and a 4x4 block of page
 * buttons. EvrTabs holds which tabs are shown and which is current. Its signals drive the tab
 * widget and the buttons; a tab clicked in the widget is passed back to it. Key presses on the
 * current grid go through the event filter. Copy and paste are handled here, and every other key
 * goes to the editor. Load and Save pass the store, the tabs and the run host's progress bar to
 * EvrFile, and a failed load or save is reported while the screen stays open.
 */
#include "gui/editors/ecyo_frmdchkstart.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/datahandling/pagefilestate.h"
#include "core/editors/evrfile.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagegrid.h"
#include "core/transfer/pagegridlayout.h"
#include "core/transfer/pagestore.h"
#include "gui/app/failuremessage.h"
#include "gui/app/menupictures.h"
#include "gui/datahandling/pagefilemessages.h"
#include "gui/datahandling/pagegridview.h"
#include "gui/widgets/namedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrel {

namespace {

// Font point size handed to every page grid view.
constexpr int GridPointSize = 11;

} // namespace

ECyo_FrmDchkStart::ECyo_FrmDchkStart(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Function, parent), m_ctx(ctx),
      m_store(ctx.pageStore()), m_fileState(ctx.pageFileState()), m_editor(m_store, m_tabs)
{
    setObjectName(QStringLiteral("ECyo_FrmDchkStart"));
    setWindowTitle(QStringLiteral("EVR_Editor"));
    // A separate window with only a title, a system menu and a close button, and no minimise or
    // maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    buildControls();
    buildMenus();

    connect(&m_tabs, &EvrTabs::tabShownChanged, this, &ECyo_FrmDchkStart::tabShownChanged);
    connect(&m_tabs, &EvrTabs::currentTabChanged, this, &ECyo_FrmDchkStart::currentTabChanged);
    connect(m_pageTabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The tab widget reports -1 when it has no current tab; that is never passed on to the
        // core.
        if (tab >= 0)
            m_tabs.setCurrentTab(tab);
    });

    // The store may hold pages the data screen read or loaded: they are shown, because a
    // save writes them.
    m_tabs.fillFrom(m_store);
    m_title->setText(ctx.selection.ModelName);
    showProgress(false);
    m_tabs.setCurrentTab(0);
    // Called directly so the tab widget and the focus follow tab 0, even if setting the tab raised
    // no signal.
    currentTabChanged(0);
}

ECyo_FrmDchkStart::~ECyo_FrmDchkStart() = default;

void ECyo_FrmDchkStart::run(AppContext &ctx, QWidget *parent)
{
    ECyo_FrmDchkStart screen(ctx, parent);
    screen.exec();
}

QString ECyo_FrmDchkStart::pasteRefusedText()
{
    return QStringLiteral("The text cannot be pasted.");
}

// ---- Building ----

void ECyo_FrmDchkStart::buildControls()
{
    auto *titleLabel = new QLabel(QStringLiteral("ModelName"), this);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TxtTitle"));
    m_title->setMinimumWidth(220);
    titleLabel->setBuddy(m_title);
    m_mode = namedButton(QStringLiteral("CmdEPMode_0"), QStringLiteral("Priset"), this);
    QPalette modePalette = m_mode->palette();
    // The mode button's fill colour comes from modeColour(); autoFillBackground is needed for it
    // to be painted.
    modePalette.setColor(QPalette::Button, modeColour());
    m_mode->setPalette(modePalette);
    m_mode->setAutoFillBackground(true);
    m_mode->setMinimumWidth(90);

    auto *top = new QHBoxLayout;
    top->addWidget(titleLabel);
    top->addWidget(m_title);
    top->addStretch(1);
    top->addWidget(m_mode);

    m_pageTabs = new QTabWidget(this);
    m_pageTabs->setObjectName(QStringLiteral("SSTab1"));
    // All sixteen tabs in sight: a page hidden behind a scroll arrow is easily forgotten.
    m_pageTabs->setUsesScrollButtons(false);
    // Narrow tabs, so sixteen of them fit above the grid on a 1024 pixel wide display.
    m_pageTabs->tabBar()->setExpanding(false);
    m_pageTabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    for (int t = 0; t < EvrTabs::Tabs; ++t) {
        auto *page = new QWidget(m_pageTabs);
        // Each view shows the core's grid for its tab, so typing and loading through the core
        // appear in it.
        auto *view = new PageGridView(m_tabs.grid(t), page, GridPointSize);
        view->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(t));
        view->setSelectionMode(QAbstractItemView::ContiguousSelection);
        // Key presses on every grid pass through eventFilter before the view handles them.
        view->installEventFilter(this);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(6, 6, 6, 6);
        pageLayout->addWidget(view, 0, Qt::AlignHCenter | Qt::AlignTop);
        // Tab index t in the widget is the same t as in EvrTabs, which tabShownChanged and
        // currentTabChanged rely on.
        m_pageTabs->addTab(page, EvrTabs::caption(t));
        m_grids[std::size_t(t)] = view;
    }

    m_load = namedButton(QStringLiteral("CmdLoad"), QStringLiteral("Load File"), this);
    m_save = namedButton(QStringLiteral("CmdSAve"), QStringLiteral("Save File"), this);
    m_exit = makeToMenuButton(this);
    m_exit->setIcon(MenuPictures::toMenu());
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    // A file being read or written shows its progress; the grid shows what was loaded.
    runHost().showRunIn(m_progress, nullptr, {m_pageTabs});
    connect(m_load, &QPushButton::clicked, this, &ECyo_FrmDchkStart::loadFile);
    connect(m_save, &QPushButton::clicked, this, &ECyo_FrmDchkStart::saveFile);

    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(buildPageButtons());
    right->addSpacing(8);
    for (QPushButton *b : {m_load, m_save}) {
        b->setMinimumHeight(30);
        right->addWidget(b);
    }
    right->addWidget(m_progress);
    right->addStretch(1);
    m_exit->setMinimumHeight(30);
    right->addWidget(m_exit);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(12);
    middle->addWidget(m_pageTabs, 0, Qt::AlignTop);
    middle->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
}

QWidget *ECyo_FrmDchkStart::buildPageButtons()
{
    auto *box = new QGroupBox(QStringLiteral("Page"), this);
    box->setObjectName(QStringLiteral("SSTab2"));
    auto *grid = new QGridLayout(box);
    grid->setSpacing(4);
    for (int t = 0; t < EvrTabs::Tabs; ++t) {
        QPushButton *button =
            namedButton(QStringLiteral("CmdPageSet_%1").arg(t), HexText::page(t), box);
        // Pressed in while its tab is shown, so the buttons tell which pages a save writes.
        button->setCheckable(true);
        button->setChecked(true);
        button->setFixedSize(34, 28);
        connect(button, &QPushButton::clicked, this, [this, t] { pageButtonClicked(t); });
        // Four buttons to a row: page 9 goes to row 2, column 1.
        grid->addWidget(button, t / 4, t % 4);
        m_pageButtons[std::size_t(t)] = button;
    }
    return box;
}

void ECyo_FrmDchkStart::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    m_loadAction = file->addAction(QStringLiteral("Load File"));
    m_loadAction->setObjectName(QStringLiteral("MnuLoad"));
    m_saveAction = file->addAction(QStringLiteral("Save File"));
    m_saveAction->setObjectName(QStringLiteral("MnuSave"));
    connect(m_loadAction, &QAction::triggered, this, &ECyo_FrmDchkStart::loadFile);
    connect(m_saveAction, &QAction::triggered, this, &ECyo_FrmDchkStart::saveFile);
}

// ---- Tabs ----

void ECyo_FrmDchkStart::pageButtonClicked(int tab)
{
    // The core decides whether the tab is hidden or shown, and it may keep the last tab.
    m_tabs.pageButton(tab);
    // The button shows the tab's state, also when the last tab was kept.
    m_pageButtons[std::size_t(tab)]->setChecked(m_tabs.isShown(tab));
    focusCurrentGrid();
}

void ECyo_FrmDchkStart::tabShownChanged(int tab, bool shown)
{
    {
        // The tab widget would choose a new current tab itself; the core's choice follows.
        const QSignalBlocker quiet(m_pageTabs);
        m_pageTabs->setTabVisible(tab, shown);
        // The core's current tab is applied after the visibility change, because hiding the
        // current tab moves the selection.
        m_pageTabs->setCurrentIndex(m_tabs.CurrentTab());
    }
    m_pageButtons[std::size_t(tab)]->setChecked(shown);
}

void ECyo_FrmDchkStart::currentTabChanged(int tab)
{
    // The signal blocker stops the widget's currentChanged from calling setCurrentTab again in a
    // loop.
    if (m_pageTabs->currentIndex() != tab) {
        const QSignalBlocker quiet(m_pageTabs);
        m_pageTabs->setCurrentIndex(tab);
    }
    focusCurrentGrid();
}

void ECyo_FrmDchkStart::focusCurrentGrid()
{
    // The check covers a tab index that has no view.
    if (PageGridView *view = m_grids[std::size_t(m_tabs.CurrentTab())])
        view->setFocus();
}

// ---- Typing, copy and paste ----

bool ECyo_FrmDchkStart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *view = qobject_cast<PageGridView *>(watched);
        if (view && gridKey(view, static_cast<QKeyEvent *>(event)))
            return true;
    }
    return FunctionScreen::eventFilter(watched, event);
}

bool ECyo_FrmDchkStart::gridKey(PageGridView *view, QKeyEvent *event)
{
    // Only the grid on the current tab is handled here; keys on any other grid go on to the base
    // filter.
    if (view != m_grids[std::size_t(m_tabs.CurrentTab())])
        return false;
    if (event->matches(QKeySequence::Copy)) {
        copyCells();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteCells();
        return true;
    }
    // Other keys (the arrows) are the grid's own: a move completes a half-typed byte.
    return m_editor.press(EvrKey::fromQt(event->key(), event->modifiers()));
}

void ECyo_FrmDchkStart::copyCells()
{
    PageGridView *view = m_grids[std::size_t(m_tabs.CurrentTab())];
    // With no selection, the copy is just the current cell.
    int first = m_tabs.currentGrid().currentAddress();
    int last = first;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        // The copy is the rectangle around the selection, in the layout's rows and columns.
        int top = 16, left = 16, bottom = 1, right = 1;
        for (const QModelIndex &i : selected) {
            const int address = PageGrid::addressOf(i);
            top = std::min(top, PageGridLayout::rowOf(address));
            left = std::min(left, PageGridLayout::columnOf(address));
            bottom = std::max(bottom, PageGridLayout::rowOf(address));
            right = std::max(right, PageGridLayout::columnOf(address));
        }
        // The corner rows and columns become the first and last addresses that the editor copies
        // between.
        first = PageGridLayout::addressAt(top, left);
        last = PageGridLayout::addressAt(bottom, right);
    }
    QApplication::clipboard()->setText(m_editor.copy(first, last));
}

void ECyo_FrmDchkStart::pasteCells()
{
    const Result<int> pasted = m_editor.paste(QApplication::clipboard()->text());
    // A refused paste reports the editor's reason beneath a fixed heading; the screen stays as it
    // was.
    if (!pasted)
        showFailure(m_ctx.messages(), pasteRefusedText(), pasted.error());
}

// ---- Files ----

void ECyo_FrmDchkStart::saveFile()
{
    // Completes any pending entry first, so what has been typed is part of the saved pages.
    m_editor.complete();
    const QString chosen = m_ctx.messages().saveFileName(EvrFile::saveRequest(m_ctx.modelRoot()));
    // An empty name means the file dialog was cancelled; nothing is written.
    if (chosen.isEmpty())
        return;
    setWaitCursor(true);
    showProgress(true);
    // A failed save is reported and leaves the grids and the store as they were.
    if (const Result<void> saved = EvrFile::save(m_store, m_tabs, chosen, runHost()); !saved)
        showPageFileNotSaved(m_ctx.messages(), m_ctx.selection.Language, saved.error());
    showProgress(false);
    setWaitCursor(false);
    focusCurrentGrid();
}

void ECyo_FrmDchkStart::loadFile()
{
    // Nothing changes before a file is chosen and read: a cancelled or refused load keeps
    // the grids and the store as they were.
    const QString chosen = m_ctx.messages().openFileName(EvrFile::loadRequest(m_ctx.modelRoot()));
    if (chosen.isEmpty())
        return;
    setWaitCursor(true);
    showProgress(true);
    // A load also updates the page file state shared through the context.
    if (const Result<void> loaded =
            EvrFile::load(m_store, m_tabs, m_fileState, chosen, runHost());
        !loaded)
        showPageFileProblem(m_ctx.messages(), m_ctx.selection.Language, loaded.error());
    showProgress(false);
    setWaitCursor(false);
    focusCurrentGrid();
}

void ECyo_FrmDchkStart::showProgress(bool shown)
{
    // Reset on every show or hide, so the next file starts from zero.
    m_progress->setValue(0);
    m_progress->setVisible(shown);
}

void ECyo_FrmDchkStart::ending()
{
    // Completes any pending entry in the editor, as saveFile does before writing.
    m_editor.complete();
}

} // namespace tavrel
