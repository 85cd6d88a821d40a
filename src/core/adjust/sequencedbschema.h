#pragma once

#include "core/adjust/sequencestep.h"
#include "core/app/result.h"
#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbtabledef.h"

#include <QList>
#include <QString>

namespace tavrel {

class Recordset;

/// The tables of an adjustment sequence database: names, fields and the record of one step.
namespace sequencedb {

/// The sequence table of every database this program makes or prepares.
inline QString mainTable() { return QStringLiteral("Main"); }
/// The working table that holds one sequence while it is copied, edited or run.
inline QString workTable() { return QStringLiteral("AtWork"); }
/// The rows of the working table in the order of No, as the sequence editor's grid shows them.
inline QString workRowsQuery()
{
    return QStringLiteral("SELECT * FROM Atwork ORDER By [AtWork].[No] ASC;");
}
/// The index of the sequence table on No.
inline QString noSortIndex() { return QStringLiteral("NoSort"); }
/// The extension of a sequence database file.
inline QString extension() { return QStringLiteral(".adb"); }

/// The fourteen fields of a sequence table in the order of creation, with types and sizes.
QList<DbFieldDef> fields();
/// A sequence table named name with its fields and the index NoSort on No.
DbTableDef tableDef(const QString &name);
/// Whether a table has every field of a sequence table with the type it needs (texts may be
/// longer): only such a table is read as a sequence table.
bool isSequenceTable(const DbTableDef &table);

/// The step of the recordset's current row. Missing values read as 0 and empty texts.
SequenceStep readStep(const Recordset &rows);
/// Puts every field of step into the recordset's edit buffer (AddNew or Edit started).
Result<void> writeStep(Recordset &rows, const SequenceStep &step);

} // namespace sequencedb

/// The clause of one field for a CREATE TABLE: "[" + field + "] " + the SQL type of typeName
/// ("Text" → TEXT, "Number: Integer" → SHORT, …). Another type name is refused with "You must
/// select a field type.".
Result<QString> Field_Clause(const QString &field, const QString &typeName);

} // namespace tavrel
