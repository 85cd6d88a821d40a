#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

/// Reads a text file of the system: UTF-8 when the bytes are valid UTF-8, otherwise the
/// legacy ANSI code page (CP932 by default). nullopt when the file cannot be opened or read.
std::optional<QString> readTextFile(const QString &path);

/// readTextFile split into lines (CR LF, LF or CR ends a line; no empty last line for a
/// final line end).
std::optional<QStringList> readTextLines(const QString &path);

/// Writes text as UTF-8 with CR LF line ends through a temporary file that replaces the old
/// one only when complete: a failed save leaves the previous file intact. Lines are joined
/// with CR LF and the last line is ended too. Returns an error text, empty on success.
QString writeTextLines(const QString &path, const QStringList &lines);

/// The legacy code page used for files that are not UTF-8 (a setting; "CP932" by default).
QString legacyCodePage();
void setLegacyCodePage(const QString &name);

} // namespace tavrel
