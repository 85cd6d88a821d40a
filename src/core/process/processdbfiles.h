#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;
class Recordset;
struct DbTableDef;
struct ProcessSelection;

/// The folder of the process databases below the model root: modelRoot/Process/.
QString processDbFolder(const QString &modelRoot);

/// Making and preparing process database files in their folder, and opening their tables under
/// the names older databases gave them. A success fills the selection; a failure leaves the
/// selection and every file that was there as they were. Nothing is shown: the front end
/// words what the result says.
class ProcessDbFiles {
public:
    ProcessDbFiles(const RecordDatabaseOpener &databases, QString folder);

    /// Makes one table in a file. newFile: path has no extension; the file path + ".prs" is
    /// made, protected by the password, and must not exist. Otherwise path is an existing
    /// file (".prs" is added unless it ends in ".prs" or ".kch"). A table that cannot be made
    /// (a Work left over from an interrupted run) is made again after Work is dropped.
    /// Returns the file's path. Errors of a new file: InvalidPath 3044 with the kind
    /// FileMissing when the folder is missing (there is no model data), Refused with the
    /// engine's number when the file cannot be made (another name is wanted); nothing is left
    /// behind but files that were there before.
    static Result<QString> Create_ProcessTable(const RecordDatabaseOpener &databases,
                                               const QString &path, const DbTableDef &table,
                                               bool newFile);

    /// Makes folder/name.prs with an empty action list MainNT and button step table MainNTB,
    /// protected by the password, and selects it on page 1 titled name. Errors: Cancelled
    /// for an empty name; Refused with InvalidName 3125 for a name that is no plain file
    /// name; Refused with FileExists 58 when name.prs exists (the file is never touched);
    /// then those of Create_ProcessTable.
    Result<void> Create_ProcessDb(ProcessSelection &selection, const QString &name) const;
    /// Opens a database the technician chose by name: clears its read-only attribute,
    /// compacts it, gives it the password, renames tables named after the file to MainNT and
    /// MainNTB, and selects it on page 1 titled after the file. A file that cannot be found,
    /// is in use, is no process database (no button step table) or cannot be compacted is
    /// refused with an error naming it; the selection and the file stay as they were. The
    /// caller lets go of its own handles of the file first, or the file counts as in use.
    Result<void> Prepare_ProcessDb(ProcessSelection &selection, const QString &path) const;

    /// Opens the button step table MainNTB of db. When it is missing, the tables the
    /// selection names (an older database's title + "NT" and title + "NTB") are renamed to
    /// MainNT and MainNTB first; the selection then names MainNT and MainNTB.
    static Result<Recordset> Open_ButtonTable(RecordDatabase &db, ProcessSelection &selection);
    /// Opens the action list MainNT of db, renaming the table the selection names as the
    /// action list to MainNT first when MainNT is missing; the selection then names MainNT.
    static Result<Recordset> Open_ActionTable(RecordDatabase &db, ProcessSelection &selection);
    /// The definition of the action list the selection names; when there is none, the table
    /// is renamed to MainNT as Open_ActionTable does and MainNT's definition is returned.
    static Result<DbTableDef> actionTableDef(RecordDatabase &db, ProcessSelection &selection);

private:
    const RecordDatabaseOpener &m_databases;
    QString m_folder;
};

} // namespace tavrel
