#include "core/process/processdbfiles.h"

#include "core/app/plainfilename.h"
#include "core/process/processdbschema.h"
#include "core/process/processselection.h"
#include "core/recorddb/dberror.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tavrel {

namespace {

/// Why a new file could not be made: a missing folder means the home has no model data;
/// anything else asks the technician for another name. The engine's number is kept.
Error newFileRefused(const Error &why)
{
    if (why.engineCode == dberr::InvalidPath)
        return Error{why.text, ErrorKind::FileMissing, why.engineCode};
    return Error{why.text, ErrorKind::Refused, why.engineCode};
}

/// A file the technician chose that cannot be used: the file named, and why.
Error notUsable(const QString &path, const Error &why)
{
    return Error{QStringLiteral("%1 cannot be used as a process database: %2")
                     .arg(QDir::toNativeSeparators(path), why.text),
                 why.kind, why.engineCode};
}

/// Makes the table; when that fails, drops a Work left over and tries once more.
Result<void> createOrRetry(RecordDatabase &db, const DbTableDef &table)
{
    if (db.createTable(table))
        return {};
    db.dropTable(processdb::workTable());
    return db.createTable(table);
}

/// Whether the file has a button step table, under its own name or under the older one.
bool hasButtonTable(const RecordDatabase &db, const QString &title)
{
    return db.hasTable(processdb::buttonTable())
           || db.hasTable(processdb::legacyButtonTable(title));
}

/// Renames the action list the selection names to MainNT; a rename that fails is no fault
/// (the table is already MainNT, or missing), the table is looked for under MainNT after.
void renameActionTable(RecordDatabase &db, ProcessSelection &selection)
{
    db.renameTable(selection.ActionTable, processdb::actionTable());
    selection.ActionTable = processdb::actionTable();
}

} // namespace

QString processDbFolder(const QString &modelRoot)
{
    QString folder = modelRoot;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Process/");
}

ProcessDbFiles::ProcessDbFiles(const RecordDatabaseOpener &databases, QString folder)
    : m_databases(databases), m_folder(std::move(folder))
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

Result<QString> ProcessDbFiles::Create_ProcessTable(const RecordDatabaseOpener &databases,
                                                    const QString &path,
                                                    const DbTableDef &table, bool newFile)
{
    QString file = path;
    if (newFile) {
        const QString made = path + QStringLiteral(".mdb");
        file = path + processdb::extension();
        // An ".mdb" that was there is someone's file: it is never removed.
        const bool madeBefore = QFileInfo::exists(made);
        Result<RecordDatabase> created = databases.create(made);
        if (!created) {
            if (!madeBefore)
                QFile::remove(made);
            return newFileRefused(created.error());
        }
        created->close();
        if (Result<void> renamed = RecordDatabase::renameFile(made, file); !renamed) {
            QFile::remove(made);
            return newFileRefused(renamed.error());
        }
    } else if (!file.endsWith(processdb::extension(), Qt::CaseInsensitive)
               && !file.endsWith(processdb::switchCheckExtension(), Qt::CaseInsensitive)) {
        file += processdb::extension();
    }

    Result<void> status;
    {
        Result<RecordDatabase> db = databases.open(file);
        status = db ? createOrRetry(*db, table) : Result<void>(db.error());
    }
    if (!status) {
        // A new file is ours and useless without its table.
        if (newFile)
            QFile::remove(file);
        return status.error();
    }
    return file;
}

Result<void> ProcessDbFiles::Create_ProcessDb(ProcessSelection &selection,
                                              const QString &name) const
{
    if (name.isEmpty())
        return Error{QStringLiteral("No name was given."), ErrorKind::Cancelled};
    // A typed name never leaves the folder: "../x" or "C:x" is not a database name.
    if (!isPlainFileName(name))
        return Error{plainFileNameError(name), ErrorKind::Refused, dberr::InvalidName};
    const QString base = m_folder + name;
    if (QFileInfo::exists(base + processdb::extension())) {
        const Error exists = dbError(dberr::FileExists, base + processdb::extension());
        return Error{exists.text, ErrorKind::Refused, exists.engineCode};
    }
    Result<QString> file =
        Create_ProcessTable(m_databases, base, processdb::actionTableDef(), true);
    if (!file)
        return file.error();
    Result<QString> complete =
        Create_ProcessTable(m_databases, *file, processdb::buttonTableDef(), false);
    if (!complete) {
        QFile::remove(*file);
        return Error{QStringLiteral("The database %1 could not be made: %2")
                         .arg(QDir::toNativeSeparators(*file), complete.error().text),
                     complete.error().kind, complete.error().engineCode};
    }
    selection.ProcDbPath = *file;
    selection.ActionTable = processdb::actionTable();
    selection.ButtonTable = processdb::buttonTable();
    selection.ProcDbTitle = name;
    selection.ProcPage = 1;
    return {};
}

Result<void> ProcessDbFiles::Prepare_ProcessDb(ProcessSelection &selection,
                                               const QString &path) const
{
    const QString title = QFileInfo(path).completeBaseName();
    if (!QFileInfo(path).isFile()) {
        return notUsable(path, {QStringLiteral("the file cannot be found."),
                                ErrorKind::FileMissing, dberr::DatabaseFileNotFound});
    }
    // Looked at before anything is changed: a file in use or of another kind stays as it was.
    {
        Result<RecordDatabase> db = m_databases.openReadOnly(path);
        if (!db)
            return notUsable(path, db.error());
        if (!hasButtonTable(*db, title)) {
            return notUsable(path, {QStringLiteral("it has no button step table %1 or %2.")
                                        .arg(processdb::buttonTable(),
                                             processdb::legacyButtonTable(title)),
                                    ErrorKind::Refused, dberr::TableNotFound});
        }
    }

    QFile file(path);
    const QFileDevice::Permissions permissions = file.permissions();
    if (!(permissions & QFileDevice::WriteOwner))
        file.setPermissions(permissions | QFileDevice::WriteOwner);
    if (Result<void> compacted = m_databases.compact(path); !compacted) {
        file.setPermissions(permissions);
        return notUsable(path, compacted.error());
    }

    Result<RecordDatabase> db = m_databases.open(path);
    if (!db)
        return notUsable(path, db.error());
    // A file that cannot be given the password is still used, as it is.
    m_databases.protect(*db);
    ProcessSelection chosen = selection;
    chosen.ProcDbPath = path;
    chosen.ActionTable = processdb::legacyActionTable(title);
    chosen.ButtonTable = processdb::legacyButtonTable(title);
    if (Result<Recordset> buttons = Open_ButtonTable(*db, chosen); !buttons)
        return notUsable(path, buttons.error());
    chosen.ProcDbTitle = title;
    chosen.ProcPage = 1;
    selection = chosen;
    return {};
}

Result<Recordset> ProcessDbFiles::Open_ButtonTable(RecordDatabase &db,
                                                   ProcessSelection &selection)
{
    Result<Recordset> rows = db.openTable(processdb::buttonTable());
    if (!rows && rows.engineCode() == dberr::TableNotFound) {
        // An older database names its tables after the file; a rename that fails leaves the
        // table to be looked for under the new name.
        renameActionTable(db, selection);
        db.renameTable(selection.ButtonTable, processdb::buttonTable());
        selection.ButtonTable = processdb::buttonTable();
        return db.openTable(processdb::buttonTable());
    }
    if (rows) {
        selection.ActionTable = processdb::actionTable();
        selection.ButtonTable = processdb::buttonTable();
    }
    return rows;
}

Result<Recordset> ProcessDbFiles::Open_ActionTable(RecordDatabase &db,
                                                   ProcessSelection &selection)
{
    Result<Recordset> rows = db.openTable(processdb::actionTable());
    if (!rows && rows.engineCode() == dberr::TableNotFound) {
        renameActionTable(db, selection);
        return db.openTable(processdb::actionTable());
    }
    if (rows)
        selection.ActionTable = processdb::actionTable();
    return rows;
}

Result<DbTableDef> ProcessDbFiles::actionTableDef(RecordDatabase &db,
                                                  ProcessSelection &selection)
{
    Result<DbTableDef> def = db.tableDef(selection.ActionTable);
    if (!def && def.engineCode() == dberr::ItemNotFound) {
        renameActionTable(db, selection);
        return db.tableDef(processdb::actionTable());
    }
    return def;
}

} // namespace tavrel
