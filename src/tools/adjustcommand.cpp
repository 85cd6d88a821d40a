/*
 * Carries out the adjust subcommand of the command-line tool, sending export, import, list or a
 * sequence run to the right place. list reads the sequence database named by --db, or the model's
 * default one, from the home's settings alone, without a camcorder session. A run checks its
 * options, opens a CtlSession, finds the database and the button, and runs AdjustmentRun on the
 * session's unit through an AdjustCommandHost. It then reports the end on standard error and
 * through the message service, and writes the --report file. Each step yields an exit status, and
 * the first one other than ExitOk ends the command.
 */
#include "adjustcommand.h"

#include "adjustcommandhost.h"
#include "adjustexportcommand.h"
#include "ctlexit.h"
#include "ctllink.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "runreportoutput.h"
#include "stderrline.h"
#include "usedfiles.h"

#include "core/adjust/adjustmentmessage.h"
#include "core/adjust/adjustmentreport.h"
#include "core/adjust/adjustmentrun.h"
#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencesource.h"
#include "core/app/currentselection.h"
#include "core/app/settings.h"
#include "core/modelcfg/modelsession.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/transfer/settingreaders.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tavrel::ctl {

namespace {

/// The highest button number: 99 pages of 12 buttons.
constexpr int HighestButNo = 99 * 12;

/// The database of --db, or the model's default one, and its sequence table: the table named
/// like the file (or the model, for the default database) in older databases, else Main.
/// The file is only read: nothing is compacted, protected or renamed.
int findSource(const CtlOptions &options, const RecordDatabaseOpener &databases,
               const QString &modelRoot, const QString &modelName, SequenceSource &source)
{
    // The legacy table name follows the file: --db dir/Cam.ext gives "Cam", and completeBaseName
    // keeps inner dots, so "a.b.ext" gives "a.b". Without --db, the path is the model's file in
    // the sequence folder and the table takes the model's name.
    QString legacyTable = modelName;
    QString path;
    if (options.isSet(options.db)) {
        path = QFileInfo(options.value(options.db)).absoluteFilePath();
        legacyTable = QFileInfo(path).completeBaseName();
    } else {
        path = sequenceDbFolder(modelRoot) + modelName + sequencedb::extension();
    }
    Result<SequenceSource> found = findSequenceSource(databases, path, legacyTable);
    if (!found)
        return fail(ExitFile, found.error().text);
    source = *found;
    return ExitOk;
}

/// The model of the home's selection or --model, for the default database of list.
QString modelForList(const CtlOptions &options, const Settings &settings)
{
    // --model takes precedence over the selection saved in the home's settings.
    if (options.isSet(options.model))
        return options.value(options.model);
    CurrentSelection selection;
    ReadCurrentSelection(settings, selection);
    return selection.ModelName;
}

int listSequences(const CtlOptions &options)
{
    // Listing reads no camcorder: the home's settings are enough, no session is opened.
    const QDir home(ctlHome(options));
    const Settings settings(home.filePath(QStringLiteral("Tavrel.ini")));
    if (const Result<void> checked = settings.check(); !checked)
        return fail(ExitSetting, checked.error().text);
    const QString model = modelForList(options, settings);
    // With --db an empty model is accepted, since findSource then takes the path from --db and the
    // table from its file name.
    if (model.isEmpty() && !options.isSet(options.db))
        return fail(ExitSetting, QStringLiteral("no model selected (Tavrel.ini, --model or "
                                                "--db)"));
    const RecordDatabaseOpener databases(settings);
    SequenceSource source;
    if (const int found = findSource(options, databases,
                                     home.filePath(QStringLiteral("Model")) + QLatin1Char('/'),
                                     model, source);
        found != ExitOk)
        return found;
    const SequenceDbReader reader(databases, source.path, source.table);
    const Result<SequenceButtons> buttons = reader.buttons();
    if (!buttons)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(source.path, buttons.error().text));
    // Prints one tab-separated line per button: number, title and step count, for example
    // "13\tFocus\t42". A button whose steps cannot be read ends the listing with ExitFile, after
    // the lines already printed.
    for (auto it = buttons->titles.cbegin(); it != buttons->titles.cend(); ++it) {
        const Result<QList<SequenceStep>> steps = reader.steps(it.key());
        if (!steps)
            return fail(ExitFile, QStringLiteral("%1: %2").arg(source.path, steps.error().text));
        std::fprintf(stdout, "%d\t%s\t%lld\n", it.key(), it.value().toLocal8Bit().constData(),
                     static_cast<long long>(steps->size()));
    }
    std::fflush(stdout);
    return ExitOk;
}

/// The button of BUTNO or --title; 0 with the exit status in status when there is none.
int chooseButton(const CtlOptions &options, const SequenceDbReader &reader, int &status)
{
    // 0 can mean no button because numbers start at 1. Without --title, the number is the second
    // positional argument: "adjust 13" gives 13, while "0", "1189" or a non-number is a usage
    // error, as HighestButNo is 99 * 12 = 1188.
    status = ExitOk;
    if (!options.isSet(options.title)) {
        bool ok = false;
        const int butNo = options.positional().value(1).toInt(&ok);
        if (ok && butNo >= 1 && butNo <= HighestButNo)
            return butNo;
        status = fail(ExitUsage, QStringLiteral("the button number is 1..%1").arg(HighestButNo));
        return 0;
    }
    const Result<SequenceButtons> buttons = reader.buttons();
    if (!buttons) {
        status = fail(ExitFile, buttons.error().text);
        return 0;
    }
    const QString title = options.value(options.title);
    // Titles are matched exactly, case included; when two buttons share a title, the first one the
    // iteration meets is taken.
    for (auto it = buttons->titles.cbegin(); it != buttons->titles.cend(); ++it) {
        if (it.value() == title)
            return it.key();
    }
    status = fail(ExitSetting, QStringLiteral("no sequence titled \"%1\"").arg(title));
    return 0;
}

/// The answer of --input-key; false when the value is none of ok, ng, stop.
bool presetKey(const CtlOptions &options, std::optional<KeyAnswer> &key)
{
    // Without --input-key, key stays empty and the check passes.
    if (!options.isSet(options.inputKey))
        return true;
    // The value is lower-cased first, so "OK" and "Stop" are accepted. Any other value leaves key
    // empty, and the function returns false.
    const QString value = options.value(options.inputKey).toLower();
    if (value == QLatin1String("ok"))
        key = KeyAnswer::Ok;
    else if (value == QLatin1String("ng"))
        key = KeyAnswer::Ng;
    else if (value == QLatin1String("stop"))
        key = KeyAnswer::Stop;
    return key.has_value();
}

/// The page and address of each write-enable byte of the model.
QList<std::pair<int, int>> writeEnableAddresses(CtlSession &session)
{
    QList<std::pair<int, int>> addresses;
    // Taken from the model of the session's context as (page, address) pairs for AdjustmentRun.
    for (const UnitByte &b : writeEnableBytes(currentModel(session.context())))
        addresses.append({b.page, b.address});
    return addresses;
}

int exitOf(const AdjustmentResult &result)
{
    // An unsafe report outranks the end: even a run that ended normally exits with ExitTransfer. A
    // Failed end, or any value outside the listed cases, also gives ExitTransfer.
    if (result.report.unsafe())
        return ExitTransfer;
    switch (result.end) {
    case AdjustmentEnd::NoData:
        return ExitSetting;
    case AdjustmentEnd::Ended:
        return ExitOk;
    case AdjustmentEnd::Ng:
        return ExitNg;
    case AdjustmentEnd::Stopped:
        return ExitStopped;
    case AdjustmentEnd::Failed:
        break;
    }
    return ExitTransfer;
}

/// The end of a run as the screen words it, on standard error: why a stopped run stopped,
/// what the clean-up did, then the screen's message as the last line.
void showEnd(CtlSession &session, const AdjustmentResult &result, const QString &title,
             const AdjustCommandHost &host)
{
    const AdjustmentMessage end =
        adjustmentMessage(result, title, session.context().selection.Language);
    // The time-limit line appears only for a stopped run whose host saw --timeout pass.
    if (result.end == AdjustmentEnd::Stopped && host.timedOut())
        std::fprintf(stderr, "tavrelctl: the time limit (--timeout) passed\n");
    for (const QString &line : end.terminalLines)
        std::fprintf(stderr, "tavrelctl: %s\n", line.toLocal8Bit().constData());
    // The screen's message comes last, through the message service, after the lines on standard
    // error.
    session.context().messages().message(end.text, end.title, end.icon);
}

/// Writes the report of --report, if asked for.
int writeReport(const CtlOptions &options, const AdjustmentResult &result,
                const AdjustmentReportSource &about, int status)
{
    return writeRunReport(options, result.report, adjustmentReportFacts(result, about), status);
}

/// A run that could not start (exit 3) still leaves the report a script waits for.
int notStarted(const CtlOptions &options, const AdjustmentReportSource &about, int status)
{
    // Builds a default result marked Failed with a fixed reason. The report's facts come from
    // about, which may hold only what the options gave.
    AdjustmentResult result;
    result.end = AdjustmentEnd::Failed;
    result.reason = QStringLiteral("The run did not start: the interface unit, the camcorder "
                                   "or the home could not be used.");
    return writeReport(options, result, about, status);
}

int runSequence(const CtlOptions &options)
{
    std::optional<KeyAnswer> key;
    // Checks run before any session is opened: --input-key, --timeout, the argument count, and
    // then the report path against the home's files. With --title only one positional argument is
    // allowed; otherwise the button number follows it.
    if (!presetKey(options, key))
        return fail(ExitUsage, QStringLiteral("--input-key takes ok, ng or stop"));
    qint64 timeLimitMs = 0;
    if (!options.timeLimitMs(timeLimitMs))
        return fail(ExitUsage, QStringLiteral("--timeout takes seconds, more than 0"));
    const bool byTitle = options.isSet(options.title);
    if (options.positional().size() != (byTitle ? 1 : 2))
        return fail(ExitUsage, QStringLiteral("adjust takes list, a button number or --title"));

    // Holds what is known before the session opens, for the report of a run that did not start.
    // That is the --db path (empty without it) and the button number (0 for a title or a
    // non-number).
    const AdjustmentReportSource unknown{options.value(options.db),
                                         options.positional().value(1).toInt(), {}};
    if (const int refused = refuseUsedOutput(options.value(options.report),
                                             homeFiles(ctlHome(options), {}));
        refused != ExitOk) {
        return refused;
    }
    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened == ExitLink ? notStarted(options, unknown, opened) : opened;
    SequenceSource source;
    const RecordDatabaseOpener databases(session.context().settings());
    if (const int found =
            findSource(options, databases, session.context().modelRoot(),
                       session.context().selection.ModelName, source);
        found != ExitOk) {
        return found;
    }
    // The report path is checked again, now against the files the session uses and the sequence
    // database, which are known only after opening.
    QList<UsedFile> used = session.usedFiles();
    used.append({source.path, QStringLiteral("the sequence database")});
    if (const int refused = refuseUsedOutput(options.value(options.report), used);
        refused != ExitOk) {
        return refused;
    }
    const SequenceDbReader reader(databases, source.path, source.table);
    int status = ExitOk;
    const int butNo = chooseButton(options, reader, status);
    if (butNo == 0)
        return status;
    const Result<QList<SequenceStep>> steps = reader.steps(butNo);
    if (!steps)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(source.path, steps.error().text));
    // The title comes from the first step, so a button with no steps has none.
    const QString title = steps->isEmpty() ? QString() : steps->first().ButtonTitle;

    AdjustCommandHost host(session.host(), options.isSet(options.quiet), key, timeLimitMs);
    AdjustmentResult result;
    // A button with no steps is neither link-checked nor run: the default-constructed result goes
    // straight to showEnd, exitOf and the report.
    if (!steps->isEmpty()) {
        // As the start screen: no run without a camcorder that answers.
        if (!linkChecked(session.context()))
            return notStarted(options, {source.path, butNo, title}, ExitLink);
        AdjustmentRun run(*steps, session.context().unit(), host,
                          writeEnableAddresses(session));
        // Only a model with sub pages gets a mode switch, built from the sub-page switch's page,
        // address and its two values.
        if (const ModelSession &model = session.context().modelSession; model.hasSubPages()) {
            const SubPageSwitch sub = model.subPageSwitch();
            run.setModeSwitch(
                PageModeSwitch{sub.page, sub.address, sub.subValue, sub.normalValue});
        }
        result = run.run();
    }
    // The progress line is ended before the end messages go to standard error.
    endProgressLine();
    showEnd(session, result, title, host);
    status = exitOf(result);

    // The report is written last, with the status from exitOf; whatever writeRunReport returns
    // becomes the command's exit.
    return writeReport(options, result, {source.path, butNo, title}, status);
}

} // namespace

int adjustCommand(const CtlOptions &options)
{
    // The second positional argument picks the action. export, import and list go to their own
    // commands; anything else, a number included, starts a run.
    if (options.positional().value(1) == QLatin1String("export"))
        return adjustExportCommand(options);
    if (options.positional().value(1) == QLatin1String("import"))
        return adjustImportCommand(options);
    if (options.positional().value(1) == QLatin1String("list")) {
        if (options.positional().size() != 2)
            return fail(ExitUsage, QStringLiteral("adjust list takes no more arguments"));
        return listSequences(options);
    }
    return runSequence(options);
}

} // namespace tavrel::ctl
