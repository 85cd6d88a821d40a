/*
 * Handles the process command in three forms. list and show only read the process database named
 * by --db; a button number or --title runs that button's steps against the camcorder.
 * processCommand picks the form from the first positional argument after "process". The reading
 * forms need only the home's Tavrel.ini and a reader. runButton does every check that needs no
 * unit first (options, report path, database, button, steps). It then opens a CtlSession, checks
 * the link, runs the steps through a ProcessCommandHost, prints the end, and writes the run report
 * with the exit status that exitOf derives from the result.
 */
#include "processcommand.h"

#include "ctlexit.h"
#include "ctllink.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "processcommandhost.h"
#include "runreportoutput.h"
#include "stderrline.h"
#include "usedfiles.h"

#include "core/app/buttonpaging.h"
#include "core/app/settings.h"
#include "core/process/processdbreader.h"
#include "core/process/processdbschema.h"
#include "core/process/processmessage.h"
#include "core/process/processreport.h"
#include "core/process/processrun.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace tavrel::ctl {

namespace {

/// One tab-separated line of standard output.
QByteArray line(const QStringList &fields)
{
    // For example, {"1","3","Cut","4"} becomes the bytes 1, tab, 3, tab, Cut, tab, 4 and a
    // newline, in the local 8-bit encoding.
    return fields.join(QLatin1Char('\t')).toLocal8Bit() + '\n';
}

/// The reader of --db; the exit status in status when it cannot be had. The home's
/// Tavrel.ini gives the database password; no camcorder and no lock are needed to read.
std::optional<ProcessDbReader> openReader(const CtlOptions &options,
                                          const RecordDatabaseOpener &databases, int &status)
{
    // status is reset first, so the caller reads ExitOk whenever a reader is returned.
    status = ExitOk;
    // The --db path is made absolute, so the reader and its error messages name the full path.
    const Result<ProcessDbReader> reader = ProcessDbReader::forFile(
        databases, QFileInfo(options.value(options.db)).absoluteFilePath());
    if (!reader) {
        status = fail(ExitFile, reader.error().text);
        return std::nullopt;
    }
    return *reader;
}

int listButtons(const ProcessDbReader &reader)
{
    const Result<ProcessButtons> buttons = reader.buttons();
    if (!buttons)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(reader.dbPath(),
                                                            buttons.error().text));
    QByteArray out;
    for (auto it = buttons->titles.cbegin(); it != buttons->titles.cend(); ++it) {
        // Each line holds the page the button is on (computed from its number by ButtonPaging),
        // the button number, its title and its step count.
        out += line({QString::number(ButtonPaging::pageOf(it.key())), QString::number(it.key()),
                     it.value(), QString::number(buttons->stepCounts.value(it.key()))});
    }
    return writeStandardOutput(out);
}

int showButton(const CtlOptions &options, const ProcessDbReader &reader)
{
    bool ok = false;
    // Positional 0 is "process", 1 is "show" and 2 is the button number. Text that is not a
    // number, or a number outside 1..HighestButtonNo, is a usage error before the database is
    // asked.
    const int buttonNo = options.positional().value(2).toInt(&ok);
    if (!ok || buttonNo < 1 || buttonNo > processdb::HighestButtonNo) {
        return fail(ExitUsage,
                    QStringLiteral("the button number is 1..%1").arg(processdb::HighestButtonNo));
    }
    const Result<QList<ProcessStep>> steps = reader.steps(buttonNo);
    if (!steps)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(reader.dbPath(), steps.error().text));
    // An empty step list is how a button without steps shows up. It is reported as a setting error
    // rather than printed as empty output.
    if (steps->isEmpty())
        return fail(ExitSetting, QStringLiteral("no button %1 (it has no steps)").arg(buttonNo));
    QByteArray out;
    for (const ProcessStep &s : *steps) {
        out += line({QString::number(s.No), s.Run, QString::number(s.ModeNo), s.Mode, s.Page,
                     s.Time, s.Data, QString::number(s.NextStep), s.Action});
    }
    return writeStandardOutput(out);
}

/// The answer of --input-key; false when the value is neither ok nor stop.
bool presetReply(const CtlOptions &options, std::optional<OperatorReply> &reply)
{
    // Without --input-key, reply stays empty and true is returned.
    if (!options.isSet(options.inputKey))
        return true;
    // The value is compared in lower case, so "OK" and "Stop" are accepted too. Anything else
    // leaves reply empty, and the has_value() below returns false.
    const QString value = options.value(options.inputKey).toLower();
    if (value == QLatin1String("ok"))
        reply = OperatorReply::Ok;
    else if (value == QLatin1String("stop"))
        reply = OperatorReply::Stop;
    return reply.has_value();
}

/// The button of BUTNO or --title; 0 with the exit status in status when there is none.
int chooseButton(const CtlOptions &options, const ProcessDbReader &reader, int &status)
{
    status = ExitOk;
    // Without --title, the number is positional 1, right after "process". With --title, no
    // positional number is read.
    if (!options.isSet(options.title)) {
        bool ok = false;
        const int buttonNo = options.positional().value(1).toInt(&ok);
        if (ok && buttonNo >= 1 && buttonNo <= processdb::HighestButtonNo)
            return buttonNo;
        status = fail(ExitUsage, QStringLiteral("the button number is 1..%1")
                                     .arg(processdb::HighestButtonNo));
        return 0;
    }
    const Result<ProcessButtons> buttons = reader.buttons();
    if (!buttons) {
        status = fail(ExitFile, QStringLiteral("%1: %2").arg(reader.dbPath(),
                                                              buttons.error().text));
        return 0;
    }
    const QString title = options.value(options.title);
    // The first button whose title matches exactly, case included, is taken in the iteration order
    // of titles.
    for (auto it = buttons->titles.cbegin(); it != buttons->titles.cend(); ++it) {
        if (it.value() == title)
            return it.key();
    }
    // A title that no button has is a setting error, not a usage error, as for a button without
    // steps.
    status = fail(ExitSetting, QStringLiteral("no button titled \"%1\"").arg(title));
    return 0;
}

// The checks run in priority order. An unsafe report gives ExitTransfer whatever else happened.
// Next comes how the run ended. Only a run that ended normally is judged by its verdict. For
// example, a stopped run gives ExitStopped, and an ended run with verdict Ng gives ExitNg.
int exitOf(const ProcessResult &result)
{
    if (result.report.unsafe())
        return ExitTransfer;
    switch (result.end) {
    case ProcessEnd::Stopped:
        return ExitStopped;
    case ProcessEnd::Failed:
        // A run that failed because the unit did not open counts as a link failure; any other
        // failure counts as a transfer failure.
        return result.unitNotOpened ? ExitLink : ExitTransfer;
    case ProcessEnd::Ended:
        break;
    }
    switch (result.verdict()) {
    case Verdict::Ok:
        return ExitOk;
    case Verdict::Ng:
        return ExitNg;
    case Verdict::NotSet:
        // Every step passed over: nothing was done that could be called OK.
        return ExitSetting;
    // An ended run whose verdict is Stopped or Error falls through to ExitTransfer.
    case Verdict::Stopped:
    case Verdict::Error:
        break;
    }
    return ExitTransfer;
}

/// The end of a run as the execution screen words it, on standard error: why a stopped run
/// stopped, what the clean-up did, then the screen's boxes in their order.
void showEnd(CtlSession &session, const ProcessResult &result, const QString &title,
             const ProcessCommandHost &host)
{
    const ProcessMessage end = processMessage(result, title);
    // The time-limit line appears only when the host's own limit passed, so a stop by Ctrl-C is
    // not blamed on --timeout.
    if (result.end == ProcessEnd::Stopped && host.timedOut())
        printLine(QStringLiteral("the time limit (--timeout) passed"));
    if (result.end == ProcessEnd::Ended && result.verdict() == Verdict::NotSet)
        printLine(QStringLiteral("no step of the button is run (Run is \"No\" in every one)"));
    for (const QString &text : end.terminalLines)
        printLine(text);
    // Boxes go through the session's message service, in the order processMessage gave them.
    for (const ProcessMessageBox &box : end.boxes)
        session.context().messages().message(box.text, box.title, box.icon);
}

/// A run that could not start (exit 3) still leaves the report a script waits for.
int notStarted(const CtlOptions &options, const ProcessReportSource &about, int status)
{
    // The result is built by hand: a Failed end with a reason and an empty report. The status
    // passed in goes to writeRunReport with it.
    ProcessResult result;
    result.end = ProcessEnd::Failed;
    result.reason = QStringLiteral("The run did not start: the interface unit, the camcorder "
                                   "or the home could not be used.");
    return writeRunReport(options, result.report, processReportFacts(result, about), status);
}

/// tavrelctl process BUTNO|--title T: runs the button's steps, read straight from its
/// button table (nothing is written to the database), against the camcorder.
int runButton(const CtlOptions &options)
{
    std::optional<OperatorReply> reply;
    if (!presetReply(options, reply))
        return fail(ExitUsage, QStringLiteral("--input-key takes ok or stop"));
    // The value starts at 0, which the host takes as no limit.
    qint64 timeLimitMs = 0;
    if (!options.timeLimitMs(timeLimitMs))
        return fail(ExitUsage, QStringLiteral("--timeout takes seconds, more than 0"));
    if (!options.isSet(options.db))
        return fail(ExitUsage, QStringLiteral("process needs --db FILE"));

    const QDir home(ctlHome(options));
    const QString dbPath = QFileInfo(options.value(options.db)).absoluteFilePath();
    const UsedFile database{dbPath, QStringLiteral("the process database")};
    const QString reportPath = options.value(options.report);
    // The report path is checked against the home's files and the database before anything is
    // opened. An empty selection is used here because none has been read yet. The path is checked
    // again once the session knows its own files.
    if (const int refused = refuseUsedOutput(reportPath, homeFiles(home.path(), {}) << database);
        refused != ExitOk) {
        return refused;
    }
    // The button is read before the camcorder is touched: a script learns of a wrong button
    // or database without a unit.
    const Settings settings(home.filePath(QStringLiteral("Tavrel.ini")));
    if (const Result<void> checked = settings.check(); !checked)
        return fail(ExitSetting, checked.error().text);
    const RecordDatabaseOpener databases(settings);
    int status = ExitOk;
    const std::optional<ProcessDbReader> reader = openReader(options, databases, status);
    if (!reader)
        return status;
    const int buttonNo = chooseButton(options, *reader, status);
    if (buttonNo == 0)
        return status;
    const Result<QList<ProcessStep>> steps = reader->steps(buttonNo);
    if (!steps)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(dbPath, steps.error().text));
    if (steps->isEmpty())
        return fail(ExitSetting, QStringLiteral("no button %1 (it has no steps)").arg(buttonNo));
    const Result<ProcessButtons> buttons = reader->buttons();
    // A failed title lookup leaves the title empty rather than stopping the run. The model starts
    // as --model and is replaced once the session has read the selection.
    ProcessReportSource about{dbPath, buttonNo, buttons ? buttons->titleOf(buttonNo) : QString(),
                              options.value(options.model)};

    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened == ExitLink ? notStarted(options, about, opened) : opened;
    about.model = session.context().selection.ModelName;
    if (const int refused = refuseUsedOutput(reportPath, session.usedFiles() << database);
        refused != ExitOk) {
        return refused;
    }
    // As the start screen: no run without a camcorder that answers.
    if (!linkChecked(session.context()))
        return notStarted(options, about, ExitLink);

    ProcessCommandHost host(session.host(), options.isSet(options.quiet), reply, timeLimitMs);
    ProcessRun run(*steps, session.context().camcorder(), host);
    const ProcessResult result = run.run();
    endProgressLine();
    showEnd(session, result, about.title, host);
    // The report is written and the exit status is derived from the result, after the end has been
    // shown.
    return writeRunReport(options, result.report, processReportFacts(result, about),
                          exitOf(result));
}

/// The forms of process that only read the database, with the positional arguments each
/// takes after "process".
struct ReadingForm {
    // The form as typed after "process".
    const char *name;
    // The number of positionals the form takes after its own name.
    int arguments;
};

} // namespace

int processCommand(const CtlOptions &options)
{
    const QString form = options.positional().value(1);
    static const ReadingForm forms[] = {{"list", 0}, {"show", 1}};
    const ReadingForm *reading = nullptr;
    // A form matches only on its exact name, in lower case as written in forms.
    for (const ReadingForm &f : forms) {
        if (form == QLatin1String(f.name))
            reading = &f;
    }
    // For example, "process 12" has two positionals and a number, so it runs button 12. "process
    // --title T" has one. "process 12 --title T" has two positionals with --title, so it is
    // refused.
    if (!reading) {
        // Anything else names the button to run: a number, or nothing beside --title.
        bool number = false;
        form.toInt(&number);
        const bool byTitle = options.isSet(options.title);
        if (options.positional().size() == (byTitle ? 1 : 2) && (byTitle || number))
            return runButton(options);
        return fail(ExitUsage, QStringLiteral("process takes list, show BUTNO, a button number "
                                              "or --title (see --help)"));
    }
    // For example, "process show 5" must have 2 + 1 = 3 positionals, and "process list" must have
    // 2.
    if (options.positional().size() != 2 + reading->arguments) {
        return fail(ExitUsage, reading->arguments == 0
                                   ? QStringLiteral("process list takes no more arguments")
                                   : QStringLiteral("process show takes one button number"));
    }
    if (!options.isSet(options.db))
        return fail(ExitUsage, QStringLiteral("process %1 needs --db FILE").arg(form));

    // The reading forms open no session and take no lock.
    const QDir home(ctlHome(options));
    const Settings settings(home.filePath(QStringLiteral("Tavrel.ini")));
    if (const Result<void> checked = settings.check(); !checked)
        return fail(ExitSetting, checked.error().text);
    const RecordDatabaseOpener databases(settings);
    int status = ExitOk;
    const std::optional<ProcessDbReader> reader = openReader(options, databases, status);
    if (!reader)
        return status;
    if (form == QLatin1String("list"))
        return listButtons(*reader);
    return showButton(options, *reader);
}

} // namespace tavrel::ctl
