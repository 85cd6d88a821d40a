/*
 * Main menu window: the constructor lays out the picture, heading, a selection line, seven
 * entries, an editor-help link and the version label, and each entry click goes through
 * entryClicked by its index. load() runs once at start-up: it reads Language.dat, applies any
 * override and Qt's translations, refuses a second instance, reopens the unit and shows the stored
 * selection. Model selection, the test menu and the editor menu are parentless windows that are
 * deleted and built anew on every opening, tracked through QPointer members that the destructor
 * deletes; other screens come from ScreenHooks, and an entry whose hook is missing is marked off
 * and does nothing. shutdown() ends the program only once, closing the unit, releasing the lock
 * and emitting programEnded.
 */
#include "gui/app/frmmenu.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/languagefile.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/programversion.h"
#include "core/app/screentexts.h"
#include "core/app/texttable.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitopening.h"
#include "gui/app/frmeditormenu.h"
#include "gui/app/frmkisyu.h"
#include "gui/app/frmsubmenu.h"
#include "gui/app/helppage.h"
#include "gui/app/linklabel.h"
#include "gui/app/menupictures.h"
#include "gui/app/qttranslations.h"
#include "gui/app/screenhooks.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/selectiontexts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// End keeps index 5 while being laid out below Printer setting (index 6), so entryClicked and the
// layout order differ.
constexpr int kQuitEntry = 5;
const QColor kQuitColor(0x80, 0x00, 0x80);     // &H00800080&
const QColor kPrinterColor(0x00, 0x00, 0x80);  // &H00800000&

} // namespace

// The lock only gets its path here; load() is where acquiring it is tried.
FrmMenu::FrmMenu(AppContext &ctx, const ScreenHooks &hooks, QWidget *parent)
    : MenuWindow(parent), m_ctx(ctx), m_hooks(hooks), m_lock(ctx.lockFilePath())
{
    setObjectName(QStringLiteral("FrmMenu"));
    setWindowTitle(QStringLiteral("TAVREL"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(MenuPictures::camcorder(QSize(120, 80)));

    m_heading = addHeading(QStringLiteral("TAVREL SYSTEM"));
    m_help = addHelpPicture();
    m_selectionLine = addSelectionLine(420);

    addEntry(0, QStringLiteral("* &Model Selection"));
    addEntry(1, QStringLiteral("* &Data Handling"));
    addEntry(2, QStringLiteral("* &Test Menu"));
    addEntry(3, QStringLiteral("* Data &Creating"));
    addEntry(4, QStringLiteral("* &Adjustment"));
    addEntry(kQuitEntry, QStringLiteral("* &End"), kQuitColor);
    addEntry(6, QStringLiteral("* Printer setting"), kPrinterColor);

    m_editorLink = new LinkLabel(QString(), this);
    m_editorLink->setObjectName(QStringLiteral("lblEditor"));
    m_editorLink->setNormalColor(QColor(0, 128, 0));
    m_editorLink->setHighlightOnHover(false);
    QFont editorFont = font();
    editorFont.setItalic(true);
    editorFont.setBold(true);
    m_editorLink->setFont(editorFont);
    m_editorLink->setToolTip(QStringLiteral("Help on the editing functions"));

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Label4"));

    auto *top = new QHBoxLayout;
    top->addWidget(image);
    top->addSpacing(12);
    top->addWidget(m_heading, 1, Qt::AlignCenter);
    top->addWidget(m_help, 0, Qt::AlignTop);

    auto *entries = new QVBoxLayout;
    entries->setSpacing(6);
    // This order is the on-screen order: Printer setting above End.
    for (int i : {0, 1, 2, 3, 4, 6, kQuitEntry})
        entries->addWidget(entry(i), 0, Qt::AlignLeft);
    auto *entryRow = new QHBoxLayout;
    entryRow->addSpacing(140);
    entryRow->addLayout(entries);
    entryRow->addStretch();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_editorLink);
    bottom->addStretch();
    bottom->addWidget(m_version);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 12);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(m_selectionLine);
    layout->addSpacing(14);
    layout->addLayout(entryRow);
    layout->addSpacing(16);
    layout->addLayout(bottom);

    // Each lambda captures its entry's index, and entryClicked uses the same indices.
    for (int i = 0; i < 7; ++i)
        connect(entry(i), &QAbstractButton::clicked, this, [this, i] { entryClicked(i); });
    connect(m_help, &QToolButton::clicked, this,
            [this] { openHelpPage(m_ctx, QStringLiteral("Readme.html")); });
    connect(m_editorLink, &QAbstractButton::clicked, this,
            [this] { openHelpPage(m_ctx, QStringLiteral("EDReadme.html")); });

    // Screens of other parts of the program that are not built in yet stay visibly off.
    if (!m_hooks.openDataHandling)
        markUnavailable(entry(1));
    if (!m_hooks.openAdjustment)
        markUnavailable(entry(4));
    if (!m_hooks.openPrinterSetting)
        markUnavailable(entry(6));
}

// The screens are built without a parent, so the menu deletes them itself; a QPointer whose window
// has already been deleted is null, and deleting null does nothing.
FrmMenu::~FrmMenu()
{
    delete m_kisyu;
    delete m_subMenu;
    delete m_editorMenu;
}

FrmKisyu *FrmMenu::modelSelection() const
{
    return m_kisyu;
}

FrmSubMenu *FrmMenu::testMenu() const
{
    return m_subMenu;
}

FrmEditorMenu *FrmMenu::editorMenu() const
{
    return m_editorMenu;
}

QString FrmMenu::alreadyRunningText(int language)
{
    // Language 1 gets the Japanese text; any other value, 0 included, gets the English one.
    return language == 1 ? QStringLiteral("既に起動されています")
                         : QStringLiteral("Tavrel is already running.");
}

bool FrmMenu::load()
{
    CurrentSelection &selection = m_ctx.selection;
    loadLanguageFile(selection, m_ctx.languageFilePath());
    // Only an override of 1 or 2 replaces the language from the file; 0 or any other value leaves
    // it unchanged.
    if (m_languageOverride == 1 || m_languageOverride == 2)
        selection.Language = m_languageOverride;
    // Qt's own buttons follow from here on, the refusal below included.
    m_translations.apply(selection.Language);

    // This instance is refused only when the lock cannot be acquired and another instance holds
    // it; if acquiring fails for some other reason, the start-up goes on.
    if (!m_lock.tryAcquire() && m_lock.heldByOther()) {
        m_ctx.messages().message(alreadyRunningText(selection.Language), programTitle(),
                                 MsgIcon::None);
        return false;
    }

    // Failures are ignored here: every screen that talks to the camcorder opens the unit
    // itself and reports its own errors.
    m_ctx.unit().Vorn_Close();
    openUnitAt(m_ctx.unit(), selection.PortAddress, selection.Language);

    SetMenuTexts();
    m_editorLink->setText(QStringLiteral("Editor Mode"));
    m_editorLink->show();

    // Only a complete selection (result 1) gets its paths derived here.
    if (ReadCurrentSelection(m_ctx.settings(), selection) == 1)
        setSelectionPaths(selection, m_ctx.modelRoot());

    m_version->setText(QStringLiteral("Version ") + displayVersion());
    setWindowTitle(programCaption());
    fixAndCentre(this);
    return true;
}

void FrmMenu::SetMenuTexts()
{
    CurrentSelection &selection = m_ctx.selection;
    // The language may have changed in model selection.
    m_translations.apply(selection.Language);
    applyScreenTexts(this, tavrel::SetMenuTexts(selection.Language));
    // A result of 0 shows the select-model prompt; any other result shows the stored selection.
    if (ReadCurrentSelection(m_ctx.settings(), selection) == 0) {
        m_selectionLine->setText(text(selection.Language, SelectionTexts, TxtSelectModel));
        return;
    }
    // The paths follow the stored selection again, so a browse in model selection that was
    // not stored cannot leave them pointing at another model.
    setSelectionPaths(selection, m_ctx.modelRoot());
    m_selectionLine->setText(selectionLine(selection));
}

void FrmMenu::shutdown()
{
    // The guard makes later calls harmless (End followed by the window's close, or a failed
    // model-selection load), so programEnded is emitted once.
    if (m_ended)
        return;
    m_ended = true;
    m_ctx.ModelConfirmed = 0;
    m_ctx.unit().Vorn_Close();
    m_lock.release();
    emit programEnded();
}

void FrmMenu::closeEvent(QCloseEvent *event)
{
    shutdown();
    event->accept();
}

// Reads the stored selection again on every call; only a result of 1 lets a screen open, and
// anything else shows MsgGeneral entry 17.
bool FrmMenu::requireSelection()
{
    CurrentSelection &selection = m_ctx.selection;
    if (ReadCurrentSelection(m_ctx.settings(), selection) == 1) {
        setSelectionPaths(selection, m_ctx.modelRoot());
        return true;
    }
    m_ctx.messages().message(MsgGeneral(selection.Language, 17), programTitle(),
                             MsgIcon::Exclamation);
    return false;
}

void FrmMenu::entryClicked(int index)
{
    switch (index) {
    case 0:
        openModelSelection();
        break;
    case 1:
        // The menu hides before the hook takes over, as with the adjustment entry below; the
        // printer entry keeps the menu visible.
        if (m_hooks.openDataHandling && requireSelection()) {
            hide();
            m_hooks.openDataHandling(this);
        }
        break;
    case 2:
        if (requireSelection())
            openTestMenu();
        break;
    case 3:
        openEditorMenu();
        break;
    case 4:
        if (m_hooks.openAdjustment) {
            hide();
            m_hooks.openAdjustment(this);
        }
        break;
    case kQuitEntry:
        m_ctx.ModelConfirmed = 0;
        shutdown();
        break;
    case 6:
        if (m_hooks.openPrinterSetting)
            m_hooks.openPrinterSetting(this);
        break;
    default:
        break;
    }
}

// The old window is deleted before the new one loads. If load() returns false because there is no
// model data, the program ends and the menu stays hidden.
void FrmMenu::openModelSelection()
{
    // Every opening starts from the stored selection.
    delete m_kisyu;
    hide();
    m_kisyu = new FrmKisyu(m_ctx, *this);
    if (!m_kisyu->load()) {
        shutdown();
        return;
    }
    // Made application-modal only after a successful load.
    m_kisyu->setWindowModality(Qt::ApplicationModal);
    m_kisyu->show();
}

void FrmMenu::openTestMenu()
{
    delete m_subMenu;
    hide();
    m_subMenu = new FrmSubMenu(m_ctx, m_hooks, *this);
    m_subMenu->load();
    m_subMenu->show();
}

void FrmMenu::openEditorMenu()
{
    delete m_editorMenu;
    hide();
    m_editorMenu = new FrmEditorMenu(m_ctx, m_hooks, *this);
    m_editorMenu->show();
}

} // namespace tavrel
