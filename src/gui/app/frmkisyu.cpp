/*
 * Model-selection window: it builds editable boxes for model, destination and port, NTSC/PAL
 * options, a hidden language choice and two buttons, and every handler writes what the boxes show
 * into the shared m_ctx.selection and derives its paths. The order of calls is fixed: load()
 * checks the model folder, fills the model and port lists and starts a one-shot timer, whose tick
 * then puts the stored Tavrel.ini values into the boxes with their signals blocked and fills the
 * destination list once. To menu checks the names, opens the unit at the chosen port and only then
 * stores language, system and selection before the main menu is shown again. Closing the window
 * without To menu stores nothing and stays open when the unit cannot be opened.
 */
#include "gui/app/frmkisyu.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/languagefile.h"
#include "core/app/messageservice.h"
#include "core/app/plainfilename.h"
#include "core/app/screentexts.h"
#include "core/modelcfg/modelcatalog.h"
#include "core/unit/checklink.h"
#include "gui/app/fillfolderlist.h"
#include "gui/app/frmmenu.h"
#include "gui/app/menupictures.h"
#include "gui/app/menuwindow.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/unitmessages.h"
#include "gui/app/unitopenfailure.h"
#include "gui/widgets/namedcontrols.h"
#include "gui/widgets/waitcursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Editable with NoInsert: a typed text becomes the current text without being added to the list,
// so currentText() can name something that is not in the catalog. This is why toMenu checks the
// names first.
QComboBox *makeCombo(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(220);
    return box;
}

} // namespace

// CustomizeWindowHint keeps only the hints listed here, so the window shows a title bar, system
// menu and close box but no minimize or maximize buttons.
FrmKisyu::FrmKisyu(AppContext &ctx, FrmMenu &menu, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_ctx(ctx), m_menu(menu)
{
    setObjectName(QStringLiteral("FrmKisyu"));
    setWindowTitle(QStringLiteral("Model selection"));
    MenuWindow::useMenuLook(this);

    m_modelLabel = new QLabel(QStringLiteral("Model name"), this);
    m_modelLabel->setObjectName(QStringLiteral("Label1"));
    m_destinationLabel = new QLabel(QStringLiteral("Destination"), this);
    m_destinationLabel->setObjectName(QStringLiteral("Label2"));
    m_portLabel = new QLabel(QStringLiteral("Port address"), this);
    m_portLabel->setObjectName(QStringLiteral("Label3"));
    m_model = makeCombo(this, QStringLiteral("CmbModelName"));
    m_destination = makeCombo(this, QStringLiteral("CmbTypeName"));
    m_port = makeCombo(this, QStringLiteral("Combo1"));
    m_port->setMinimumWidth(90);
    // With a buddy, the label's mnemonic moves the focus to its box.
    m_modelLabel->setBuddy(m_model);
    m_destinationLabel->setBuddy(m_destination);
    m_portLabel->setBuddy(m_port);

    m_systemFrame = new QGroupBox(QStringLiteral("NTSC/PAL"), this);
    m_systemFrame->setObjectName(QStringLiteral("Frame1"));
    m_system[0] = new QRadioButton(QStringLiteral("NTSC"), m_systemFrame);
    m_system[1] = new QRadioButton(QStringLiteral("PAL"), m_systemFrame);
    auto *systemRow = new QHBoxLayout(m_systemFrame);
    for (int i = 0; i < 2; ++i) {
        m_system[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        systemRow->addWidget(m_system[i]);
    }
    // NTSC is checked before the toggled signals are connected at the end of the constructor, so
    // no handler runs for it; load() sets SystemName to match.
    m_system[0]->setChecked(true);

    // The language choice exists but is never shown: the language follows Language.dat.
    m_languageFrame = new QGroupBox(QStringLiteral("Language"), this);
    m_languageFrame->setObjectName(QStringLiteral("Frame2"));
    m_language[0] = new QRadioButton(QStringLiteral("Japanese"), m_languageFrame);
    m_language[1] = new QRadioButton(QStringLiteral("English"), m_languageFrame);
    auto *languageRow = new QHBoxLayout(m_languageFrame);
    for (int i = 0; i < 2; ++i) {
        m_language[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        languageRow->addWidget(m_language[i]);
    }
    m_languageFrame->hide();

    m_toMenuButton = new QPushButton(MenuPictures::toMenu(), QStringLiteral("To menu"), this);
    m_toMenuButton->setObjectName(QStringLiteral("Command1"));
    m_toMenuButton->setToolTip(QStringLiteral("Return to the menu. "));
    m_toMenuButton->setIconSize(QSize(24, 24));
    m_toMenuButton->setMinimumHeight(40);
    m_versionCheckButton = new QPushButton(QStringLiteral("    InterFace Version Check"), this);
    m_versionCheckButton->setObjectName(QStringLiteral("Command2"));
    m_versionCheckButton->setMinimumHeight(40);

    // One-shot timer started at the end of load(), so the stored selection is applied from the
    // event loop after load() has returned.
    m_selectionTick = namedTimer(QStringLiteral("Timer1"), 1, TimerShot::Once, this);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(14);
    fields->setVerticalSpacing(10);
    fields->addWidget(m_modelLabel, 0, 0);
    fields->addWidget(m_model, 0, 1);
    fields->addWidget(m_destinationLabel, 1, 0);
    fields->addWidget(m_destination, 1, 1);
    fields->addWidget(m_portLabel, 2, 0);
    fields->addWidget(m_port, 2, 1, Qt::AlignLeft);
    fields->addWidget(m_systemFrame, 3, 0, 1, 2);
    fields->addWidget(m_languageFrame, 4, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_versionCheckButton);
    buttons->addStretch();
    buttons->addWidget(m_toMenuButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(m_model, &QComboBox::currentIndexChanged, this, &FrmKisyu::modelChanged);
    connect(m_destination, &QComboBox::currentIndexChanged, this,
            &FrmKisyu::destinationChanged);
    // toggled fires for the button being unchecked as well as the one being checked; the index
    // captured here lets each handler tell the buttons apart, and they ignore the unchecked call.
    for (int i = 0; i < 2; ++i) {
        connect(m_system[i], &QRadioButton::toggled, this,
                [this, i](bool checked) { systemToggled(i, checked); });
        connect(m_language[i], &QRadioButton::toggled, this,
                [this, i](bool checked) { languageToggled(i, checked); });
    }
    connect(m_toMenuButton, &QPushButton::clicked, this, &FrmKisyu::toMenu);
    connect(m_versionCheckButton, &QPushButton::clicked, this, &FrmKisyu::interfaceVersionCheck);
    connect(m_selectionTick, &QTimer::timeout, this, &FrmKisyu::timer1Tick);
}

QString FrmKisyu::notSupportedText()
{
    return QStringLiteral("This Model is Not Supported, or does not Exist.");
}

// Only the exact text "2.02" gets the latest-version sentence; any other text, empty included,
// gets the second one, e.g. "2.01" gives "interface unit Version.2.01. The latest and exchange. ".
QString FrmKisyu::versionText(const QString &v)
{
    if (v == QLatin1String("2.02"))
        return QStringLiteral("interface unit Version.") + v
               + QStringLiteral(".  This is the latest version. ");
    return QStringLiteral("interface unit Version.") + v
           + QStringLiteral(". The latest and exchange. ");
}

// m_loading stays set while the lists are filled so that refreshDestinations shows no
// not-supported message; both return paths clear it again.
bool FrmKisyu::load()
{
    CurrentSelection &selection = m_ctx.selection;
    m_loading = true;
    SetModelSelectTexts();
    m_ctx.ReadRetry = false;

    // A stored folder of five characters or fewer, such as "C:\ab", or one that does not exist, is
    // cleared. Only then is the model root checked, and a missing root is the one case that ends
    // the program.
    if (selection.ModelFolder.size() <= 5 || !QDir(selection.ModelFolder).exists()) {
        selection.ModelFolder.clear();
        if (!QDir(m_ctx.modelRoot()).exists()) {
            m_ctx.messages().message(
                QStringLiteral("There is no Model data.  \n"
                               "Please put the Model data, and start up Tavrel again. "),
                programTitle(), MsgIcon::Critical);
            m_loading = false;
            return false;
        }
    }

    // The system is reset to match the checked NTSC option before the lists are filled, so any
    // destination lookup during the fill uses NTSC.
    selection.SystemName = QStringLiteral("NTSC");
    // Any index change this fill causes runs modelChanged while m_loading is set, so the
    // technician sees no message.
    FillNameList(m_model, ModelCatalog(m_ctx.modelRoot()).models());

    // The three port choices; the box is editable, so another address can still be typed. "378" is
    // preselected.
    m_port->addItems({QStringLiteral("378"), QStringLiteral("3BC"), QStringLiteral("278")});
    m_port->setCurrentText(QStringLiteral("378"));

    // Checking this option fires languageToggled, which stores index + 1 back: a Language of 1
    // stays 1, and any other value is stored as 2.
    m_language[selection.Language == 1 ? 0 : 1]->setChecked(true);

    m_loading = false;
    MenuWindow::fixAndCentre(this);
    m_selectionTick->start();
    return true;
}

void FrmKisyu::SetModelSelectTexts()
{
    applyScreenTexts(this, tavrel::SetModelSelectTexts(m_ctx.selection.Language));
}

// Settings are read once here. All four values may be empty on a first run, and then each box
// keeps what load() gave it.
void FrmKisyu::timer1Tick()
{
    CurrentSelection &selection = m_ctx.selection;
    const StoredSelection stored = m_ctx.settings().selection();
    const QString &model = stored.model;
    const QString &port = stored.port;
    const QString &system = stored.system;
    const QString &destination = stored.destination;

    // The stored values go into the boxes first and the destination list is filled once for
    // the stored model and system. A first run has nothing stored: the boxes keep what the
    // load put there.
    {
        // Blocking the model box and both system options stops modelChanged and systemToggled from
        // each refilling the destination list, and each showing the not-supported message, while
        // the values are half applied. The port box needs no blocker because nothing is connected
        // to it.
        const QSignalBlocker blockModel(m_model);
        const QSignalBlocker blockSystem0(m_system[0]);
        const QSignalBlocker blockSystem1(m_system[1]);
        if (!model.isEmpty())
            m_model->setCurrentText(model);
        if (!port.isEmpty())
            m_port->setCurrentText(port);
        // Only the exact text "PAL" selects PAL; an empty or any other stored system becomes NTSC.
        const bool pal = system == QLatin1String("PAL");
        selection.SystemName = pal ? QStringLiteral("PAL") : QStringLiteral("NTSC");
        m_system[pal ? 1 : 0]->setChecked(true);
    }
    // This refresh is not quiet and m_loading is already false, so a stored model that has no
    // destinations shows the not-supported message here.
    if (!model.isEmpty() || !system.isEmpty())
        refreshDestinations();
    if (!destination.isEmpty()) {
        // Blocked so destinationChanged runs only once, through the explicit call below, which
        // also brings the selection up to date when nothing was stored.
        const QSignalBlocker block(m_destination);
        m_destination->setCurrentText(destination);
    }
    destinationChanged();
}

void FrmKisyu::modelChanged()
{
    refreshDestinations();
}

// The list is refilled from the catalog for the model text and the current SystemName. The
// selection then takes the model text and whatever destination the refill left current, and the
// paths are derived from both.
void FrmKisyu::refreshDestinations(bool quiet)
{
    CurrentSelection &selection = m_ctx.selection;
    const QString model = m_model->currentText();
    // A model typed as a path never reaches outside the model folder: it has no
    // destinations.
    FillNameList(m_destination,
                 ModelCatalog(m_ctx.modelRoot()).destinations(model, selection.SystemName));

    selection.ModelName = model;
    selection.Destination = m_destination->currentText();
    setSelectionPaths(selection, m_ctx.modelRoot());

    // E.g. typing a model that has no folder under the model root leaves the destination empty and
    // shows the message, unless the screen is loading or the caller passed quiet.
    if (selection.Destination.isEmpty() && !m_loading && !quiet)
        m_ctx.messages().message(notSupportedText(), programTitle(), MsgIcon::None);
}

// Unlike refreshDestinations, this neither refills the list nor shows a message. It only copies
// both box texts into the selection and derives the paths again.
void FrmKisyu::destinationChanged()
{
    CurrentSelection &selection = m_ctx.selection;
    selection.ModelName = m_model->currentText();
    selection.Destination = m_destination->currentText();
    setSelectionPaths(selection, m_ctx.modelRoot());
}

// Only the newly checked option acts, so switching the system refills the destinations once rather
// than twice.
void FrmKisyu::systemToggled(int index, bool checked)
{
    if (!checked)
        return;
    m_ctx.selection.SystemName = index == 0 ? QStringLiteral("NTSC") : QStringLiteral("PAL");
    refreshDestinations();
}

// Option 0 is language 1 and option 1 is language 2. The choice is stored in the language file as
// soon as it is checked.
void FrmKisyu::languageToggled(int index, bool checked)
{
    if (checked)
        storeLanguage(m_ctx.selection, index + 1, m_ctx.languageFilePath());
}

int FrmKisyu::chosenLanguage() const
{
    // When neither option is checked, the result is 2.
    return m_language[0]->isChecked() ? 1 : 2;
}

QString FrmKisyu::chosenSystem() const
{
    return m_system[1]->isChecked() ? QStringLiteral("PAL") : QStringLiteral("NTSC");
}

bool FrmKisyu::openUnit(const QString &port)
{
    // The failure message comes from openUnitOrSayWhy in the selection's language; only its ok()
    // reaches the caller.
    return openUnitOrSayWhy(m_ctx.messages(), m_ctx.unit(), port, m_ctx.selection.Language)
        .ok();
}

void FrmKisyu::toMenu()
{
    CurrentSelection &selection = m_ctx.selection;
    const QString model = m_model->currentText();
    const QString destination = m_destination->currentText();
    // Empty names pass this check, so an empty destination is still stored. Any non-empty name
    // that is not a plain file name stops the whole store before the unit is touched.
    for (const QString &name : {model, destination}) {
        if (!name.isEmpty() && !isPlainFileName(name)) {
            m_ctx.messages().message(plainFileNameError(name), programTitle(),
                                     MsgIcon::Exclamation);
            return;
        }
    }

    WaitCursor wait;
    // The unit is opened at the port being stored: an empty or wrong stored port must not
    // keep the technician from storing a good one.
    if (!openUnit(m_port->currentText()))
        return;
    // Reached only after the unit opened at the port in the box. The language and system are then
    // taken from the options, not from earlier toggles.
    storeLanguage(selection, chosenLanguage(), m_ctx.languageFilePath());
    selection.SystemName = chosenSystem();
    // As every store of the selection: a failed write changes nothing for the technician
    // now, and the next menu load shows what Tavrel.ini holds.
    m_ctx.settings().saveSelection({model, selection.SystemName, destination,
                                    m_port->currentText()});
    // The menu re-reads Tavrel.ini for its selection line, so this call has to come after
    // saveSelection.
    m_menu.SetMenuTexts();
    SetModelSelectTexts();
    returnToMenu();
    m_ctx.ModelConfirmed = 2;
}

void FrmKisyu::interfaceVersionCheck()
{
    // The version is read at the port held in the settings, not at the port in the box, so a port
    // that was typed but not stored is not used here.
    if (!linkChecked(m_ctx))
        return;
    const QString v = ReadInterfaceVersion(m_ctx.unit(), m_ctx.settings().port());
    // The icon follows the same exact "2.02" comparison as versionText: Information for it,
    // Exclamation for any other text.
    const bool latest = v == QLatin1String("2.02");
    m_ctx.messages().message(versionText(v), programTitle(),
                             latest ? MsgIcon::Information : MsgIcon::Exclamation);
}

void FrmKisyu::returnToMenu()
{
    // Set before hiding, so a later close of this window is accepted at once instead of reopening
    // the unit.
    m_returned = true;
    hide();
    m_menu.show();
}

// Reached through the close box or the window menu without To menu. Nothing is stored, but the
// unit must still open, at the selection's port or at the box's port when that is empty; otherwise
// the window stays open.
void FrmKisyu::closeEvent(QCloseEvent *event)
{
    if (m_returned) {
        event->accept();
        return;
    }
    CurrentSelection &selection = m_ctx.selection;
    const QString port =
        selection.PortAddress.isEmpty() ? m_port->currentText() : selection.PortAddress;
    if (!openUnit(port)) {
        event->ignore();
        return;
    }
    selection.Language = chosenLanguage();
    m_menu.SetMenuTexts();
    SetModelSelectTexts();
    event->accept();
    m_returned = true;
    m_menu.show();
}

} // namespace tavrel
