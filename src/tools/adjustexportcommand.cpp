#include "adjustexportcommand.h"

#include "ctlexit.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "stderrline.h"
#include "usedfiles.h"

#include "core/adjust/sequencecheck.h"
#include "core/adjust/sequencecsv.h"
#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequencesource.h"
#include "core/app/appfolder.h"
#include "core/app/currentselection.h"
#include "core/app/instancelock.h"
#include "core/app/settings.h"
#include "core/app/textfile.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel::ctl {

namespace {

/// The highest button number: 99 pages of 12 buttons.
constexpr int HighestButNo = 99 * 12;

/// The button number of the argument at index; 0 (with the message printed) when it is none.
int buttonArgument(const CtlOptions &options, int index, int &status)
{
    bool ok = false;
    const int butNo = options.positional().value(index).toInt(&ok);
    if (ok && butNo >= 1 && butNo <= HighestButNo)
        return butNo;
    status = fail(ExitUsage, QStringLiteral("the button number is 1..%1").arg(HighestButNo));
    return 0;
}

/// The home's settings and the sequence database of --db or of the model: what export and
/// import stand on. Neither talks to a camcorder, so no session is opened.
struct DatabaseHome {
    explicit DatabaseHome(const CtlOptions &options)
        : home(resolveHome(options.isSet(options.home)
                               ? QStringList{QStringLiteral("--home"), options.value(options.home)}
                               : QStringList(),
                           qEnvironmentVariable("TAVREL_HOME"))),
          settings(home.filePath(QStringLiteral("Tavrel.ini"))), databases(settings)
    {
    }

    int find(const CtlOptions &options)
    {
        if (const Result<void> checked = settings.check(); !checked)
            return fail(ExitSetting, checked.error().text);
        QString path;
        QString legacyTable;
        if (options.isSet(options.db)) {
            path = QFileInfo(options.value(options.db)).absoluteFilePath();
            legacyTable = QFileInfo(path).completeBaseName();
        } else {
            legacyTable = options.isSet(options.model) ? options.value(options.model)
                                                       : settings.selection().model;
            if (legacyTable.isEmpty())
                return fail(ExitSetting, QStringLiteral("no model selected (Tavrel.ini, "
                                                        "--model or --db)"));
            path = sequenceDbFolder(home.filePath(QStringLiteral("Model")) + QLatin1Char('/'))
                   + legacyTable + sequencedb::extension();
        }
        Result<SequenceSource> found = findSequenceSource(databases, path, legacyTable);
        if (!found)
            return fail(ExitFile, found.error().text);
        source = *found;
        return ExitOk;
    }

    /// The files an output may not replace: the home's and the database.
    QList<UsedFile> usedFiles(const CtlOptions &options) const
    {
        CurrentSelection selection;
        ReadCurrentSelection(settings, selection);
        options.applySelection(selection);
        setSelectionPaths(selection, home.filePath(QStringLiteral("Model")));
        QList<UsedFile> files = homeFiles(home.path(), selection);
        files.append({source.path, QStringLiteral("the sequence database")});
        return files;
    }

    QDir home;
    Settings settings;
    RecordDatabaseOpener databases;
    SequenceSource source;
};

} // namespace

int adjustExportCommand(const CtlOptions &options)
{
    if (options.positional().size() != 3)
        return fail(ExitUsage, QStringLiteral("adjust export takes a button number"));
    int status = ExitOk;
    const int butNo = buttonArgument(options, 2, status);
    if (butNo == 0)
        return status;
    DatabaseHome at(options);
    if (const int found = at.find(options); found != ExitOk)
        return found;
    const SequenceDbReader reader(at.databases, at.source.path, at.source.table);
    const Result<QList<SequenceStep>> steps = reader.steps(butNo);
    if (!steps)
        return fail(ExitFile, QStringLiteral("%1: %2").arg(at.source.path, steps.error().text));
    if (steps->isEmpty())
        return fail(ExitSetting, QStringLiteral("button %1 has no sequence").arg(butNo));
    const QByteArray csv = writeSequenceCsv(*steps);
    const QString path = options.isSet(options.output) ? options.value(options.output)
                                                       : QStringLiteral("-");
    if (const int refused = refuseUsedOutput(path, at.usedFiles(options)); refused != ExitOk)
        return refused;
    if (path == QLatin1String("-"))
        return writeStandardOutput(csv);
    // Whole or not at all: a file that was there stays as it was when writing fails.
    if (const Result<void> written = writeFileBytes(path, csv); !written)
        return fail(ExitFile, written.error().text);
    return ExitOk;
}

int adjustImportCommand(const CtlOptions &options)
{
    if (options.positional().size() != 4)
        return fail(ExitUsage, QStringLiteral("adjust import takes a file and a button number"));
    int status = ExitOk;
    const int butNo = buttonArgument(options, 3, status);
    if (butNo == 0)
        return status;
    const QString path = options.positional().at(2);
    // An endless file (a device) or a pipe nobody writes to is refused, not read for ever.
    const Result<QByteArray> bytes = readFileBytes(path, kTextFileLimit);
    if (!bytes)
        return fail(ExitFile, bytes.error().text);
    const SequenceCsvImport read = readSequenceCsv(*bytes, butNo);
    if (!read.problems.isEmpty()) {
        for (const QString &problem : read.problems)
            printLine(QStringLiteral("%1: %2").arg(path, problem));
        return fail(ExitFile, QStringLiteral("%1: nothing imported").arg(path));
    }
    // What the run would make of it is told, and stops nothing.
    for (const SequenceCheckLine &line : checkSequence(read.steps))
        printLine(QStringLiteral("check: ") + sequenceCheckText(line));

    DatabaseHome at(options);
    // Tavrel may have this database open: one program per home, as for every change.
    InstanceLock lock(at.home.filePath(QStringLiteral("Tavrel.lock")));
    if (const int locked = takeHomeLock(lock, at.home.path()); locked != ExitOk)
        return locked;
    if (const int found = at.find(options); found != ExitOk)
        return found;
    SequenceDbTables tables(at.databases, at.source.path, at.source.table);
    // The steps pass through the working table, and the sequence is replaced from it in one
    // transaction: the stored sequence stays whole when anything fails.
    Result<void> done = tables.Make_WorkTable();
    if (done)
        done = tables.replaceWorkSteps(read.steps);
    if (done)
        done = tables.Save_WorkTable(butNo, read.title);
    tables.Drop_Table(sequencedb::workTable());
    if (!done)
        return fail(ExitFile, QStringLiteral("%1: the sequence was not replaced (%2)")
                                  .arg(at.source.path, done.error().text));
    printLine(QStringLiteral("button %1: %2 steps imported from %3")
                  .arg(butNo)
                  .arg(read.steps.size())
                  .arg(path));
    return ExitOk;
}

} // namespace tavrel::ctl
