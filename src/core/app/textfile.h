#pragma once

#include "core/app/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrel {

/// Largest text file read where no other limit is given: setting files, Tavrel.ini,
/// Language.dat and the like hold a few kilobytes.
inline constexpr qint64 kTextFileLimit = qint64(1) << 20;
/// Largest page data file or camcorder image read: a file of all 256 pages holds about
/// 330 kilobytes.
inline constexpr qint64 kPageFileLimit = qint64(4) << 20;

/// Reads a text file of the system: UTF-8 when the bytes are valid UTF-8, otherwise the
/// legacy ANSI code page (CP932 by default). Fails, with a sentence naming the file and the
/// reason and its kind (FileMissing, FileIsFolder, ...), when the file is missing, a folder,
/// cannot be read or holds more than maxBytes. At most maxBytes + 1 bytes are read, whatever
/// size the file claims. A pipe, socket, terminal or other device is refused unopened: it
/// may wait for another program or a key, or never end.
Result<QString> readTextFile(const QString &path, qint64 maxBytes = kTextFileLimit);

/// readTextFile split into lines (CR LF, LF or CR ends a line; no empty last line for a
/// final line end).
Result<QStringList> readTextLines(const QString &path, qint64 maxBytes = kTextFileLimit);

/// Bytes decoded as readTextFile decodes a file's: UTF-8 when they are valid UTF-8 (a byte
/// order mark taken off), otherwise the legacy code page.
QString decodeText(const QByteArray &bytes);

/// The first line (from 1; lines end at LF) of bytes that decodeText cannot decode whole:
/// the bytes are not UTF-8 and the line holds a byte the legacy code page does not know,
/// which decodeText would turn into a stand-in character. nullopt when every byte decodes.
std::optional<int> firstUndecodableLine(const QByteArray &bytes);

/// Text split into lines as readTextLines splits a file's.
QStringList splitTextLines(const QString &text);

/// The bytes of a file, read as readTextFile reads them, failing as it fails.
Result<QByteArray> readFileBytes(const QString &path, qint64 maxBytes);

/// Success when path can be opened for reading; else what keeps it from being opened
/// (missing, a folder, no permission), as readTextFile would fail. The size is not looked at.
Result<void> checkReadableFile(const QString &path);

/// A line as a message may quote it: at most maxChars characters (then "..."), characters
/// that cannot be shown replaced by "?". A damaged file may hold megabytes in one line.
QString lineExcerpt(QStringView line, qsizetype maxChars = 40);

/// Writes text as UTF-8 with CR LF line ends through a temporary file that replaces the old
/// one only when complete: a failed save leaves the previous file intact. Lines are joined
/// with CR LF and the last line is ended too. The lines read back as they were, a first line
/// that begins with a byte order mark too.
Result<void> writeTextLines(const QString &path, const QStringList &lines);

/// Writes bytes through a temporary file that replaces the old one only when complete, as
/// writeTextLines does.
Result<void> writeFileBytes(const QString &path, const QByteArray &bytes);

/// The legacy code page used for files that are not UTF-8 (a setting; "CP932" by default).
QString legacyCodePage();
void setLegacyCodePage(const QString &name);

} // namespace tavrel
