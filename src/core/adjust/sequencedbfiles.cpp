/*
 * Makes, prepares and opens adjustment sequence database files kept in one folder, and on success
 * fills the SequenceSelection's DbPath, SequenceTable and DbDisplayName so that later readers open
 * that file and table. A table is accepted by its shape: findSequenceTable checks its fields
 * against the sequence schema, not only its name. Create_SequenceDb makes the file under an .mdb
 * name, renames it to the sequence extension, then adds the Main table, removing the file again
 * when a later step fails. Prepare_SequenceDb looks at a file before it compacts it, gives it the
 * password and renames its table, while openDefault only looks.
 */
#include "core/adjust/sequencedbfiles.h"

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/plainfilename.h"
#include "core/recorddb/dberror.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tavrel {

namespace {

/// The sequence table of db: preferred if it is one, else fallback; empty when neither.
QString findSequenceTable(const RecordDatabase &db, const QString &preferred,
                          const QString &fallback)
{
    // The preferred name is tried first, so when both are sequence tables the preferred one wins;
    // an empty name is skipped.
    for (const QString &name : {preferred, fallback}) {
        if (name.isEmpty())
            continue;
        const Result<DbTableDef> def = db.tableDef(name);
        if (def && sequencedb::isSequenceTable(*def))
            return def->name;
    }
    return {};
}

/// A name whose database file cannot be made: the technician is asked for another one.
Error nameRefused(const Error &why)
{
    // The text and engine code of why are kept, but the kind becomes Refused, so the caller asks
    // for another name.
    return Error{why.text, ErrorKind::Refused, why.engineCode};
}

/// A file that is no sequence database: the file named, and why.
Error notASequenceDb(SequenceSelection &selection, const QString &path, const Error &why)
{
    // The selection's database is closed first, so after any of these failures no database stays
    // selected.
    selection.closeDatabase();
    return Error{QStringLiteral("%1 is no adjustment sequence database: %2")
                     .arg(QDir::toNativeSeparators(path), why.text),
                 why.kind, why.engineCode};
}

} // namespace

// "C:/Models" and "C:/Models/" both give "C:/Models/AutoAdj/"; an empty root gives "/AutoAdj/".
QString sequenceDbFolder(const QString &modelRoot)
{
    QString folder = modelRoot;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("AutoAdj/");
}

SequenceDbFiles::SequenceDbFiles(const RecordDatabaseOpener &databases, QString folder)
    : m_databases(databases), m_folder(std::move(folder))
{
    // With the slash ensured here, every method builds a path as m_folder + name.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

Result<void> SequenceDbFiles::Create_SequenceDb(SequenceSelection &selection,
                                                const QString &name)
{
    // A typed name never leaves the folder: "../x" or "C:x" is not a database name.
    if (!isPlainFileName(name))
        return Error{plainFileNameError(name), ErrorKind::Refused};
    const QString base = m_folder + name;
    const QString made = base + QStringLiteral(".mdb");
    const QString file = base + sequencedb::extension();
    // A file that already has the final name is refused before anything is made, so it is never
    // touched.
    if (QFileInfo::exists(file))
        return nameRefused(dbError(dberr::FileExists, file));
    QDir().mkpath(m_folder);

    // Remembered so that a failed create removes the .mdb only when it was not there before.
    const bool madeBefore = QFileInfo::exists(made);
    Result<RecordDatabase> created = m_databases.create(made);
    if (!created) {
        if (!madeBefore)
            QFile::remove(made);
        return nameRefused(created.error());
    }
    // The new database is closed before renameFile moves the file by its path.
    created->close();
    if (Result<void> renamed = RecordDatabase::renameFile(made, file); !renamed) {
        QFile::remove(made);
        return nameRefused(renamed.error());
    }

    // The block ends db's life before the file may be removed below.
    Result<void> status;
    {
        Result<RecordDatabase> db = m_databases.open(file);
        // A failed open becomes the status as well, so both failures take the same path below.
        status = db ? db->createTable(sequencedb::tableDef(sequencedb::mainTable()))
                    : Result<void>(db.error());
    }
    if (!status) {
        // The file is ours and useless without its table.
        QFile::remove(file);
        // Unlike nameRefused, the error keeps its own kind, since the name itself was usable.
        return Error{QStringLiteral("The database %1 could not be made: %2")
                         .arg(QDir::toNativeSeparators(file), status.error().text),
                     status.error().kind, status.error().engineCode};
    }
    // The selection is only filled once file and table exist; StartPage is left as it was.
    selection.DbPath = file;
    selection.SequenceTable = sequencedb::mainTable();
    selection.DbDisplayName = name;
    return {};
}

Result<void> SequenceDbFiles::Prepare_SequenceDb(SequenceSelection &selection,
                                                 const QString &path)
{
    // For "C:/x/Cam.v2.adb" this is "Cam.v2", the fallback table name and the display name.
    const QString title = QFileInfo(path).completeBaseName();
    if (!QFileInfo(path).isFile())
        return notASequenceDb(selection, path,
                              {QStringLiteral("the file cannot be found."),
                               ErrorKind::FileMissing});

    // Looked at before anything is changed: another kind of file is left as it was.
    {
        // This first open ends with the block, so the file is closed again before it is compacted.
        Result<RecordDatabase> db = m_databases.open(path);
        if (!db)
            return notASequenceDb(selection, path, db.error());
        // Main is preferred; a table named like the file is the fallback.
        if (findSequenceTable(*db, sequencedb::mainTable(), title).isEmpty()) {
            return notASequenceDb(selection, path,
                                  {QStringLiteral("it has no sequence table %1 or %2.")
                                       .arg(sequencedb::mainTable(), title),
                                   ErrorKind::Refused});
        }
    }

    QFile file(path);
    // A file without owner write permission gets it added before it is compacted.
    if (!(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    // A database that cannot be compacted is used as it is.
    m_databases.compact(path);

    // Opened again, after compacting, for the password and the table rename.
    Result<RecordDatabase> db = m_databases.open(path);
    if (!db)
        return notASequenceDb(selection, path, db.error());
    // A file that cannot be given the password is still used, as it is.
    m_databases.protect(*db);
    const QString table = findSequenceTable(*db, sequencedb::mainTable(), title);
    // The comparison ignores case, so a table "MAIN" keeps its name while the selection records
    // mainTable().
    if (table.compare(sequencedb::mainTable(), Qt::CaseInsensitive) != 0) {
        if (Result<void> renamed = db->renameTable(table, sequencedb::mainTable()); !renamed)
            return notASequenceDb(selection, path, renamed.error());
    }
    selection.DbPath = path;
    selection.SequenceTable = sequencedb::mainTable();
    selection.DbDisplayName = title;
    selection.StartPage = 1;
    return {};
}

// The selection is closed first, so every failure below leaves no database open.
Result<void> SequenceDbFiles::openDefault(SequenceSelection &selection,
                                          const QString &modelName)
{
    selection.closeDatabase();
    if (!isPlainFileName(modelName))
        return Error{QStringLiteral("No model is chosen.")};
    const QString file = m_folder + modelName + sequencedb::extension();
    if (!QFileInfo(file).isFile())
        return dbError(dberr::DatabaseFileNotFound, file);
    Result<RecordDatabase> db = m_databases.open(file);
    if (!db)
        return db.error();
    // Here the table named like the model is preferred over Main, the reverse of
    // Prepare_SequenceDb, and the name found is kept as it is.
    const QString table = findSequenceTable(*db, modelName, sequencedb::mainTable());
    if (table.isEmpty())
        return dbError(dberr::TableNotFound, modelName);
    selection.DbPath = file;
    selection.SequenceTable = table;
    selection.DbDisplayName = modelName;
    selection.StartPage = 1;
    return {};
}

} // namespace tavrel
