#pragma once

#include "core/app/buttonpaging.h"
#include "core/app/result.h"
#include "core/process/actionentry.h"
#include "core/process/processstep.h"
#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbtabledef.h"

#include <QList>
#include <QString>

namespace tavrel {

class Recordset;

/// The tables of a process database: names, fields, indexes, the SQL texts used on them, and
/// the rows of the action list and of the button steps.
namespace processdb {

/// The action list table of every database this program makes or prepares.
inline QString actionTable() { return QStringLiteral("MainNT"); }
/// The button step table of every database this program makes or prepares.
inline QString buttonTable() { return QStringLiteral("MainNTB"); }
/// The working table that holds one button's steps while it is edited or run.
inline QString workTable() { return QStringLiteral("Work"); }
/// The index on No of every table.
inline QString noSortIndex() { return QStringLiteral("NoSort"); }
/// The index on BNo of the button step table, made by the first save.
inline QString bNoSortIndex() { return QStringLiteral("BNoSort"); }
/// The index on ButtonNo that exists only while button steps are saved.
inline QString buttonNoSortIndex() { return QStringLiteral("ButtonNoSort"); }
/// The extension of a process database file.
inline QString extension() { return QStringLiteral(".prs"); }
/// The extension of a switch check database file, whose tables are made the same way.
inline QString switchCheckExtension() { return QStringLiteral(".kch"); }
/// Names of the action list and button step tables in older databases: after the file title.
inline QString legacyActionTable(const QString &title) { return title + QStringLiteral("NT"); }
inline QString legacyButtonTable(const QString &title) { return title + QStringLiteral("NTB"); }
/// The Mode older files give a camcorder command; it reads as "VCR".
inline QString legacyVcrMode() { return QStringLiteral("VTR"); }
inline QString vcrMode() { return QStringLiteral("VCR"); }

/// The highest ButtonNo: twelve buttons on each of 99 pages.
constexpr int HighestButtonNo = ButtonPaging::ButtonsPerPage * ButtonPaging::LastPage;
/// The most characters a button title holds.
constexpr int TitleSize = 30;

/// The seven fields of the action list in the order of creation.
QList<DbFieldDef> actionFields();
/// The twelve fields of the button step table in the order of creation (Page of size 0).
QList<DbFieldDef> buttonFields();
/// The fields of Work: those of the button step table, with Page of one character.
QList<DbFieldDef> workFields();
/// The tables with their index NoSort.
DbTableDef actionTableDef();
DbTableDef buttonTableDef();
DbTableDef workTableDef();

/// The statement that drops ButtonNoSort from the button step table named table.
QString dropButtonNoSortSql(const QString &table);

/// The action of the recordset's current row. Missing values read as 0 and empty texts.
ActionEntry readAction(const Recordset &rows);
/// Puts every field of action into the recordset's edit buffer (AddNew or Edit started).
Result<void> writeAction(Recordset &rows, const ActionEntry &action);
/// The step of the recordset's current row (button step table or Work).
ProcessStep readStep(const Recordset &rows);
/// Puts every field of step into the recordset's edit buffer.
Result<void> writeStep(Recordset &rows, const ProcessStep &step);

} // namespace processdb

} // namespace tavrel
