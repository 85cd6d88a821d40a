#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class RecordDatabaseOpener;
struct SequenceSelection;

/// The folder of the adjustment sequence databases below the model root: modelRoot/AutoAdj/.
QString sequenceDbFolder(const QString &modelRoot);

/// Making, preparing and opening adjustment sequence database files in their folder; each
/// success puts the database into the selection, a failure leaves none open where it says so.
/// Nothing is shown: the front end tells what the result says.
class SequenceDbFiles {
public:
    SequenceDbFiles(const RecordDatabaseOpener &databases, QString folder);

    /// Makes folder/name.adb, protected by the password, with the sequence table Main and its
    /// index NoSort, and opens it. A name that is no plain file name, or whose file exists or
    /// cannot be made, is refused (Refused, the technician is to give another name; the
    /// engine's text and number are kept), and a file that exists is never touched. A
    /// database whose table cannot be made is removed again; its error says "The database …
    /// could not be made: " and why.
    Result<void> Create_SequenceDb(SequenceSelection &selection, const QString &name);
    /// Opens a database the technician chose by name: compacts it, gives it the password,
    /// renames a sequence table named like the file to Main, and opens it on page 1. A file
    /// that is no sequence database (no readable sequence table Main or named like the file)
    /// is left unchanged, no database is open afterwards, and the error's text names the file
    /// and says why.
    Result<void> Prepare_SequenceDb(SequenceSelection &selection, const QString &path);
    /// The start screen's default database folder/modelName.adb: its table modelName, else
    /// Main, opened as found (not compacted, no password set, nothing renamed), on page 1.
    /// When neither opens, no database is open.
    Result<void> openDefault(SequenceSelection &selection, const QString &modelName);

private:
    const RecordDatabaseOpener &m_databases;
    QString m_folder;
};

} // namespace tavrel
