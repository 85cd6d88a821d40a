#pragma once

#include "core/app/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;
struct SequenceSelection;
struct SequenceStep;

/// The table operations on one open adjustment sequence database: the working table AtWork
/// (made, filled with one sequence, saved back, dropped) and the removal of a sequence.
/// Each operation opens the file through the opener (with the password) and lets it go again;
/// changes that replace rows are made whole or not at all.
class SequenceDbTables {
public:
    SequenceDbTables(const RecordDatabaseOpener &databases, QString dbPath,
                     QString sequenceTable);
    /// The database and sequence table of selection.
    SequenceDbTables(const RecordDatabaseOpener &databases, const SequenceSelection &selection);

    /// Drops a table; a missing one is an error the caller may ignore. An empty name is
    /// refused with "You have not selected a table to delete.".
    Result<void> Drop_Table(const QString &table);
    /// Makes a table from a field list of Field_Clause texts joined with ",". A list shorter
    /// than 5 characters is refused with "You must define at least one field.".
    Result<void> Create_Table(const QString &table, const QString &fieldList);
    /// Drops AtWork and makes it again, empty, with the fourteen fields (texts of 255
    /// characters, 16-bit integers). An error when AtWork could not be made afresh.
    Result<void> Make_WorkTable();
    /// Empties AtWork and copies into it every step of button butNo in stored order.
    Result<void> Load_WorkTable(int butNo);
    /// The rows of AtWork in rising No (the editor's view of the sequence).
    Result<QList<SequenceStep>> workSteps() const;
    /// Replaces every row of AtWork by steps, all or nothing (an editor's insert or delete).
    Result<void> replaceWorkSteps(const QList<SequenceStep> &steps);
    /// Deletes every step of button butNo.
    Result<void> Delete_SequenceSteps(int butNo);
    /// Replaces the sequence of button butNo by the rows of AtWork, titled title. An empty
    /// AtWork, or one whose only row is an untouched step, removes the sequence. An untouched
    /// step among several rows is refused with "Input Error. No." and its No (title "With
    /// Window"), and the stored sequence is kept. Empty comments are stored as " ".
    Result<void> Save_WorkTable(int butNo, const QString &title);
    /// Save_WorkTable, and in the same change the removal of the sequence of button cutFrom
    /// (a cut being pasted elsewhere): both happen or neither.
    Result<void> pasteWorkTable(int butNo, const QString &title, std::optional<int> cutFrom);

private:
    Result<RecordDatabase> open() const;
    Result<void> deleteSteps(const RecordDatabase &db, int butNo) const;
    /// Empties AtWork and appends steps, in one transaction.
    Result<void> fillWorkTable(const RecordDatabase &db, const QList<SequenceStep> &steps) const;
    Result<void> saveInto(const RecordDatabase &db, int butNo, const QString &title);

    const RecordDatabaseOpener &m_databases;
    QString m_dbPath;
    QString m_table;
};

} // namespace tavrel
