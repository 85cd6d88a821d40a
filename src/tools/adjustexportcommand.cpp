#include "adjustexportcommand.h"

#include "ctlexit.h"
#include "ctloptions.h"

#include "core/adjust/sequencecheck.h"
#include "core/adjust/sequencecsv.h"
#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequencesource.h"
#include "core/app/appfolder.h"
#include "core/app/instancelock.h"
#include "core/app/settings.h"
#include "core/app/textfile.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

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
    if (path == QLatin1String("-")) {
        std::fwrite(csv.constData(), 1, std::size_t(csv.size()), stdout);
        std::fflush(stdout);
        return ExitOk;
    }
    // Whole or not at all: a file that was there stays as it was when writing fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        return fail(ExitFile, QStringLiteral("%1: cannot be written (%2)")
                                  .arg(path, file.errorString()));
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
            std::fprintf(stderr, "tavrelctl: %s: %s\n", path.toLocal8Bit().constData(),
                         problem.toLocal8Bit().constData());
        return fail(ExitFile, QStringLiteral("%1: nothing imported").arg(path));
    }
    // What the run would make of it is told, and stops nothing.
    for (const SequenceCheckLine &line : checkSequence(read.steps))
        std::fprintf(stderr, "tavrelctl: check: %s\n",
                     sequenceCheckText(line).toLocal8Bit().constData());

    DatabaseHome at(options);
    // Tavrel may have this database open: one program per home, as for every change.
    InstanceLock lock(at.home.filePath(QStringLiteral("Tavrel.lock")));
    if (!lock.tryAcquire() && lock.heldByOther())
        return fail(ExitLink, QStringLiteral("%1 is working on this home; close it first")
                                  .arg(lock.holder().isEmpty() ? QStringLiteral("Tavrel")
                                                               : lock.holder()));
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
    std::fprintf(stderr, "tavrelctl: button %d: %lld steps imported from %s\n", butNo,
                 static_cast<long long>(read.steps.size()), path.toLocal8Bit().constData());
    return ExitOk;
}

} // namespace tavrel::ctl
