/*
 * Builds the Data Creating menu: five entries open other screens through hooks or start the
 * external data converter, and To Main closes it. While a screen runs, the menu is hidden; closing
 * this menu shows the main menu again. Entries whose hook is missing are marked unavailable and
 * their clicks do nothing. The converter process is held by the main menu, so a second start is
 * reported as already running.
 */
#include "gui/app/frmeditormenu.h"

#include "core/context/appcontext.h"
#include "core/app/detachedprogram.h"
#include "core/app/messageservice.h"
#include "gui/app/frmmenu.h"
#include "gui/app/helppage.h"
#include "gui/app/linklabel.h"
#include "gui/app/screenhooks.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

QString converterTitle()
{
    return QStringLiteral("Tavrel Data Converter");
}

} // namespace

FrmEditorMenu::FrmEditorMenu(AppContext &ctx, const ScreenHooks &hooks, FrmMenu &menu,
                             QWidget *parent)
    : MenuWindow(parent), m_ctx(ctx), m_hooks(hooks), m_menu(menu)
{
    setObjectName(QStringLiteral("FrmEditorMenu"));
    // Closing deletes the window, so a pointer to it dangles after To Main.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Data Creating"));

    auto *heading = addHeading(QStringLiteral("  Data Creating "));
    auto *help = addHelpPicture();

    addEntry(0, QStringLiteral("* Switch check"));
    addEntry(1, QStringLiteral("* EVR data"));
    addEntry(2, QStringLiteral("* Model setting"));
    addEntry(3, QStringLiteral("* EMG/Service data"));
    addEntry(4, QStringLiteral("* Conversion"));

    auto *toMain = addReturnButton(QStringLiteral("To Main"));

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1, Qt::AlignCenter);
    top->addWidget(help, 0, Qt::AlignTop);

    auto *entries = new QVBoxLayout;
    entries->setSpacing(8);
    // The entry indices 0..4 here match the cases in entryClicked.
    for (int i = 0; i < 5; ++i)
        entries->addWidget(entry(i), 0, Qt::AlignLeft);
    auto *entryRow = new QHBoxLayout;
    entryRow->addSpacing(110);
    entryRow->addLayout(entries);
    entryRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(14);
    layout->addLayout(entryRow);
    layout->addSpacing(16);
    layout->addWidget(toMain, 0, Qt::AlignRight);
    setMinimumWidth(440);

    for (int i = 0; i < 5; ++i)
        connect(entry(i), &QAbstractButton::clicked, this, [this, i] { entryClicked(i); });
    connect(help, &QToolButton::clicked, this,
            [this] { openHelpPage(m_ctx, QStringLiteral("ReadmeE.html")); });
    connect(toMain, &QPushButton::clicked, this, &QWidget::close);

    // Conversion (entry 4) has no hook check: it starts an external program instead.
    if (!m_hooks.openSwitchDbMaker)
        markUnavailable(entry(0));
    if (!m_hooks.openEvrMaker)
        markUnavailable(entry(1));
    if (!m_hooks.openModelSetting)
        markUnavailable(entry(2));
    if (!m_hooks.openEmgEditor)
        markUnavailable(entry(3));
    fixAndCentre(this);
}

// The converter file name differs per platform: an .exe on Windows, a lowercase name elsewhere.
QString FrmEditorMenu::converterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Tavrel_excel.exe");
#else
    return QStringLiteral("tavrel_excel");
#endif
}

QString FrmEditorMenu::converterPath(const QString &home)
{
    // Example: home /opt/tavrel gives /opt/tavrel/tavrel_excel on Linux.
    return QDir(home).filePath(converterFileName());
}

void FrmEditorMenu::runModal(const std::function<void(QWidget *)> &screen)
{
    // The menu reappears as soon as the hook returns, so it is hidden only for as long as the hook
    // blocks.
    hide();
    screen(this);
    show();
}

void FrmEditorMenu::entryClicked(int index)
{
    switch (index) {
    case 0:
        if (m_hooks.openSwitchDbMaker) {
            // Unlike runModal, the menu is not shown again when the hook returns; it stays hidden.
            hide();
            m_hooks.openSwitchDbMaker(this);
        }
        break;
    case 1:
        if (m_hooks.openEvrMaker)
            runModal(m_hooks.openEvrMaker);
        break;
    case 2:
        if (m_hooks.openModelSetting)
            runModal(m_hooks.openModelSetting);
        break;
    case 3:
        if (m_hooks.openEmgEditor)
            runModal(m_hooks.openEmgEditor);
        break;
    case 4:
        startConverter();
        break;
    default:
        break;
    }
}

void FrmEditorMenu::startConverter()
{
    const QString program = converterPath(m_ctx.home());
    // start() reports one of four outcomes; only Started shows no box.
    switch (m_menu.converter().start(program)) {
    case DetachedProgram::Start::Started:
        break;
    case DetachedProgram::Start::AlreadyRunning:
        m_ctx.messages().message(
            QStringLiteral("'Tavrel Data Converter' has already been started. "),
            converterTitle(), MsgIcon::Exclamation);
        break;
    case DetachedProgram::Start::Missing:
        m_ctx.messages().message(
            QStringLiteral("The data converter program %1 is not installed.")
                .arg(QDir::toNativeSeparators(program)),
            converterTitle(), MsgIcon::Critical);
        break;
    case DetachedProgram::Start::Failed:
        m_ctx.messages().message(
            QStringLiteral("The data converter program %1 could not be started.")
                .arg(QDir::toNativeSeparators(program)),
            converterTitle(), MsgIcon::Critical);
        break;
    }
}

void FrmEditorMenu::closeEvent(QCloseEvent *event)
{
    // Accepting always lets the close go through, and the main menu is shown again whichever way
    // this menu was closed.
    event->accept();
    m_menu.show();
}

} // namespace tavrel
