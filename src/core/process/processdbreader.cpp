/*
 * Reads a process database without changing it. Each query opens the file read-only afresh through
 * the shared opener, so a reader holds only a path and table names, never an open handle. forFile
 * finds the table names by probing the file; buttons folds every row of the button table into
 * titles, counts and the highest ButtonNo; pageTitles maps one page of that through ButtonPaging;
 * steps and actions return rows sorted by No.
 */
#include "core/process/processdbreader.h"

#include "core/app/buttonpaging.h"
#include "core/process/processdbschema.h"
#include "core/process/processselection.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace tavrel {

// Copies the path and table names the selection holds now; later changes to the selection are not
// seen.
ProcessDbReader::ProcessDbReader(const RecordDatabaseOpener &databases,
                                 const ProcessSelection &selection)
    : ProcessDbReader(databases, selection.ProcDbPath, selection.ActionTable,
                      selection.ButtonTable)
{
}

ProcessDbReader::ProcessDbReader(const RecordDatabaseOpener &databases, QString dbPath,
                                 QString actionTable, QString buttonTable)
    : m_databases(&databases), m_dbPath(std::move(dbPath)),
      m_actionTable(std::move(actionTable)), m_buttonTable(std::move(buttonTable))
{
}

Result<ProcessDbReader> ProcessDbReader::forFile(const RecordDatabaseOpener &databases,
                                                 const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A dangling symbolic link does not count as missing: exists() follows the link but
    // isSymLink() does not, so that case goes on to the open attempt and reports its error.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return Error{QStringLiteral("%1: no such process database").arg(shown),
                     ErrorKind::FileMissing};
    const Result<RecordDatabase> db = databases.openReadOnly(path);
    if (!db) {
        const Error why = db.error();
        return Error{QStringLiteral("%1: cannot be read (%2)").arg(shown, why.text), why.kind,
                     why.engineCode};
    }
    const QString title = QFileInfo(path).completeBaseName();
    // A table of this program's name wins, as Open_ButtonTable looks for it first.
    for (const auto &[action, button] :
         {std::pair{processdb::actionTable(), processdb::buttonTable()},
          std::pair{processdb::legacyActionTable(title), processdb::legacyButtonTable(title)}}) {
        // Only the button table decides which pair is used; the action table name is taken along
        // untested, so a missing action list only shows up later, from actions().
        if (db->hasTable(button))
            return ProcessDbReader(databases, path, action, button);
    }
    return Error{QStringLiteral("%1: no button step table (%2 or %3)")
                     .arg(shown, processdb::buttonTable(), processdb::legacyButtonTable(title)),
                 ErrorKind::Refused};
}

Result<RecordDatabase> ProcessDbReader::open() const
{
    // An empty path, as a selection with no database gives, fails before the opener is asked.
    if (m_dbPath.isEmpty())
        return Error{QStringLiteral("No process database is open.")};
    return m_databases->openReadOnly(m_dbPath);
}

Result<ProcessButtons> ProcessDbReader::buttons() const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<Recordset> rows = db->openTable(m_buttonTable);
    if (!rows)
        return rows.error();
    ProcessButtons buttons;
    for (; !rows->eof(); rows->moveNext()) {
        const ProcessStep step = processdb::readStep(*rows);
        buttons.highestButtonNo = std::max(buttons.highestButtonNo, step.ButtonNo);
        // operator[] inserts 0 for a ButtonNo seen for the first time, and the increment then
        // counts the row; a row whose ButtonNo cannot be read is counted under 0.
        ++buttons.stepCounts[step.ButtonNo];
        // A later row's title wins, as on the start screen.
        if (!step.ButtonTitle.isEmpty() || !buttons.titles.contains(step.ButtonNo))
            buttons.titles.insert(step.ButtonNo, step.ButtonTitle);
    }
    return buttons;
}

Result<QStringList> ProcessDbReader::pageTitles(int page) const
{
    Result<ProcessButtons> all = buttons();
    if (!all)
        return all.error();
    QStringList titles;
    // Indexes 1..ButtonsPerPage are mapped through butNoAt; a ButtonNo with no rows gets an empty
    // title from titleOf.
    for (int index = 1; index <= ButtonPaging::ButtonsPerPage; ++index)
        titles << all->titleOf(ButtonPaging::butNoAt(page, index));
    return titles;
}

Result<QList<ProcessStep>> ProcessDbReader::steps(int buttonNo) const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<Recordset> rows = db->openDynaset(
        {m_buttonTable,
         {{QStringLiteral("ButtonNo"), DbCompare::Equal, buttonNo}},
         {{QStringLiteral("No"), true}}});
    if (!rows)
        return rows.error();
    QList<ProcessStep> steps;
    for (; !rows->eof(); rows->moveNext())
        steps << processdb::readStep(*rows);
    return steps;
}

Result<QList<ActionEntry>> ProcessDbReader::actions() const
{
    Result<RecordDatabase> db = open();
    if (!db)
        return db.error();
    Result<Recordset> rows = db->openDynaset({m_actionTable, {}, {{QStringLiteral("No"), true}}});
    if (!rows)
        return rows.error();
    QList<ActionEntry> actions;
    for (; !rows->eof(); rows->moveNext())
        actions << processdb::readAction(*rows);
    return actions;
}

} // namespace tavrel
