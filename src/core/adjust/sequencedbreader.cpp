/*
 * Reads the steps of one button and the titles of all buttons from a sequence database file and
 * table, given directly or taken from a SequenceSelection. Each call opens the database anew
 * through open(), which fails with a message when no path is set. steps asks the database for one
 * ButNo sorted by No, while buttons walks the whole table.
 */
#include "core/adjust/sequencedbreader.h"

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequenceselection.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <algorithm>
#include <utility>

namespace tavrel {

// Path and table are copied now, so later changes to the selection do not reach this reader.
SequenceDbReader::SequenceDbReader(const RecordDatabaseOpener &databases,
                                   const SequenceSelection &selection)
    : SequenceDbReader(databases, selection.DbPath, selection.SequenceTable)
{
}

SequenceDbReader::SequenceDbReader(const RecordDatabaseOpener &databases, QString dbPath,
                                   QString sequenceTable)
    : m_databases(databases), m_dbPath(std::move(dbPath)), m_table(std::move(sequenceTable))
{
}

Result<RecordDatabase> SequenceDbReader::open() const
{
    if (m_dbPath.isEmpty())
        return Error{QStringLiteral("No sequence database is open.")};
    return m_databases.open(m_dbPath);
}

Result<QList<SequenceStep>> SequenceDbReader::steps(int butNo) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    // Rows with ButNo equal to butNo, sorted ascending on No.
    Result<Recordset> rows =
        db->openDynaset({m_table,
                         {{QStringLiteral("ButNo"), DbCompare::Equal, butNo}},
                         {{QStringLiteral("No"), true}}});
    if (!rows)
        return rows.error();
    QList<SequenceStep> steps;
    // Each row becomes a step through readStep; a button without rows gives an empty list.
    for (; !rows->eof(); rows->moveNext())
        steps << sequencedb::readStep(*rows);
    return steps;
}

Result<SequenceButtons> SequenceDbReader::buttons() const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<Recordset> rows = db->openTable(m_table);
    if (!rows)
        return rows.error();
    SequenceButtons buttons;
    for (; !rows->eof(); rows->moveNext()) {
        const SequenceStep step = sequencedb::readStep(*rows);
        const int butNo = step.ButNo;
        const QString &title = step.ButtonTitle;
        // highestButNo starts at 0, so an empty table or negative ButNo values leave it 0.
        buttons.highestButNo = std::max(buttons.highestButNo, butNo);
        // The first non-empty title in table order wins: for rows (2, ""), (2, "Focus"), (2,
        // "Zoom") the title of 2 is "Focus"; a ButNo whose titles are all empty maps to "".
        if (!buttons.titles.contains(butNo) || buttons.titles.value(butNo).isEmpty())
            buttons.titles.insert(butNo, title);
    }
    return buttons;
}

} // namespace tavrel
