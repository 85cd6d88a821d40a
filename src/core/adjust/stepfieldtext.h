#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

// How the fields of a sequence step are read, shared by the run, the sequence check, the
// parameter box and the sequence import, so they all agree on what a field means.

/// The nine actions a step may have, in the order the editor lists them.
const QStringList &sequenceActionNames();

/// 1..9 when Addr names a calculation memory ("M1".."M9", either case), otherwise 0.
int memoryIndex(const QString &addr);

/// A 2ByteChk centre that is "--": the byte it stands for is not judged.
bool isNoByteMark(const QString &field);

/// True when text is non-empty and every character is a hexadecimal digit (either case).
bool isHexDigits(const QString &text);

} // namespace tavrel
