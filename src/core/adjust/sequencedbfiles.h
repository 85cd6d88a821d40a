#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class MessageService;
class RecordDatabaseOpener;
struct SequenceSelection;

/// The folder of the adjustment sequence databases below the model root: modelRoot/AutoAdj/.
QString sequenceDbFolder(const QString &modelRoot);

/// Making, preparing and opening adjustment sequence database files in their folder; each
/// success puts the database into the selection, a failure leaves none open where it says so.
/// Messages are shown in the language given (1 Japanese, 2 English).
class SequenceDbFiles {
public:
    SequenceDbFiles(MessageService &messages, int language,
                    const RecordDatabaseOpener &databases, QString folder);

    /// Makes folder/name.adb, protected by the password, with the sequence table Main and its
    /// index NoSort, and opens it. name must be a plain file name. A file that exists is
    /// refused with "The file already exists. …" (3107, title 3108) and never touched.
    Result<void> Create_SequenceDb(SequenceSelection &selection, const QString &name);
    /// Opens a database the technician chose by name: compacts it, gives it the password,
    /// renames a sequence table named like the file to Main, and opens it on page 1. A file
    /// that is no sequence database (no readable sequence table Main or named like the file)
    /// is refused with a message naming it, unchanged, and no database is open afterwards.
    Result<void> Prepare_SequenceDb(SequenceSelection &selection, const QString &path);
    /// The start screen's default database folder/modelName.adb: its table modelName, else
    /// Main, opened as found (not compacted, no password set, nothing renamed), on page 1.
    /// When neither opens, no database is open.
    Result<void> openDefault(SequenceSelection &selection, const QString &modelName);

private:
    Result<void> refuse(SequenceSelection &selection, const QString &path,
                        const QString &why) const;
    void showFileExists() const;

    MessageService &m_messages;
    int m_language;
    const RecordDatabaseOpener &m_databases;
    QString m_folder;
};

} // namespace tavrel
