#pragma once

#include "core/app/result.h"
#include "core/process/actionentry.h"
#include "core/process/processstep.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;
struct ProcessSelection;

/// The buttons of a process database as the start screen shows them.
struct ProcessButtons {
    /// The title of each ButtonNo that has steps: that of its last row with a title that is
    /// not empty; empty when none has one.
    QMap<int, QString> titles;
    /// The number of steps of each ButtonNo.
    QMap<int, int> stepCounts;
    /// The highest ButtonNo of any step; 0 for an empty table.
    int highestButtonNo = 0;

    QString titleOf(int buttonNo) const { return titles.value(buttonNo); }
};

/// Reads the buttons, the steps of one button and the action list of a process database,
/// writing nothing: a database on a read-only medium is read as well.
class ProcessDbReader {
public:
    ProcessDbReader(const RecordDatabaseOpener &databases, const ProcessSelection &selection);
    ProcessDbReader(const RecordDatabaseOpener &databases, QString dbPath, QString actionTable,
                    QString buttonTable);

    /// A reader of the file at path, which is only read (nothing is compacted, protected or
    /// renamed): its tables MainNT and MainNTB, or those an older database names after the
    /// file. An error naming the file when it is missing, cannot be read or is in use, or
    /// has no button step table.
    static Result<ProcessDbReader> forFile(const RecordDatabaseOpener &databases,
                                           const QString &path);

    /// Every button's title and step count, and the highest ButtonNo.
    Result<ProcessButtons> buttons() const;
    /// The titles of the twelve buttons of page (ButtonNo (page - 1) * 12 + 1..12), empty for
    /// a button without a title.
    Result<QStringList> pageTitles(int page) const;
    /// The steps of the button in rising No (rows of one No in stored order).
    Result<QList<ProcessStep>> steps(int buttonNo) const;
    /// The action list in rising No.
    Result<QList<ActionEntry>> actions() const;

    QString dbPath() const { return m_dbPath; }
    QString buttonTable() const { return m_buttonTable; }

private:
    Result<RecordDatabase> open() const;

    const RecordDatabaseOpener *m_databases;
    QString m_dbPath;
    QString m_actionTable;
    QString m_buttonTable;
};

} // namespace tavrel
