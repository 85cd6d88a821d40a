/*
 * Parses the few SQL statements the layer accepts in two stages. tokenize splits the text into
 * words, bracketed names, digit runs and single symbols, ending with End or stopping at the first
 * Bad token. Reader walks the tokens, each test consuming a token only when it matches.
 * DbSqlParser::parse chooses by the first keyword and hands the Reader to parseSelect, parseCreate
 * or parseDrop. Each fails with its own statement kind's syntax error at the first token that does
 * not fit, and each requires the whole text to be used up.
 */
#include "core/recorddb/dbsqlparser.h"

#include <QList>

namespace tavrel {

namespace {

// Bad takes the place of End as the last token. No Reader test accepts Bad or End, so the position
// never moves past the last token and finish fails on Bad.
struct Token {
    enum class Kind { Word, Bracketed, Number, Symbol, End, Bad };
    Kind kind = Kind::End;
    QString text;
};

// Words take letters, digits and '_' once started by a letter or '_', so 'A1' is one Word. '12abc'
// gives a Number '12' and then a Word 'abc'.
QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            // Everything up to the first ']' is kept as written, so a bracketed name may hold
            // blanks, and '[]' yields an empty name that name() accepts.
            const int close = static_cast<int>(sql.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0) {
                tokens.append({Token::Kind::Bad, {}});
                return tokens;
            }
            tokens.append({Token::Kind::Bracketed, sql.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c.isDigit()) {
            int end = i;
            while (end < n && sql.at(end).isDigit())
                ++end;
            tokens.append({Token::Kind::Number, sql.mid(i, end - i)});
            i = end;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int end = i;
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
                ++end;
            tokens.append({Token::Kind::Word, sql.mid(i, end - i)});
            i = end;
        } else if (QStringLiteral("(),;.*").contains(c)) {
            tokens.append({Token::Kind::Symbol, QString(c)});
            ++i;
        } else {
            tokens.append({Token::Kind::Bad, QString(c)});
            return tokens;
        }
    }
    tokens.append({Token::Kind::End, {}});
    return tokens;
}

class Reader {
public:
    explicit Reader(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    const Token &peek() const { return m_tokens.at(m_pos); }

    bool keyword(const char *word)
    {
        const Token &t = peek();
        if (t.kind == Token::Kind::Word && t.text.compare(QLatin1String(word),
                                                          Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool symbol(char s)
    {
        const Token &t = peek();
        if (t.kind == Token::Kind::Symbol && t.text == QLatin1Char(s)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool name(QString &out)
    {
        const Token &t = peek();
        if (t.kind != Token::Kind::Word && t.kind != Token::Kind::Bracketed)
            return false;
        out = t.text;
        ++m_pos;
        return true;
    }

    // The token is consumed even when toInt fails on a digit run too large for an int. The false
    // result then makes the caller report a syntax error.
    bool number(int &out)
    {
        const Token &t = peek();
        if (t.kind != Token::Kind::Number)
            return false;
        bool ok = false;
        out = t.text.toInt(&ok);
        ++m_pos;
        return ok;
    }

    /// An optional ';' and then nothing more.
    bool finish()
    {
        symbol(';');
        return peek().kind == Token::Kind::End;
    }

private:
    QList<Token> m_tokens;
    int m_pos = 0;
};

// Only 'SELECT * FROM name [ORDER BY …]' is accepted; there is no WHERE, so query.filter stays
// empty. Example: 'SELECT * FROM [My Table] ORDER BY [my table].Name DESC, Id;' gives table 'My
// Table' with keys Name descending and Id ascending.
Result<DbSqlStatement> parseSelect(Reader &in)
{
    const Error syntax = dbError(dberr::SelectSyntax);
    DbSqlStatement st;
    st.kind = DbSqlStatement::Kind::Select;
    if (!in.symbol('*') || !in.keyword("FROM") || !in.name(st.table))
        return syntax;
    st.query.table = st.table;
    if (in.keyword("ORDER")) {
        if (!in.keyword("BY"))
            return syntax;
        do {
            DbSortKey key;
            if (!in.name(key.field))
                return syntax;
            if (in.symbol('.')) {
                // A field named with its table must name this table.
                if (key.field.compare(st.table, Qt::CaseInsensitive) != 0
                    || !in.name(key.field))
                    return syntax;
            }
            // ASC is optional and is consumed when present, so 'Id ASC' and 'Id' give the same
            // key.
            if (in.keyword("DESC"))
                key.ascending = false;
            else
                in.keyword("ASC");
            st.query.sort.append(key);
        } while (in.symbol(','));
    }
    if (!in.finish())
        return syntax;
    return st;
}

// SHORT and SMALLINT both make an integer field. TEXT takes an optional '(n)'; without it size
// stays 0, meaning DefaultTextSize, and any n that fits an int is stored as given. A missing or
// unknown type word, as in '(Name, Id SHORT)', returns InvalidFieldType naming the field rather
// than a syntax error.
Result<DbSqlStatement> parseCreate(Reader &in)
{
    const Error syntax = dbError(dberr::CreateTableSyntax);
    DbSqlStatement st;
    st.kind = DbSqlStatement::Kind::CreateTable;
    if (!in.keyword("TABLE") || !in.name(st.table) || !in.symbol('('))
        return syntax;
    do {
        QString field;
        if (!in.name(field))
            return syntax;
        if (in.keyword("SHORT") || in.keyword("SMALLINT")) {
            st.fields.append(DbFieldDef::integer(field));
        } else if (in.keyword("TEXT")) {
            int size = 0;
            if (in.symbol('(') && (!in.number(size) || !in.symbol(')')))
                return syntax;
            st.fields.append(DbFieldDef::text(field, size));
        } else {
            return dbError(dberr::InvalidFieldType, field);
        }
    } while (in.symbol(','));
    if (!in.symbol(')') || !in.finish())
        return syntax;
    return st;
}

// The kind is set only in the branch that matches. DROP INDEX needs the table after ON, since
// index names are looked up per table.
Result<DbSqlStatement> parseDrop(Reader &in)
{
    const Error syntax = dbError(dberr::DropSyntax);
    DbSqlStatement st;
    if (in.keyword("TABLE")) {
        st.kind = DbSqlStatement::Kind::DropTable;
        if (!in.name(st.table))
            return syntax;
    } else if (in.keyword("INDEX")) {
        st.kind = DbSqlStatement::Kind::DropIndex;
        if (!in.name(st.index) || !in.keyword("ON") || !in.name(st.table))
            return syntax;
    } else {
        return syntax;
    }
    if (!in.finish())
        return syntax;
    return st;
}

} // namespace

// Keywords match without regard to case, so 'select * from t' parses. Empty or blank text gives
// InvalidSql, because the first token is End.
Result<DbSqlStatement> DbSqlParser::parse(const QString &sql)
{
    Reader in(tokenize(sql));
    if (in.keyword("SELECT"))
        return parseSelect(in);
    if (in.keyword("CREATE"))
        return parseCreate(in);
    if (in.keyword("DROP"))
        return parseDrop(in);
    return dbError(dberr::InvalidSql);
}

} // namespace tavrel
