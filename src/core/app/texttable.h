#pragma once

#include <QString>

namespace tavrel {

/// The numbered text table of the program: Japanese texts have ids 1000-4999, the English
/// text of the same item the Japanese id + 4000.
/// The text of id; an id the table does not hold gives an empty text (and is a fault of the
/// caller: debug builds assert).
QString LoadText(int id);

/// True when the table holds id.
bool hasText(int id);

/// The group base for Language: japaneseBase for 1, japaneseBase + 4000 for 2, 0 otherwise.
int textBase(int language, int japaneseBase);

/// LoadText(textBase(language, japaneseBase) + offset).
QString text(int language, int japaneseBase, int offset);

} // namespace tavrel
