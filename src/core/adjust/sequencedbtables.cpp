/*
 * Moves adjustment sequence steps between a sequence table and the working table AtWork of one
 * database file. Every public operation first opens the file through open(), then reads or writes
 * rows as SequenceStep values via readStep and writeStep. Loading copies one button's rows into
 * AtWork, the editor replaces AtWork wholesale, and saving writes AtWork back under a button
 * number. The operations that replace rows run inside a RecordTransaction and return before commit
 * on the first failure. AtWork must exist, made by Make_WorkTable, before it is loaded, read or
 * saved.
 */
#include "core/adjust/sequencedbtables.h"

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequenceselection.h"
#include "core/recorddb/dbconnection.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/recorddb/recordtransaction.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

/// The rows of a table in the order they are stored.
Result<QList<SequenceStep>> stepsOf(const RecordDatabase &db, const QString &table)
{
    // The table is read in the order its rows are stored; any sorting by No is left to the caller.
    Result<Recordset> rows = db.openTable(table);
    if (!rows)
        return rows.error();
    QList<SequenceStep> steps;
    for (; !rows->eof(); rows->moveNext())
        steps << sequencedb::readStep(*rows);
    return steps;
}

} // namespace

// Holds a reference to the opener, so the opener must outlive this object; the path and table name
// are stored and used on every call.
SequenceDbTables::SequenceDbTables(const RecordDatabaseOpener &databases, QString dbPath,
                                   QString sequenceTable)
    : m_databases(databases), m_dbPath(std::move(dbPath)), m_table(std::move(sequenceTable))
{
}

SequenceDbTables::SequenceDbTables(const RecordDatabaseOpener &databases,
                                   const SequenceSelection &selection)
    : SequenceDbTables(databases, selection.DbPath, selection.SequenceTable)
{
}

// Each call opens the file anew, and the database lives only as long as the caller's Result. An
// empty path is refused before the opener is asked.
Result<RecordDatabase> SequenceDbTables::open() const
{
    if (m_dbPath.isEmpty())
        return Error{QStringLiteral("No sequence database is open.")};
    return m_databases.open(m_dbPath);
}

Result<void> SequenceDbTables::Drop_Table(const QString &table)
{
    if (table.isEmpty()) {
        return Error{QStringLiteral("You have not selected a table to delete."),
                     ErrorKind::Refused};
    }
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    return db->dropTable(table);
}

Result<void> SequenceDbTables::Create_Table(const QString &table, const QString &fieldList)
{
    // The length check catches an empty or near-empty list; it does not parse the clauses.
    if (fieldList.size() < 5) {
        return Error{QStringLiteral("You must define at least one field."),
                     ErrorKind::Refused};
    }
    // The name goes between brackets: one that could close them is no table name.
    if (!DbConnection::isValidName(table))
        return dbError(dberr::InvalidName, table);
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    return db->execute(QLatin1String("CREATE TABLE [") + table + QLatin1String("] (")
                       + fieldList + QLatin1String(") "));
}

// Integer fields map to "Number: Integer" and every other field maps to "Text", which Field_Clause
// turns into SQL types. Any clause error returns before AtWork is touched.
Result<void> SequenceDbTables::Make_WorkTable()
{
    QStringList clauses;
    for (const DbFieldDef &field : sequencedb::fields()) {
        const QString type = field.type == DbFieldType::Integer
                                 ? QStringLiteral("Number: Integer")
                                 : QStringLiteral("Text");
        Result<QString> clause = Field_Clause(field.name, type);
        if (!clause)
            return clause.error();
        clauses << *clause;
    }
    // A missing AtWork is no fault; one that is left over from earlier is replaced here.
    Drop_Table(sequencedb::workTable());
    return Create_Table(sequencedb::workTable(), clauses.join(QLatin1Char(',')));
}

Result<void> SequenceDbTables::Load_WorkTable(int butNo)
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    // Only rows whose ButNo equals butNo are read, and they are copied in the order the dynaset
    // yields them.
    Result<Recordset> source = db->openDynaset(
        {m_table, {{QStringLiteral("ButNo"), DbCompare::Equal, butNo}}, {}});
    if (!source)
        return source.error();
    QList<SequenceStep> steps;
    for (; !source->eof(); source->moveNext())
        steps << sequencedb::readStep(*source);
    return fillWorkTable(*db, steps);
}

Result<QList<SequenceStep>> SequenceDbTables::workSteps() const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<QList<SequenceStep>> steps = stepsOf(*db, sequencedb::workTable());
    // The stable sort keeps stored order among rows with the same No, so duplicates stay in a
    // repeatable order.
    if (steps) {
        std::stable_sort(steps->begin(), steps->end(),
                         [](const SequenceStep &a, const SequenceStep &b) { return a.No < b.No; });
    }
    return steps;
}

Result<void> SequenceDbTables::replaceWorkSteps(const QList<SequenceStep> &steps)
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    return fillWorkTable(*db, steps);
}

// Removes every existing row first and then appends each step in list order. Any failing delete,
// add, write or update returns before commit, so the change is never committed partway.
Result<void> SequenceDbTables::fillWorkTable(const RecordDatabase &db,
                                             const QList<SequenceStep> &steps) const
{
    Result<Recordset> work = db.openTable(sequencedb::workTable());
    if (!work)
        return work.error();
    Result<RecordTransaction> transaction = RecordTransaction::begin(db);
    if (!transaction)
        return transaction.error();
    for (; !work->eof(); work->moveNext()) {
        if (Result<void> status = work->deleteRecord(); !status)
            return status;
    }
    for (const SequenceStep &step : steps) {
        Result<void> status = work->addNew();
        if (status)
            status = sequencedb::writeStep(*work, step);
        if (status)
            status = work->update();
        if (!status)
            return status;
    }
    return transaction->commit();
}

// Runs inside the caller's transaction and does not commit. When no row matches butNo, it succeeds
// without deleting anything.
Result<void> SequenceDbTables::deleteSteps(const RecordDatabase &db, int butNo) const
{
    Result<Recordset> rows =
        db.openDynaset({m_table, {{QStringLiteral("ButNo"), DbCompare::Equal, butNo}}, {}});
    if (!rows)
        return rows.error();
    for (; !rows->eof(); rows->moveNext()) {
        if (Result<void> status = rows->deleteRecord(); !status)
            return status;
    }
    return {};
}

Result<void> SequenceDbTables::Delete_SequenceSteps(int butNo)
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<RecordTransaction> transaction = RecordTransaction::begin(*db);
    if (!transaction)
        return transaction.error();
    if (Result<void> status = deleteSteps(*db, butNo); !status)
        return status;
    return transaction->commit();
}

// For example, a single untouched row deletes the stored sequence and stops. With three rows where
// No 2 is untouched, the call is refused with "Input Error. No.2", and nothing is deleted.
// Otherwise the old rows go and each AtWork row is appended.
Result<void> SequenceDbTables::saveInto(const RecordDatabase &db, int butNo,
                                        const QString &title)
{
    Result<QList<SequenceStep>> steps = stepsOf(db, sequencedb::workTable());
    if (!steps)
        return steps.error();
    // Checked before anything is deleted, so a refusal keeps the stored sequence.
    bool removeOnly = steps->isEmpty();
    for (const SequenceStep &step : *steps) {
        if (!step.isUntouched())
            continue;
        if (steps->size() == 1) {
            removeOnly = true;
            break;
        }
        const QString text = QStringLiteral("Input Error. No.") + QString::number(step.No);
        return Error{text, ErrorKind::Refused};
    }
    if (Result<void> status = deleteSteps(db, butNo); !status || removeOnly)
        return status;
    Result<Recordset> target = db.openTable(m_table);
    if (!target)
        return target.error();
    // Each copy takes this button's number and title whatever AtWork held, so a sequence loaded
    // from one button can be saved under another.
    for (SequenceStep step : *steps) {
        step.ButNo = butNo;
        step.ButtonTitle = title;
        if (step.Comment.isEmpty())
            step.Comment = QStringLiteral(" ");
        Result<void> status = target->addNew();
        if (status)
            status = sequencedb::writeStep(*target, step);
        if (status)
            status = target->update();
        if (!status)
            return status;
    }
    return {};
}

Result<void> SequenceDbTables::Save_WorkTable(int butNo, const QString &title)
{
    return pasteWorkTable(butNo, title, std::nullopt);
}

// For example, a cut from button 3 pasted onto button 5 replaces 5's steps and deletes 3's steps
// in one transaction. A failure in either step returns before commit.
Result<void> SequenceDbTables::pasteWorkTable(int butNo, const QString &title,
                                              std::optional<int> cutFrom)
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<RecordTransaction> transaction = RecordTransaction::begin(*db);
    if (!transaction)
        return transaction.error();
    if (Result<void> status = saveInto(*db, butNo, title); !status)
        return status;
    // Pasting a cut onto its own button only stores it again.
    if (cutFrom && *cutFrom != butNo) {
        if (Result<void> status = deleteSteps(*db, *cutFrom); !status)
            return status;
    }
    return transaction->commit();
}

} // namespace tavrel
