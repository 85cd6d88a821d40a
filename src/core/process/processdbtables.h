#pragma once

#include "core/app/result.h"
#include "core/process/actionentry.h"
#include "core/process/processstep.h"

#include <QList>
#include <QString>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;
struct ProcessSelection;

/// What a save of a button's steps stored as their title.
struct ButtonSave {
    QString title;
    /// The title was too long for the table and was cut to its first 30 characters; the
    /// setup's title box is to show the cut title.
    bool titleCut = false;
};

/// The table operations on the selected process database: the working table Work (made,
/// filled with one button's steps, saved back, dropped), renumbering, and the action list.
/// Each operation opens the file through the opener (with the password) and lets it go again;
/// changes that replace rows are made whole or not at all.
class ProcessDbTables {
public:
    /// The database and table names of selection, as they are now.
    ProcessDbTables(const RecordDatabaseOpener &databases, const ProcessSelection &selection);

    /// Makes Work, empty, with the button step fields (Page of one character) and NoSort; a
    /// Work left over from an interrupted run is replaced.
    Result<void> Make_ProcessWork() const;
    /// Drops Work; a missing table or file is no fault, and nothing is reported.
    void Drop_ProcessWork() const;
    /// Empties Work and copies into it every step of the button in stored order; a Mode of
    /// "VTR" is copied as "VCR".
    Result<void> Load_ButtonSteps(int buttonNo) const;
    /// Sets No = 1..n in the order of the table's index NoSort; on the action list a Mode of
    /// "VTR" becomes "VCR" in the same walk.
    Result<void> Renumber_Steps(const QString &table) const;
    /// Replaces the button's steps by the rows of Work in stored order, titled title (an
    /// empty Work removes the button and its title), then sets BNo = 1..n over the whole
    /// table in ButtonNo order and leaves the index BNoSort. A title the table cannot hold is
    /// cut to 30 characters and said so. All of it happens or nothing does.
    Result<ButtonSave> Save_ButtonSteps(int buttonNo, const QString &title) const;

    /// The rows of Work in rising No.
    Result<QList<ProcessStep>> workSteps() const;
    /// Replaces every row of Work by steps, all or nothing.
    Result<void> replaceWorkSteps(const QList<ProcessStep> &steps) const;
    /// Replaces every row of the action list by actions, all or nothing.
    Result<void> replaceActions(const QList<ActionEntry> &actions) const;

private:
    Result<RecordDatabase> open() const;
    Result<void> storeSteps(const RecordDatabase &db, int buttonNo, ButtonSave &save) const;
    Result<void> renumberBNo(RecordDatabase &db) const;

    const RecordDatabaseOpener &m_databases;
    QString m_dbPath;
    QString m_actionTable;
    QString m_buttonTable;
};

} // namespace tavrel
