/*
 * Holds the program's numbered texts, parsed once from the UTF-8 resource on first use and kept
 * for the rest of the process. parseTextTable turns the bytes into an id-to-text map, table()
 * builds that map lazily, and LoadText and hasText look ids up in it. textBase and text choose the
 * Japanese or English group of an id.
 */
#include "core/app/texttable.h"

#include <QFile>
#include <QLoggingCategory>

namespace tavrel {

namespace {

Q_LOGGING_CATEGORY(lcTexts, "tavrel.texts")

constexpr int EnglishOffset = 4000;

// Turns a backslash followed by t, n or another backslash into a tab, a line end or one backslash.
// Any other pair, such as \q, clears ok, drops both characters and keeps scanning. A backslash at
// the very end clears ok and returns only the text before it.
QString unescape(QStringView raw, bool *ok)
{
    QString out;
    out.reserve(raw.size());
    *ok = true;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (i + 1 >= raw.size()) {
            *ok = false;
            return out;
        }
        const QChar e = raw.at(++i);
        if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            *ok = false;
    }
    return out;
}

const QHash<int, QString> &table()
{
    // The static is built on the first call only, and C++ makes that thread-safe. A missing
    // resource leaves the table empty for the whole process, so every later LoadText warns.
    static const QHash<int, QString> texts = [] {
        QFile file(QStringLiteral(":/texts/texts.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCCritical(lcTexts) << "the text table resource is missing";
            return QHash<int, QString>();
        }
        QStringList problems;
        QHash<int, QString> parsed = parseTextTable(file.readAll(), &problems);
        for (const QString &p : std::as_const(problems))
            qCWarning(lcTexts) << "text table:" << p;
        return parsed;
    }();
    return texts;
}

} // namespace

QHash<int, QString> parseTextTable(const QByteArray &content, QStringList *problems)
{
    QHash<int, QString> out;
    QString all = QString::fromUtf8(content);
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    const QStringList lines = all.split(QLatin1Char('\n'));
    auto complain = [problems](qsizetype lineNo, const QString &what) {
        if (problems)
            problems->append(QStringLiteral("line %1: %2").arg(lineNo + 1).arg(what));
    };
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines.at(n);
        // Only the line end is cut: spaces at either end belong to the texts.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool idOk = false;
        // The id must stand before a tab at position 1 or later. A line with no tab (-1), a
        // leading tab (0) or an id of 0 or below counts as having no id. Only the first tab splits
        // the line, so later tabs stay in the text.
        const int id = tab > 0 ? line.first(tab).toInt(&idOk) : 0;
        if (!idOk || id <= 0) {
            complain(n, QStringLiteral("no id"));
            continue;
        }
        bool textOk = false;
        const QString text = unescape(line.sliced(tab + 1), &textOk);
        if (!textOk) {
            complain(n, QStringLiteral("bad escape in text %1").arg(id));
            continue;
        }
        // On a repeated id the first line wins.
        if (out.contains(id)) {
            complain(n, QStringLiteral("text %1 given twice").arg(id));
            continue;
        }
        out.insert(id, text);
    }
    return out;
}

QString LoadText(int id)
{
    const auto &texts = table();
    const auto it = texts.constFind(id);
    if (it == texts.constEnd()) {
        qCWarning(lcTexts) << "no text with id" << id;
        return {};
    }
    return *it;
}

bool hasText(int id)
{
    return table().contains(id);
}

int textBase(int language, int japaneseBase)
{
    // Example: language 2 with base 1200 gives 5200. Language 0 gives 0, so text() returns empty
    // without calling LoadText and logs nothing.
    switch (language) {
    case 1:
        return japaneseBase;
    case 2:
        return japaneseBase + EnglishOffset;
    default:
        return 0;
    }
}

QString text(int language, int japaneseBase, int offset)
{
    const int base = textBase(language, japaneseBase);
    if (base == 0)
        return {};
    return LoadText(base + offset);
}

} // namespace tavrel
