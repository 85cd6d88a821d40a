#include "support/screenharness.h"

#include "core/app/currentselection.h"
#include "core/app/inifile.h"
#include "core/context/demohome.h"
#include "core/modelcfg/modelcatalog.h"
#include "core/modelcfg/modelsetting.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "gui/widgets/functionscreen.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

namespace tavrel::test {

// Written verbatim as the setting file of both KQZ destinations in buildDataScreenHome.
const char *const kqzSetting =
    "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\nNo3,0A.17\r\n0A:00-FF\r\n"
    "17:00-FF\r\nNo4,1\r\n1:10:55\r\nNo5,0F,F0,01:00\r\nNo10,..\r\n";

namespace {

// For KQZ, NTSC, J this gives Model/KQZ/NTSC/J, relative to the home.
QString destinationFolder(const QString &model, const QString &system,
                          const QString &destination)
{
    return QStringLiteral("Model/%1/%2/%3").arg(model, system, destination);
}

} // namespace

ScreenHarness::ScreenHarness() : m_menu(std::make_unique<QWidget>())
{
    m_menu->setObjectName(QStringLiteral("MenuStandIn"));
    // The context only refers to these harness members, so a test can inspect or preload the
    // store, file state, printers and databases the screens use.
    ctx.setPageStore(store);
    ctx.setPageFileState(fileState);
    ctx.setPrinters(printers);
    ctx.setDatabases(databases);
    // The simulated camcorder reads the context's selection and model session, so it follows
    // whatever the screens select.
    unit.setSelection(&ctx.selection);
    unit.setModelSession(&ctx.modelSession);
    home.mkdir(QStringLiteral("Model"));
    home.write(QStringLiteral("Language.dat"), "Font=2\r\nVersion=3.1\r\n");
}

ScreenHarness::~ScreenHarness()
{
    // Screens go first, so none outlives the context, unit and home it was made over.
    closeScreens();
}

void ScreenHarness::addDestination(const QString &model, const QString &system,
                                   const QString &destination) const
{
    const QString folder = destinationFolder(model, system, destination);
    // Making Usr also makes the destination folder above it.
    home.mkdir(folder + QStringLiteral("/Usr"));
    // For KQZ, NTSC, J the file is Model/KQZ/NTSC/J/KQZ-J.cfg.
    writeModelSetting(home.file(QStringLiteral("%1/%2-%3.cfg").arg(folder, model, destination)),
                      DemoHome::settingOf(model));
}

void ScreenHarness::addDestination(const QString &model, const QString &system,
                                   const QString &destination, const QByteArray &setting) const
{
    const QString folder = destinationFolder(model, system, destination);
    // Raw bytes, so a test can give a setting file that DemoHome has no model for.
    home.write(QStringLiteral("%1/%2-%3.cfg").arg(folder, model, destination), setting);
}

void ScreenHarness::addSharedFolders() const
{
    for (const QString &shared : ModelCatalog::sharedFolders())
        home.mkdir(QStringLiteral("Model/") + shared);
}

void ScreenHarness::storeSelection(const QString &model, const QString &system,
                                   const QString &destination, const QString &port) const
{
    const QString ini = ctx.iniPath();
    // Each skipped value keeps whatever Tavrel.ini already held for that key.
    if (!model.isEmpty())
        IniWrite(QStringLiteral("ModelName"), QStringLiteral("Model"), ini, model);
    if (!system.isEmpty())
        IniWrite(QStringLiteral("NT/PAL"), QStringLiteral("NP"), ini, system);
    if (!destination.isEmpty())
        IniWrite(QStringLiteral("Destination"), QStringLiteral("Dest"), ini, destination);
    if (!port.isEmpty())
        IniWrite(QStringLiteral("PortAddress"), QStringLiteral("Port"), ini, port);
}

void ScreenHarness::takeStoredSelection(int language)
{
    CurrentSelection &sel = ctx.selection;
    ReadCurrentSelection(ctx.settings(), sel);
    // The stored language is replaced, so tests do not depend on what the ini holds for it.
    sel.Language = language;
    setSelectionPaths(sel, ctx.modelRoot());
}

void ScreenHarness::buildDataScreenHome()
{
    addDestination(QStringLiteral("KQZ"), QStringLiteral("NTSC"), QStringLiteral("J"),
                   kqzSetting);
    addDestination(QStringLiteral("KQZ"), QStringLiteral("NTSC"), QStringLiteral("US"),
                   kqzSetting);
    home.mkdir(QStringLiteral("Model/KQZ/NTSC/J/Usr")); // US has none: its first save makes it
    home.mkdir(QStringLiteral("Model/KQZ/PAL"));
    home.write(QStringLiteral("Model/KQZ/KQZ-2.dat"), "KQZ service notes\r\n");
    home.mkdir(QStringLiteral("Model/LMN/PAL/EU"));
    addSharedFolders();
    storeSelection(QStringLiteral("KQZ"), QStringLiteral("NTSC"), QStringLiteral("J"),
                   QStringLiteral("378"));
    // Only after storeSelection has written Tavrel.ini, or the context reads no selection.
    takeStoredSelection(2);
}

void ScreenHarness::buildDemoHome()
{
    // DemoHome::create is meant for an empty home, so the Model folder and Language.dat made by
    // the constructor are removed first.
    QDir(home.file(QStringLiteral("Model"))).removeRecursively();
    QFile::remove(home.file(QStringLiteral("Language.dat")));
    const Result<void> made = DemoHome::create(home.path());
    if (!made)
        qFatal("the demo home was not made: %s", qPrintable(made.error().text));
    unit.setImageFolder(home.file(QStringLiteral("Simulator")));
    takeStoredSelection(2);
}

void ScreenHarness::useUnit(std::unique_ptr<InterfaceUnit> other)
{
    m_unit = std::move(other);
    // m_unit keeps the unit alive; it is declared before m_screens, so it is destroyed after them.
    ctx.setUnit(*m_unit);
}

QString ScreenHarness::usrFolder(const QString &model, const QString &system,
                                 const QString &destination) const
{
    return home.file(destinationFolder(model, system, destination) + QStringLiteral("/Usr"));
}

Cyo_FrmMain &ScreenHarness::openDataScreen(bool waitForStartup)
{
    Cyo_FrmMain &screen = make<Cyo_FrmMain>();
    // The menu hides as the screen opens, the way the real menu gives way to a function screen.
    m_menu->hide();
    screen.load();
    // A start-up that never comes shows in the test's own checks of the lists.
    if (waitForStartup)
        (void)QTest::qWaitFor([&screen] { return startupSelectionDone(screen); });
    return screen;
}

bool ScreenHarness::startupSelectionDone(Cyo_FrmMain &screen)
{
    // The information box turns visible only once the start-up selection has filled it.
    return control<QTextBrowser>(&screen, QStringLiteral("RichTextBox1"))->isVisible();
}

void ScreenHarness::closeScreens()
{
    m_screens.clear();
}

MessageCall ScreenHarness::lastMessage() const
{
    // Callers get an empty call when nothing was shown.
    return messages.calls().isEmpty() ? MessageCall() : messages.calls().last();
}

void ScreenHarness::returnToMenu(FunctionScreen &screen)
{
    // m_menu is the connection's context object, so the connection ends with the menu.
    QObject::connect(&screen, &FunctionScreen::returnedToMenu, m_menu.get(),
                     [menu = m_menu.get()] { menu->show(); });
}

} // namespace tavrel::test
