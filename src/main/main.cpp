/*
 * Starts the program. Help, demo-home creation and the language option are handled from the raw
 * arguments before any window system is touched. For a normal start, the application context is
 * built with its message service, clock, databases, page store, printers and unit. Screen hooks
 * are then wired for the menu, AppStartup runs and yields the menu, and the event loop runs until
 * the menu emits programEnded.
 */
#include "core/context/appcontext.h"
#include "core/app/appfolder.h"
#include "core/app/clock.h"
#include "core/app/programversion.h"
#include "core/context/demohome.h"
#include "core/datahandling/pagefilestate.h"
#include "core/printing/printersystem.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/transfer/pagestore.h"
#include "core/unit/simulatedcamcorder.h"
#include "core/unit/unitfactory.h"
#include "gui/adjust/auto_execution1.h"
#include "gui/adjust/auto_frmeditadjust3.h"
#include "gui/adjust/auto_frmstart.h"
#include "gui/app/appstartup.h"
#include "gui/app/frmmenu.h"
#include "gui/app/qtmessageservice.h"
#include "gui/app/screenhooks.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "gui/editors/cyo_frmsetcfg.h"
#include "gui/editors/ecyo_frmdchkstart.h"
#include "gui/modelcfg/frmconvertfiles.h"
#include "gui/printing/auto_frmprtselect.h"
#include "gui/process/atm_execution.h"
#include "gui/process/atm_frmstart.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

QString optionValue(const QStringList &arguments, const QString &name)
{
    // Starts after the program name and returns the first match, written as "--home DIR" or
    // "--home=DIR". For "--home=/x", mid(6 + 1) gives "/x". A name given as the last argument with
    // nothing after it gives an empty string.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == name && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(name + QLatin1Char('=')))
            return arg.mid(name.size() + 1);
    }
    return {};
}

bool hasOption(const QStringList &arguments, const QString &name)
{
    for (const QString &arg : arguments) {
        // Matches the name alone or followed by '=', so "--homes" does not count as "--home".
        if (arg == name || arg.startsWith(name + QLatin1Char('=')))
            return true;
    }
    return false;
}

void printUsage()
{
    std::fputs("usage: tavrel [--home DIR] [--language 1|2]\n"
               "       tavrel --init-demo DIR\n\n"
               "  --home DIR       use the Tavrel home DIR (default: $TAVREL_HOME, then\n"
               "                   ~/Tavrel; C:\\Tavrel on Windows)\n"
               "  --language 1|2   Japanese (1) or English (2) for this run, whatever\n"
               "                   Language.dat says\n"
               "  --init-demo DIR  create a complete demo home in DIR and exit\n"
               "  -h, --help       print this help and exit\n\n"
               "Exit status:\n"
               "  0  the program ended, or the demo home was created\n"
               "  1  the demo home could not be created (the reason is on standard error)\n"
               "  2  wrong usage (--init-demo without DIR, --language other than 1 or 2)\n",
               stdout);
}

int languageOption(const QString &value)
{
    // Case-insensitive, so "EN" and "2" both give 2. Anything else, including an empty value,
    // gives 0, which main treats as wrong usage.
    const QString v = value.toLower();
    if (v == QLatin1String("1") || v == QLatin1String("ja"))
        return 1;
    if (v == QLatin1String("2") || v == QLatin1String("en"))
        return 2;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Options that need no display are handled before the window system is touched.
    QStringList arguments;
    // Read from argv before any application object exists, so the help, demo and language checks
    // need no display.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (hasOption(arguments, QStringLiteral("--help"))
        || hasOption(arguments, QStringLiteral("-h"))) {
        printUsage();
        return 0;
    }

    if (hasOption(arguments, QStringLiteral("--init-demo"))) {
        // Only a core application is created, so --init-demo runs without a window system.
        const QCoreApplication core(argc, argv);
        const QString dir = optionValue(arguments, QStringLiteral("--init-demo"));
        // Both "--init-demo" as the last argument and "--init-demo=" end up here.
        if (dir.isEmpty()) {
            printUsage();
            return 2;
        }
        const tavrel::Result<void> made = tavrel::DemoHome::create(dir);
        if (!made) {
            std::fprintf(stderr, "tavrel: %s\n", qPrintable(made.error().text));
            return 1;
        }
        std::printf("Demo home created in %s\n",
                    qPrintable(QDir::toNativeSeparators(QDir(dir).absolutePath())));
        return 0;
    }

    // 0 means no language was given on the command line; startup.run gets the value as it is.
    int language = 0;
    if (hasOption(arguments, QStringLiteral("--language"))) {
        language = languageOption(optionValue(arguments, QStringLiteral("--language")));
        if (language == 0) {
            printUsage();
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationVersion(tavrel::displayVersion());
    const QString home = tavrel::resolveHome(arguments, qEnvironmentVariable("TAVREL_HOME"));

    tavrel::QtMessageService messages;
    tavrel::SystemClock clock;
    // The context needs a unit from the start; the configured one replaces it at once (it
    // follows the context's selection, so the context has to exist first).
    tavrel::SimulatedCamcorder placeholder;
    // messages, clock and the placeholder are declared before ctx, so they are destroyed after it.
    tavrel::AppContext ctx(messages, clock, placeholder, home);
    const tavrel::RecordDatabaseOpener databases(ctx.settings());
    ctx.setDatabases(databases);
    // The adjustment memory image and the page file last used live as long as the program.
    tavrel::PageStore pages;
    tavrel::PageFileState pageFile;
    ctx.setPageStore(pages);
    ctx.setPageFileState(pageFile);
    // main owns the printer system; the context is handed *printers.
    const std::unique_ptr<tavrel::PrinterSystem> printers = tavrel::PrinterSystem::platform();
    ctx.setPrinters(*printers);
    // The unit is built from the unit configuration in the settings and home. created carries the
    // unit, a simulator when one was made, and error text when creation reported a problem.
    tavrel::CreatedUnit created = tavrel::createUnit(
        tavrel::readUnitConfig(ctx.settings(), ctx.home()), clock, &ctx.selection);
    ctx.setUnit(*created.unit);
    if (created.simulator)
        created.simulator->setModelSession(&ctx.modelSession);
    // The error is shown, and startup goes on with the unit that was created.
    if (!created.error.isEmpty())
        messages.message(created.error, tavrel::programTitle(), tavrel::MsgIcon::Exclamation);

    tavrel::ScreenHooks hooks;
    // Each hook captures ctx by reference; ctx lives until main returns after the event loop, so
    // it outlives every call.
    hooks.runSettingConversion = [&ctx](QWidget *parent) {
        return tavrel::frmConvertFiles::run(ctx, parent);
    };
    hooks.openDataHandling = [&ctx](QWidget *menu) { tavrel::Cyo_FrmMain::run(ctx, menu); };
    hooks.openPrinterSetting = [&ctx](QWidget *parent) {
        tavrel::Auto_FrmPrtSelect::run(ctx, parent);
    };
    hooks.openAdjustment = [&ctx](QWidget *menu) {
        // The adjustment start screen gets two actions, each given the owner screen: one runs the
        // selected sequence and the other opens the adjustment editor.
        tavrel::Auto_FrmStart::run(
            ctx,
            [&ctx](QWidget *owner) {
                tavrel::Auto_Execution1::run(ctx, ctx.sequenceSelection, owner);
            },
            [&ctx](QWidget *owner) { tavrel::Auto_FrmEditAdjust3::run(ctx, owner); }, menu);
    };
    hooks.openAutoTest = [&ctx](QWidget *menu) {
        tavrel::Atm_FrmStart::run(
            ctx,
            [&ctx](QWidget *owner) {
                return tavrel::Atm_Execution::run(ctx, ctx.processSelection, owner);
            },
            menu);
    };
    hooks.openModelSetting = [&ctx](QWidget *parent) {
        tavrel::Cyo_FrmSetCfg::run(ctx, parent);
    };
    hooks.openEvrMaker = [&ctx](QWidget *parent) {
        tavrel::ECyo_FrmDchkStart::run(ctx, parent);
    };
    // The screens of the later parts hook in here: openDataHandling, openAdjustment,
    // openPrinterSetting, the test screens and the editors (see ScreenHooks).

    tavrel::AppStartup startup(ctx, hooks);
    // A null menu ends the program with status 0 before the event loop starts.
    const std::unique_ptr<tavrel::FrmMenu> menu = startup.run(language);
    if (!menu)
        return 0;
    // Queued, so quit runs from the event loop after the handler that emitted programEnded has
    // returned.
    QObject::connect(menu.get(), &tavrel::FrmMenu::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return QApplication::exec();
}
