/*
 * Carries out each table operation on the selected process database, opening the file anew through
 * the opener for every call. Work is the hinge: Make_ProcessWork creates it, Load_ButtonSteps or
 * replaceWorkSteps fill it, workSteps reads it, Save_ButtonSteps writes it back into the button
 * step table, and Drop_ProcessWork removes it, so Work must be made before any call that opens it.
 * Every change that replaces rows runs inside a RecordTransaction whose commit comes only after
 * the last row succeeded; an early return skips the commit.
 */
#include "core/process/processdbtables.h"

#include "core/process/processdbfiles.h"
#include "core/process/processdbschema.h"
#include "core/process/processselection.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/recorddb/recordtransaction.h"

#include <algorithm>

namespace tavrel {

namespace {

/// The rows of a table in the order they are stored.
Result<QList<ProcessStep>> stepsOf(const RecordDatabase &db, const QString &table)
{
    // No index is named, so rows come in stored order; callers that need No order sort afterwards,
    // as workSteps does.
    Result<Recordset> rows = db.openTable(table);
    if (!rows)
        return rows.error();
    QList<ProcessStep> steps;
    for (; !rows->eof(); rows->moveNext())
        steps << processdb::readStep(*rows);
    return steps;
}

// Deletes from the current row to the end, which on a freshly opened recordset is every row; the
// first failing delete is returned and the rows after it stay.
Result<void> deleteAll(Recordset &rows)
{
    for (; !rows.eof(); rows.moveNext()) {
        if (Result<void> status = rows.deleteRecord(); !status)
            return status;
    }
    return {};
}

/// Adds one row through write, which fills the edit buffer.
template <typename Write>
Result<void> addRow(Recordset &rows, Write write)
{
    Result<void> status = rows.addNew();
    if (status)
        status = write(rows);
    if (status)
        status = rows.update();
    // Any failure in addNew, write or update cancels the pending add, so the recordset is not left
    // holding a half-filled row.
    if (!status)
        rows.cancelUpdate();
    return status;
}

/// Empties a table and appends rows written by write, inside the caller's transaction.
template <typename Item>
Result<void> replaceRows(const RecordDatabase &db, const QString &table,
                         const QList<Item> &items,
                         Result<void> (*write)(Recordset &, const Item &))
{
    Result<Recordset> rows = db.openTable(table);
    if (!rows)
        return rows.error();
    Result<RecordTransaction> transaction = RecordTransaction::begin(db);
    if (!transaction)
        return transaction.error();
    // An empty items list leaves the table empty once the transaction commits.
    if (Result<void> status = deleteAll(*rows); !status)
        return status;
    for (const Item &item : items) {
        Result<void> status =
            addRow(*rows, [&](Recordset &r) { return write(r, item); });
        if (!status)
            return status;
    }
    return transaction->commit();
}

} // namespace

// Path and table names are copied now, so later changes to selection are not seen; the opener is
// held by reference and must outlive this object.
ProcessDbTables::ProcessDbTables(const RecordDatabaseOpener &databases,
                                 const ProcessSelection &selection)
    : m_databases(databases), m_dbPath(selection.ProcDbPath),
      m_actionTable(selection.ActionTable), m_buttonTable(selection.ButtonTable)
{
}

Result<RecordDatabase> ProcessDbTables::open() const
{
    if (m_dbPath.isEmpty())
        return Error{QStringLiteral("No process database is open.")};
    return m_databases.open(m_dbPath);
}

Result<void> ProcessDbTables::Make_ProcessWork() const
{
    if (m_dbPath.isEmpty())
        return Error{QStringLiteral("No process database is open.")};
    // Only success matters here; the text the creation returns is dropped.
    Result<QString> made = ProcessDbFiles::Create_ProcessTable(
        m_databases, m_dbPath, processdb::workTableDef(), false);
    if (!made)
        return made.error();
    return {};
}

void ProcessDbTables::Drop_ProcessWork() const
{
    // A failed open and a failed drop are both ignored.
    if (Result<RecordDatabase> db = open())
        db->dropTable(processdb::workTable());
}

Result<void> ProcessDbTables::Load_ButtonSteps(int buttonNo) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    // The whole button table is read and filtered in memory: for button 5 with three of its 40
    // rows, Work ends up with those three in stored order, each with BNo 0.
    Result<QList<ProcessStep>> all = stepsOf(*db, m_buttonTable);
    if (!all)
        return all.error();
    QList<ProcessStep> steps;
    for (ProcessStep step : *all) {
        if (step.ButtonNo != buttonNo)
            continue;
        step.BNo = 0;
        if (step.Mode == processdb::legacyVcrMode())
            step.Mode = processdb::vcrMode();
        steps << step;
    }
    return replaceRows(*db, processdb::workTable(), steps, &processdb::writeStep);
}

Result<void> ProcessDbTables::Renumber_Steps(const QString &table) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<Recordset> rows = db->openTable(table, processdb::noSortIndex());
    if (!rows)
        return rows.error();
    // The table name is compared without case, so the VTR to VCR change happens only on the action
    // list, never on the button step table.
    const bool actionList = table.compare(m_actionTable, Qt::CaseInsensitive) == 0;
    Result<RecordTransaction> transaction = RecordTransaction::begin(*db);
    if (!transaction)
        return transaction.error();
    // Walks in NoSort order and hands out 1..n, so Nos 2, 5, 9 become 1, 2, 3; a failing row
    // returns before the commit.
    for (int no = 1; !rows->eof(); rows->moveNext(), ++no) {
        Result<void> status = rows->edit();
        if (status)
            status = rows->setValue(QStringLiteral("No"), no);
        if (status && actionList
            && rows->text(QStringLiteral("Mode")) == processdb::legacyVcrMode())
            status = rows->setValue(QStringLiteral("Mode"), processdb::vcrMode());
        if (status)
            status = rows->update();
        if (!status)
            return status;
    }
    return transaction->commit();
}

Result<void> ProcessDbTables::storeSteps(const RecordDatabase &db, int buttonNo,
                                         ButtonSave &save) const
{
    // Work is taken in stored order, not No order.
    Result<QList<ProcessStep>> steps = stepsOf(db, processdb::workTable());
    if (!steps)
        return steps.error();
    Result<Recordset> old = db.openDynaset(
        {m_buttonTable, {{QStringLiteral("ButtonNo"), DbCompare::Equal, buttonNo}}, {}});
    if (!old)
        return old.error();
    // The button's old rows go first; an empty Work therefore leaves the button with no rows and
    // no title.
    if (Result<void> status = deleteAll(*old); !status)
        return status;
    Result<Recordset> rows = db.openTable(m_buttonTable);
    if (!rows)
        return rows.error();
    for (ProcessStep step : *steps) {
        step.BNo = 0;
        step.ButtonNo = buttonNo;
        // Each row takes save.title afresh, so once it is cut every later row carries the cut one.
        step.ButtonTitle = save.title;
        Result<void> status = rows->addNew();
        if (status)
            status = processdb::writeStep(*rows, step);
        if (status)
            status = rows->update();
        // A title the table cannot hold is cut once; this row and the rest carry the cut one.
        if (!status && !save.titleCut && save.title.size() > processdb::TitleSize) {
            save.title.truncate(processdb::TitleSize);
            save.titleCut = true;
            status = rows->setValue(QStringLiteral("ButtonTitle"), save.title);
            if (status)
                status = rows->update();
        }
        if (!status) {
            rows->cancelUpdate();
            return status;
        }
    }
    return {};
}

Result<void> ProcessDbTables::renumberBNo(RecordDatabase &db) const
{
    // ButtonNoSort lives only for this walk; one left by an interrupted save serves as well.
    db.createIndex(m_buttonTable, {processdb::buttonNoSortIndex(), QStringLiteral("ButtonNo")});
    Result<Recordset> rows = db.openTable(m_buttonTable, processdb::buttonNoSortIndex());
    if (!rows)
        return rows.error();
    // BNo runs over the whole table in ButtonNo order: buttons 1 with 7 rows and 2 with 5 rows get
    // BNo 1..7 and 8..12.
    for (int bNo = 1; !rows->eof(); rows->moveNext(), ++bNo) {
        Result<void> status = rows->edit();
        if (status)
            status = rows->setValue(QStringLiteral("BNo"), bNo);
        if (status)
            status = rows->update();
        if (!status)
            return status;
    }
    // The recordset is closed before the index it walked is dropped.
    rows->close();
    db.execute(processdb::dropButtonNoSortSql(m_buttonTable));
    // BNoSort stays from the first save on.
    db.createIndex(m_buttonTable, {processdb::bNoSortIndex(), QStringLiteral("BNo")});
    return {};
}

Result<ButtonSave> ProcessDbTables::Save_ButtonSteps(int buttonNo, const QString &title) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    // One transaction covers the delete, the adds and the renumbering, as storeSteps and
    // renumberBNo begin none of their own.
    Result<RecordTransaction> transaction = RecordTransaction::begin(*db);
    if (!transaction)
        return transaction.error();
    ButtonSave save{title, false};
    if (Result<void> status = storeSteps(*db, buttonNo, save); !status)
        return status.error();
    if (Result<void> status = renumberBNo(*db); !status)
        return status.error();
    if (Result<void> status = transaction->commit(); !status)
        return status.error();
    // The caller gets the title actually stored and whether it was cut.
    return save;
}

Result<QList<ProcessStep>> ProcessDbTables::workSteps() const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<QList<ProcessStep>> steps = stepsOf(*db, processdb::workTable());
    if (steps) {
        // A stable sort keeps rows of equal No in their stored order.
        std::stable_sort(steps->begin(), steps->end(),
                         [](const ProcessStep &a, const ProcessStep &b) { return a.No < b.No; });
    }
    return steps;
}

Result<void> ProcessDbTables::replaceWorkSteps(const QList<ProcessStep> &steps) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    return replaceRows(*db, processdb::workTable(), steps, &processdb::writeStep);
}

Result<void> ProcessDbTables::replaceActions(const QList<ActionEntry> &actions) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    return replaceRows(*db, m_actionTable, actions, &processdb::writeAction);
}

} // namespace tavrel
