// tavrelctl: reads and writes a camcorder's adjustment memory from the command line, with the
// same transfers, page data files and messages as the data screen.

#include "stderrmessageservice.h"
#include "stderrtransferview.h"

#include "core/app/appcontext.h"
#include "core/app/appfolder.h"
#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/app/inifile.h"
#include "core/app/instancelock.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilestate.h"
#include "core/unit/unitfactory.h"
#include "core/unit/unitproblem.h"
#include "core/modelcfg/modelsetting.h"
#include "core/modelcfg/settingfilegate.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace {

using namespace tavrel;

enum Exit {
    ExitOk = 0,
    ExitUsage = 1,
    ExitSetting = 2,
    ExitLink = 3,
    ExitTransfer = 4,
    ExitFile = 5,
};

const char *const description =
    "Reads the adjustment memory of the camcorder at the interface unit into a page data file\n"
    "(\".dat\") or standard output, or writes a page data file to it, for the current model\n"
    "selection of the Tavrel home (Tavrel.ini) or the one given by the options.\n"
    "\n"
    "  tavrelctl read [-o FILE]                 all pages of the model\n"
    "  tavrelctl read --page P [-o FILE]        one page (P as on its tab: 0..F, 17, 1A)\n"
    "  tavrelctl read --page P --address AA     one byte: prints \"05\", or \"xx\" (no data)\n"
    "  tavrelctl write FILE [--page P]          all pages of the file that the model shows,\n"
    "                                           or only page P\n"
    "\n"
    "Without -o (or with -o -) the page data file goes to standard output (CR LF lines).\n"
    "Messages and progress go to standard error, one line each, \"tavrelctl: \" first.\n"
    "Questions are never asked: the command stops instead.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  wrong usage (unknown command or option, a page the model does not show)\n"
    "  2  no usable selection or model setting file, or a value of the section Interface\n"
    "     of Tavrel.ini that cannot be used\n"
    "  3  the interface unit or the camcorder cannot be reached, or Tavrel or another\n"
    "     tavrelctl is working on the same home; nothing was transferred\n"
    "  4  the transfer ran but something failed (listed on standard error); with read,\n"
    "     what was read is written to FILE.partial (FILE is left as it was) or to\n"
    "     standard output\n"
    "  5  the page data file cannot be read, is not a page data file, or cannot be written";

int fail(int code, const QString &text)
{
    // One line, as the messages of the transfers: a unit's reason comes as a paragraph.
    const QString line = text.trimmed().replace(
        QRegularExpression(QStringLiteral("\\s*[\r\n]+\\s*")), QStringLiteral("; "));
    std::fprintf(stderr, "tavrelctl: %s\n", line.toLocal8Bit().constData());
    return code;
}

int transferExit(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::Done:
        return ExitOk;
    case CommandOutcome::LinkFailed:
        return ExitLink;
    case CommandOutcome::Ignored:
    case CommandOutcome::Failed:
        break;
    }
    return ExitTransfer;
}

/// The page given by --page as a tab of the model; -1 with a message when it is none.
int tabOfOption(const PageTabs &tabs, const QString &pageText)
{
    const auto page = HexText::parse(pageText.trimmed(), 2);
    const int tab = page ? tabs.tabOfPage(*page) : -1;
    if (tab < 0) {
        fail(ExitUsage, QStringLiteral("page \"%1\" is not a page of this model (pages: %2)")
                            .arg(pageText, [&tabs] {
                                QStringList pages;
                                for (int t = 0; t < tabs.TabCount(); ++t)
                                    pages << tabs.tabPage(t);
                                return pages.join(QLatin1Char(' '));
                            }()));
    }
    return tab;
}

int writeOutput(AppContext &context, PageStore &store, const QString &output,
                const QString &title, TransferView &view)
{
    if (output.isEmpty() || output == QLatin1String("-")) {
        const QStringList lines = PageFileFormat::format(title, store, PageStore::Pages);
        const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                                     .toUtf8();
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout)
                != std::size_t(bytes.size())
            || std::fflush(stdout) != 0) {
            return fail(ExitFile, QStringLiteral("standard output cannot be written"));
        }
        return ExitOk;
    }
    PageFileState state;
    state.DataFileTitle = title;
    state.DataFilePath = QFileInfo(output).absoluteFilePath();
    return Save_PageFile(context, store, state, view).ok() ? ExitOk : ExitFile;
}

int run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(description));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("read or write"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("page data file (write)"),
                                 QStringLiteral("[file]"));
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Tavrel home folder."),
                                  QStringLiteral("dir"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model name."),
                                   QStringLiteral("name"));
    const QCommandLineOption system(QStringLiteral("system"), QStringLiteral("NTSC or PAL."),
                                    QStringLiteral("system"));
    const QCommandLineOption dest(QStringLiteral("dest"), QStringLiteral("Destination."),
                                  QStringLiteral("dest"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port address of the unit, hex (378)."),
                                  QStringLiteral("hex"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("One page only."),
                                  QStringLiteral("page"));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("One byte of --page only."),
                                     QStringLiteral("hex"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Page data file to write (read); - for "
                                                   "standard output."),
                                    QStringLiteral("file"));
    const QCommandLineOption title(QStringLiteral("title"),
                                   QStringLiteral("First line of the file written (read); "
                                                  "default: the file name."),
                                   QStringLiteral("text"));
    const QCommandLineOption retry(
        QStringLiteral("retry"),
        QStringLiteral("Read a page whose page read fails again byte by byte, each byte up to "
                       "7 times, so a bad address costs one byte, not the page."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("No progress lines."));
    parser.addOptions({home, model, system, dest, port, page, address, output, title, retry,
                       quiet});
    if (!parser.parse(arguments))
        return fail(ExitUsage, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fprintf(stdout, "%s", parser.helpText().toLocal8Bit().constData());
        return ExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    const QString command = positional.value(0);
    const bool reading = command == QLatin1String("read");
    if (!reading && command != QLatin1String("write"))
        return fail(ExitUsage, QStringLiteral("give a command: read or write (see --help)"));
    if (reading ? positional.size() != 1 : positional.size() != 2)
        return fail(ExitUsage, reading ? QStringLiteral("read takes no file; use -o FILE")
                                       : QStringLiteral("write takes one page data file"));
    if (parser.isSet(address) && (!reading || !parser.isSet(page)))
        return fail(ExitUsage, QStringLiteral("--address needs read and --page"));

    setAppFolder(resolveHome(parser.isSet(home) ? QStringList{QStringLiteral("--home"),
                                                              parser.value(home)}
                                                : QStringList(),
                             qEnvironmentVariable("TAVREL_HOME")));
    // One program per home, as Tavrel itself: two would write over each other's camcorder
    // images and files.
    InstanceLock lock;
    if (!lock.tryAcquire() && lock.heldByOther()) {
        const QString where = QDir::toNativeSeparators(QDir::cleanPath(AppFolder()));
        return fail(ExitLink, lock.holder() == QLatin1String("tavrelctl")
                                  ? QStringLiteral("another tavrelctl is working on this home "
                                                   "(%1); wait for it to end").arg(where)
                                  : QStringLiteral("Tavrel is already running on this home "
                                                   "(%1); close it first").arg(where));
    }

    StderrMessageService messages(QStringLiteral("tavrelctl"));
    SystemClock clock;
    CurrentSelection selection;
    selection.Language = 2;
    ReadCurrentSelection(selection);
    if (parser.isSet(model))
        selection.ModelName = parser.value(model);
    if (parser.isSet(system))
        selection.SystemName = parser.value(system);
    if (parser.isSet(dest))
        selection.Destination = parser.value(dest);
    if (parser.isSet(port))
        selection.PortAddress = parser.value(port);
    if (selection.ModelName.isEmpty() || selection.SystemName.isEmpty()
        || selection.Destination.isEmpty()) {
        return fail(ExitSetting, QStringLiteral("no model, system and destination selected "
                                                "(Tavrel.ini in %1, or --model, --system, "
                                                "--dest)")
                                     .arg(AppFolder()));
    }
    setSelectionPaths(selection);

    CreatedUnit created = createUnit(readUnitConfig(tavrelIniPath()), clock, &selection);
    if (!created.error.isEmpty())
        return fail(created.configurationProblem ? ExitSetting : ExitLink, created.error);
    AppContext context(messages, clock, *created.unit);
    context.selection = selection;
    context.ReadRetry = parser.isSet(retry);

    if (!passSettingFileGate(context))
        return ExitSetting;
    const ModelSettingRead setting = readModelSetting(context.selection.SettingFilePath);
    if (!setting.ok())
        return fail(ExitSetting, setting.error);

    // As the data screen: the unit opens before any transfer, and says why when it does not.
    const VornResult opened =
        context.unit().Vorn_Open(portAddressValue(context.selection.PortAddress));
    if (opened < 0)
        return fail(ExitLink, unitOpenErrorText(context.unit(), 2, opened));

    PageStore store;
    PageTabs tabs;
    tabs.setTabPages(setting.setting.tabPageTexts());
    StderrTransferView view(parser.isSet(quiet));
    PageTransfer transfer(context, store, tabs, view);
    transfer.setSubPageSwitch(setting.setting.subPage.value_or(SubPageSetting{}));
    transfer.setByteFallback(parser.isSet(retry));

    int tab = -1;
    if (parser.isSet(page)) {
        tab = tabOfOption(tabs, parser.value(page));
        if (tab < 0)
            return ExitUsage;
        tabs.setCurrentTab(tab);
    }

    int status = ExitOk;
    if (reading && parser.isSet(address)) {
        const auto a = HexText::parse(parser.value(address).trimmed(), 2);
        if (!a)
            return fail(ExitUsage, QStringLiteral("--address takes two hex digits"));
        status = transferExit(transfer.readCommand(
            TransferScope::OneData, {tabs.tabPage(tab), HexText::byte(*a), QString()}));
        const QString text = store.WorkData.text(0, *a, tabs.tabPageNumber(tab));
        if (status == ExitOk)
            std::fprintf(stdout, "%s\n", text.toLatin1().constData());
    } else if (reading) {
        status = transferExit(transfer.readCommand(
            tab < 0 ? TransferScope::AllPages : TransferScope::OnePage, {}));
        if (status == ExitOk || status == ExitTransfer) {
            QString out = parser.value(output);
            const bool toStdout = out.isEmpty() || out == QLatin1String("-");
            const QString fileTitle = parser.isSet(title) ? parser.value(title)
                                      : toStdout ? context.selection.ModelName
                                                 : QFileInfo(out).completeBaseName();
            // A failed read must never take the place of a good backup.
            if (status != ExitOk && !toStdout) {
                out += QStringLiteral(".partial");
                fail(status, QStringLiteral("what was read is in %1; %2 was not written")
                                 .arg(out, parser.value(output)));
            }
            const int written = writeOutput(context, store, out, fileTitle, view);
            if (written != ExitOk)
                status = written;
        }
    } else {
        PageFileState state;
        state.DataFilePath = QFileInfo(positional.at(1)).absoluteFilePath();
        if (!Load_PageFile(context, store, tabs, state, view).ok())
            status = ExitFile;
        else {
            if (tab >= 0)
                tabs.setCurrentTab(tab);
            status = transferExit(transfer.writeCommand(
                tab < 0 ? TransferScope::AllPages : TransferScope::OnePage, {}));
        }
    }
    context.unit().Vorn_Close();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrelctl"));
    return run(QCoreApplication::arguments());
}
