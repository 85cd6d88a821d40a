/*
 * Builds the test menu window (three entries, a selection line and a return button) and routes
 * each entry's click to its screen hook. The constructor lays out the widgets and greys out any
 * entry whose hook is empty. load then sets the texts, centres the window and tries to open the
 * unit. A chosen entry hides the menu before its hook runs. Closing the menu in any way, including
 * the return button, shows the main menu again.
 */
#include "gui/app/frmsubmenu.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/screentexts.h"
#include "gui/app/frmmenu.h"
#include "gui/app/linklabel.h"
#include "gui/app/screenhooks.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/unitopenfailure.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

FrmSubMenu::FrmSubMenu(AppContext &ctx, const ScreenHooks &hooks, FrmMenu &menu,
                       QWidget *parent)
    : MenuWindow(parent), m_ctx(ctx), m_hooks(hooks), m_menu(menu)
{
    setObjectName(QStringLiteral("FrmSubMenu"));
    // Closing the window deletes it, so any pointer to it is stale once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Test Menu"));

    auto *heading = addHeading(QStringLiteral(" TEST Menu "));
    heading->setAlignment(Qt::AlignCenter);

    m_selectionLine = addSelectionLine(360);

    addEntry(0, QStringLiteral("* Switch Check"));
    addEntry(1, QStringLiteral("* Diagnosis"));
    addEntry(2, QStringLiteral("* AutoTest"));

    m_toMenu = addReturnButton(QStringLiteral("To Menu"));

    auto *entries = new QVBoxLayout;
    entries->setSpacing(8);
    for (int i = 0; i < 3; ++i)
        entries->addWidget(entry(i), 0, Qt::AlignLeft);
    auto *entryRow = new QHBoxLayout;
    entryRow->addSpacing(90);
    entryRow->addLayout(entries);
    entryRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(heading);
    layout->addWidget(m_selectionLine);
    layout->addSpacing(14);
    layout->addLayout(entryRow);
    layout->addSpacing(16);
    layout->addWidget(m_toMenu, 0, Qt::AlignRight);

    // Indices 0 to 2 follow the order of the addEntry calls and pick the case in entryClicked, so
    // a new entry needs all three places changed together.
    for (int i = 0; i < 3; ++i)
        connect(entry(i), &QAbstractButton::clicked, this, [this, i] { entryClicked(i); });
    connect(m_toMenu, &QPushButton::clicked, this, &QWidget::close);

    // An entry without a hook stays in the layout but is marked unavailable; entryClicked checks
    // the hook again, so a click on it does nothing.
    if (!m_hooks.openSwitchCheck)
        markUnavailable(entry(0));
    if (!m_hooks.openDiagnosis)
        markUnavailable(entry(1));
    if (!m_hooks.openAutoTest)
        markUnavailable(entry(2));
}

void FrmSubMenu::load()
{
    // The texts are set before fixAndCentre so that the window is fixed and centred at the size
    // the final texts give.
    SetTestMenuTexts();
    fixAndCentre(this);
    const CurrentSelection &selection = m_ctx.selection;
    // The menu stays open when the unit does not: each test screen makes its own checks.
    openUnitOrSayWhy(m_ctx.messages(), m_ctx.unit(), selection.PortAddress, selection.Language);
}

void FrmSubMenu::SetTestMenuTexts()
{
    applyScreenTexts(this, tavrel::SetTestMenuTexts(m_ctx.selection.Language));
    m_selectionLine->setText(selectionLine(m_ctx.selection));
}

void FrmSubMenu::entryClicked(int index)
{
    switch (index) {
    case 0:
        // Only the switch-check hook reports failure: when it answers false the menu is shown
        // again. The results of the other two hooks are not checked, so the menu stays hidden
        // after them.
        if (m_hooks.openSwitchCheck) {
            hide();
            if (!m_hooks.openSwitchCheck(this))
                show();
        }
        break;
    case 1:
        if (m_hooks.openDiagnosis) {
            hide();
            m_hooks.openDiagnosis(this);
        }
        break;
    case 2:
        if (m_hooks.openAutoTest) {
            hide();
            m_hooks.openAutoTest(this);
        }
        break;
    default:
        break;
    }
}

void FrmSubMenu::closeEvent(QCloseEvent *event)
{
    // Accepting lets the close go ahead, which also deletes the window; the main menu is shown
    // whichever way the window was closed.
    event->accept();
    m_menu.show();
}

} // namespace tavrel
