// Feeds arbitrary text to the reader of the few SQL statements the databases accept. What it
// accepts must name only what can be written again: the statement written back in the same
// dialect reads as the same statement, and every name survives the engine's quoting.

#include "core/recorddb/dbconnection.h"
#include "core/recorddb/dbsqlparser.h"
#include "fuzzcheck.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

using tavrel::DbSqlStatement;
using tavrel::fuzz::require;

// Longest message a refusal may give: its own text and at most a short piece of the input.
constexpr qsizetype kMaxMessage = 400;

QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

/// The statement in the dialect the reader takes, every name in brackets.
QString render(const DbSqlStatement &st)
{
    switch (st.kind) {
    case DbSqlStatement::Kind::Select: {
        QString sql = QStringLiteral("SELECT * FROM ") + bracketed(st.table);
        QStringList keys;
        for (const tavrel::DbSortKey &key : st.query.sort)
            keys << bracketed(key.field) + (key.ascending ? QString() : QStringLiteral(" DESC"));
        if (!keys.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
        return sql;
    }
    case DbSqlStatement::Kind::CreateTable: {
        QStringList fields;
        for (const tavrel::DbFieldDef &field : st.fields) {
            fields << bracketed(field.name)
                          + (field.type == tavrel::DbFieldType::Integer
                                 ? QStringLiteral(" SHORT")
                                 : QStringLiteral(" TEXT(%1)").arg(field.size));
        }
        return QStringLiteral("CREATE TABLE ") + bracketed(st.table) + QStringLiteral(" (")
               + fields.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case DbSqlStatement::Kind::DropTable:
        return QStringLiteral("DROP TABLE ") + bracketed(st.table);
    case DbSqlStatement::Kind::DropIndex:
        return QStringLiteral("DROP INDEX ") + bracketed(st.index) + QStringLiteral(" ON ")
               + bracketed(st.table);
    }
    return {};
}

bool sameSort(const QList<tavrel::DbSortKey> &a, const QList<tavrel::DbSortKey> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).field != b.at(i).field || a.at(i).ascending != b.at(i).ascending)
            return false;
    }
    return true;
}

bool same(const DbSqlStatement &a, const DbSqlStatement &b)
{
    return a.kind == b.kind && a.table == b.table && a.index == b.index && a.fields == b.fields
           && a.query.table == b.query.table && a.query.filter.isEmpty()
           && b.query.filter.isEmpty() && sameSort(a.query.sort, b.query.sort);
}

/// The name back out of the engine's quoting: in double quotes, inner quotes doubled.
bool unquotesTo(const QString &quoted, const QString &name)
{
    if (quoted.size() < 2 || !quoted.startsWith(QLatin1Char('"'))
        || !quoted.endsWith(QLatin1Char('"')))
        return false;
    QString inner = quoted.mid(1, quoted.size() - 2);
    // An undoubled quote inside would end the name early in the engine.
    if (inner.replace(QLatin1String("\"\""), QString()).contains(QLatin1Char('"')))
        return false;
    return quoted.mid(1, quoted.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
           == name;
}

QStringList namesOf(const DbSqlStatement &st)
{
    QStringList names{st.table};
    if (st.kind == DbSqlStatement::Kind::DropIndex)
        names << st.index;
    for (const tavrel::DbFieldDef &field : st.fields)
        names << field.name;
    for (const tavrel::DbSortKey &key : st.query.sort)
        names << key.field;
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                          static_cast<qsizetype>(size));
    const tavrel::Result<DbSqlStatement> parsed = tavrel::DbSqlParser::parse(sql);
    if (!parsed) {
        const tavrel::Error error = parsed.error();
        require(!error.text.isEmpty() && error.engineCode != 0, "a refusal gives a reason");
        require(error.text.size() <= kMaxMessage, "a refusal quotes a short piece only");
        return 0;
    }
    const DbSqlStatement &st = *parsed;
    if (st.kind == DbSqlStatement::Kind::Select)
        require(st.query.table == st.table, "a query reads the table it names");
    for (const QString &name : namesOf(st)) {
        require(unquotesTo(tavrel::DbConnection::quote(name), name),
                "a name survives the engine's quoting");
    }
    for (const tavrel::DbFieldDef &field : st.fields)
        require(field.size >= 0, "a text size is never negative");

    const QString again = render(st);
    const tavrel::Result<DbSqlStatement> reparsed = tavrel::DbSqlParser::parse(again);
    require(reparsed.ok(), "an accepted statement written again is accepted");
    require(same(*reparsed, st), "an accepted statement written again reads the same");
    require(render(*reparsed) == again, "writing it again gives the same text");
    return 0;
}
