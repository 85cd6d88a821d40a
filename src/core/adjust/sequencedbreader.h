#pragma once

#include "core/adjust/sequencestep.h"
#include "core/app/result.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;
struct SequenceSelection;

/// The sequences of a database as the start screen's buttons show them.
struct SequenceButtons {
    /// Title of each ButNo that has steps, from its first step with a title that is not
    /// empty; a ButNo without such a step is missing or maps to an empty title.
    QMap<int, QString> titles;
    /// The highest ButNo of any step; 0 for an empty table.
    int highestButNo = 0;

    QString titleOf(int butNo) const { return titles.value(butNo); }
};

/// Reads the sequences a run and the start screen need from a sequence database and table.
class SequenceDbReader {
public:
    SequenceDbReader(const RecordDatabaseOpener &databases, const SequenceSelection &selection);
    SequenceDbReader(const RecordDatabaseOpener &databases, QString dbPath,
                     QString sequenceTable);

    /// The steps of the sequence of butNo in ascending No (rows of one No in stored order).
    Result<QList<SequenceStep>> steps(int butNo) const;
    /// The button titles by ButNo and the highest ButNo.
    Result<SequenceButtons> buttons() const;

private:
    Result<RecordDatabase> open() const;

    const RecordDatabaseOpener &m_databases;
    QString m_dbPath;
    QString m_table;
};

} // namespace tavrel
