#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavrel {

/// The numbered text table of the program: Japanese texts have ids 1000-4999, the English
/// text of the same item the Japanese id + 4000. The table is a resource of the program
/// (":/texts/texts.tsv", one "id<TAB>text" line per text, UTF-8).

/// The text of id. An id the table does not hold is a fault of the caller: it gives an empty
/// text and a warning on the debug log, so a missing caption never ends the program.
QString LoadText(int id);

/// True when the table holds id.
bool hasText(int id);

/// The group base for Language: japaneseBase for 1, japaneseBase + 4000 for 2, 0 otherwise.
int textBase(int language, int japaneseBase);

/// LoadText(textBase(language, japaneseBase) + offset); empty (and quiet) when the language is
/// neither Japanese nor English, as no text lives below the Japanese ids.
QString text(int language, int japaneseBase, int offset);

/// Reads a table in the resource's form: "id<TAB>text" lines (LF or CR LF); in a text "\t",
/// "\n" and "\\" stand for a tab, a line end and a backslash. Blank lines are skipped; a
/// malformed line or a repeated id is skipped too and described in problems.
QHash<int, QString> parseTextTable(const QByteArray &content, QStringList *problems = nullptr);

} // namespace tavrel
