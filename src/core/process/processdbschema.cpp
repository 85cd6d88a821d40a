/*
 * Defines the columns and No index of the process database tables, and copies rows between
 * Recordsets and ActionEntry or ProcessStep values. The button and Work tables share one step
 * layout that differs only in the width of Page. Reads turn a missing or unreadable number into 0;
 * writes stop at the first field the Recordset refuses.
 */
#include "core/process/processdbschema.h"

#include "core/recorddb/recordset.h"

#include <utility>

namespace tavrel::processdb {

namespace {

int numberOf(const Recordset &rows, const char *field)
{
    const Result<QVariant> v = rows.value(QLatin1String(field));
    // A failed read yields 0 rather than an error, so an absent No or ButtonNo cannot be told from
    // a stored 0.
    return v ? v->toInt() : 0;
}

QString textOf(const Recordset &rows, const char *field)
{
    return rows.text(QLatin1String(field));
}

// N is deduced from the array the caller declares, so each write function lists its fields once;
// fields are set in array order, and on the first failure it returns with the earlier fields
// already set.
template <std::size_t N>
Result<void> writeValues(Recordset &rows, const std::pair<const char *, QVariant> (&values)[N])
{
    for (const auto &[field, value] : values) {
        if (Result<void> status = rows.setValue(QLatin1String(field), value); !status)
            return status;
    }
    return {};
}

// pageSize is the width of Page: buttonFields passes 0 and workFields passes 1.
QList<DbFieldDef> stepFields(int pageSize)
{
    return {DbFieldDef::integer(QStringLiteral("BNo")),
            DbFieldDef::integer(QStringLiteral("No")),
            DbFieldDef::integer(QStringLiteral("ButtonNo")),
            DbFieldDef::text(QStringLiteral("ButtonTitle"), TitleSize),
            DbFieldDef::text(QStringLiteral("Mode"), 15),
            DbFieldDef::integer(QStringLiteral("ModeNo")),
            DbFieldDef::text(QStringLiteral("Action"), 40),
            DbFieldDef::text(QStringLiteral("Page"), pageSize),
            DbFieldDef::text(QStringLiteral("Time"), 4),
            DbFieldDef::text(QStringLiteral("Data"), 2),
            DbFieldDef::integer(QStringLiteral("NextStep")),
            DbFieldDef::text(QStringLiteral("Run"), 3)};
}

DbTableDef withNoSort(const QString &name, QList<DbFieldDef> fields)
{
    // Each table made from these definitions gets one index, named by noSortIndex(), over No.
    return {name, std::move(fields), {{noSortIndex(), QStringLiteral("No")}}};
}

} // namespace

QList<DbFieldDef> actionFields()
{
    return {DbFieldDef::integer(QStringLiteral("No")),
            DbFieldDef::text(QStringLiteral("Page"), 1),
            DbFieldDef::text(QStringLiteral("Time"), 4),
            DbFieldDef::text(QStringLiteral("Data"), 2),
            DbFieldDef::text(QStringLiteral("Action"), 40),
            DbFieldDef::text(QStringLiteral("Mode"), 15),
            DbFieldDef::integer(QStringLiteral("ModeNo"))};
}

QList<DbFieldDef> buttonFields() { return stepFields(0); }

QList<DbFieldDef> workFields() { return stepFields(1); }

DbTableDef actionTableDef() { return withNoSort(actionTable(), actionFields()); }

DbTableDef buttonTableDef() { return withNoSort(buttonTable(), buttonFields()); }

DbTableDef workTableDef() { return withNoSort(workTable(), workFields()); }

QString dropButtonNoSortSql(const QString &table)
{
    // For table MainNTB this builds "DROP INDEX " + buttonNoSortIndex() + " ON MainNTB".
    return QStringLiteral("DROP INDEX ") + buttonNoSortIndex() + QStringLiteral(" ON ") + table;
}

ActionEntry readAction(const Recordset &rows)
{
    ActionEntry a;
    a.No = numberOf(rows, "No");
    a.Page = textOf(rows, "Page");
    a.Time = textOf(rows, "Time");
    a.Data = textOf(rows, "Data");
    a.Action = textOf(rows, "Action");
    a.Mode = textOf(rows, "Mode");
    a.ModeNo = numberOf(rows, "ModeNo");
    return a;
}

Result<void> writeAction(Recordset &rows, const ActionEntry &a)
{
    // These field names must match actionFields(); a name the table lacks fails in setValue, and
    // the write stops there.
    const std::pair<const char *, QVariant> values[] = {
        {"No", a.No},         {"Page", a.Page}, {"Time", a.Time},    {"Data", a.Data},
        {"Action", a.Action}, {"Mode", a.Mode}, {"ModeNo", a.ModeNo}};
    return writeValues(rows, values);
}

ProcessStep readStep(const Recordset &rows)
{
    ProcessStep s;
    s.BNo = numberOf(rows, "BNo");
    s.No = numberOf(rows, "No");
    s.ButtonNo = numberOf(rows, "ButtonNo");
    s.ButtonTitle = textOf(rows, "ButtonTitle");
    s.Mode = textOf(rows, "Mode");
    s.ModeNo = numberOf(rows, "ModeNo");
    s.Action = textOf(rows, "Action");
    s.Page = textOf(rows, "Page");
    s.Time = textOf(rows, "Time");
    s.Data = textOf(rows, "Data");
    s.NextStep = numberOf(rows, "NextStep");
    s.Run = textOf(rows, "Run");
    return s;
}

Result<void> writeStep(Recordset &rows, const ProcessStep &s)
{
    const std::pair<const char *, QVariant> values[] = {
        {"BNo", s.BNo},           {"No", s.No},           {"ButtonNo", s.ButtonNo},
        {"ButtonTitle", s.ButtonTitle}, {"Mode", s.Mode}, {"ModeNo", s.ModeNo},
        {"Action", s.Action},     {"Page", s.Page},       {"Time", s.Time},
        {"Data", s.Data},         {"NextStep", s.NextStep}, {"Run", s.Run}};
    return writeValues(rows, values);
}

} // namespace tavrel::processdb
