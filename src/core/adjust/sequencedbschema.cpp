/*
 * Defines the sequence table: its fourteen fields in a fixed order, its NoSort index on No, how a
 * table is recognized as one, and how a step is read from or written to a recordset field by
 * field. Field_Clause turns a field type name as offered for choice into the SQL type of a column
 * clause.
 */
#include "core/adjust/sequencedbschema.h"

#include "core/recorddb/recordset.h"

#include <utility>

namespace tavrel {

namespace sequencedb {

// A new list on each call; the text sizes limit how long each field may be, and the order is the
// CSV header's column order.
QList<DbFieldDef> fields()
{
    return {DbFieldDef::integer(QStringLiteral("ButNo")),
            DbFieldDef::text(QStringLiteral("ButtonTitle"), 60),
            DbFieldDef::integer(QStringLiteral("No")),
            DbFieldDef::text(QStringLiteral("Page"), 1),
            DbFieldDef::text(QStringLiteral("Addr"), 2),
            DbFieldDef::text(QStringLiteral("Data"), 2),
            DbFieldDef::text(QStringLiteral("Mask"), 4),
            DbFieldDef::text(QStringLiteral("Action"), 8),
            DbFieldDef::integer(QStringLiteral("Wait")),
            DbFieldDef::integer(QStringLiteral("Ok")),
            DbFieldDef::integer(QStringLiteral("Ng")),
            DbFieldDef::integer(QStringLiteral("Times")),
            DbFieldDef::integer(QStringLiteral("Interval")),
            DbFieldDef::text(QStringLiteral("Comment"), 75)};
}

DbTableDef tableDef(const QString &name)
{
    return {name, fields(), {{noSortIndex(), QStringLiteral("No")}}};
}

// Every schema field must exist with the same type; extra fields and their order do not matter.
bool isSequenceTable(const DbTableDef &table)
{
    for (const DbFieldDef &field : fields()) {
        const int at = table.fieldIndex(field.name);
        if (at < 0 || table.fields.at(at).type != field.type)
            return false;
    }
    return true;
}

SequenceStep readStep(const Recordset &rows)
{
    // A value that cannot be read becomes 0.
    const auto number = [&rows](const char *field) {
        const Result<QVariant> v = rows.value(QLatin1String(field));
        return v ? v->toInt() : 0;
    };
    const auto text = [&rows](const char *field) { return rows.text(QLatin1String(field)); };
    SequenceStep step;
    step.ButNo = number("ButNo");
    step.ButtonTitle = text("ButtonTitle");
    step.No = number("No");
    step.Page = text("Page");
    step.Addr = text("Addr");
    step.Data = text("Data");
    step.Mask = text("Mask");
    step.Action = text("Action");
    step.Wait = number("Wait");
    step.Ok = number("Ok");
    step.Ng = number("Ng");
    step.Times = number("Times");
    step.Interval = number("Interval");
    step.Comment = text("Comment");
    return step;
}

Result<void> writeStep(Recordset &rows, const SequenceStep &step)
{
    const std::pair<const char *, QVariant> values[] = {
        {"ButNo", step.ButNo},         {"ButtonTitle", step.ButtonTitle},
        {"No", step.No},               {"Page", step.Page},
        {"Addr", step.Addr},           {"Data", step.Data},
        {"Mask", step.Mask},           {"Action", step.Action},
        {"Wait", step.Wait},           {"Ok", step.Ok},
        {"Ng", step.Ng},               {"Times", step.Times},
        {"Interval", step.Interval},   {"Comment", step.Comment}};
    // Stops at the first failing field and returns its error; fields before it are already set in
    // the row.
    for (const auto &[field, value] : values) {
        if (Result<void> status = rows.setValue(QLatin1String(field), value); !status)
            return status;
    }
    return {};
}

} // namespace sequencedb

// Field_Clause("Volt", "Number: Integer") gives "[Volt] SHORT"; the type name must match exactly,
// case included.
Result<QString> Field_Clause(const QString &field, const QString &typeName)
{
    static const std::pair<const char *, const char *> types[] = {
        {"Counter", "COUNTER"},         {"Currency", "CURRENCY"},
        {"Date/Time", "DATETIME"},      {"Memo", "LONGTEXT"},
        {"Number: Byte", "BYTE"},       {"Number: Integer", "SHORT"},
        {"Number: Long", "LONG"},       {"Number: Single", "SINGLE"},
        {"Number: Double", "DOUBLE"},   {"OLE Object", "LONGBINARY"},
        {"Text", "TEXT"},               {"Yes/No", "BIT"}};
    for (const auto &[name, sqlType] : types) {
        if (typeName == QLatin1String(name))
            return QLatin1Char('[') + field + QLatin1String("] ") + QLatin1String(sqlType);
    }
    // An unknown or empty type name is refused.
    return Error{QStringLiteral("You must select a field type."), ErrorKind::Refused};
}

} // namespace tavrel
