#pragma once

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

/// Why a text file was not read, with a sentence naming the file and the reason.
struct TextFileError {
    enum class Kind { Missing, Folder, Unreadable, TooLarge };
    Kind kind = Kind::Missing;
    QString reason;
};

/// Reads a text file of the system: UTF-8 when the bytes are valid UTF-8, otherwise the
/// legacy ANSI code page (CP932 by default). nullopt when the file is missing, a folder,
/// cannot be read or holds more than maxBytes; error, when given, then says which. At most
/// maxBytes + 1 bytes are read, whatever size the file claims (a device claims none).
std::optional<QString> readTextFile(const QString &path, qint64 maxBytes = kTextFileLimit,
                                    TextFileError *error = nullptr);

/// readTextFile split into lines (CR LF, LF or CR ends a line; no empty last line for a
/// final line end).
std::optional<QStringList> readTextLines(const QString &path, qint64 maxBytes = kTextFileLimit,
                                         TextFileError *error = nullptr);

/// Text split into lines as readTextLines splits a file's.
QStringList splitTextLines(const QString &text);

/// The bytes of a file, read as readTextFile reads them: nullopt beyond maxBytes or when the
/// file is missing, a folder or unreadable (error, when given, says which).
std::optional<QByteArray> readFileBytes(const QString &path, qint64 maxBytes,
                                        TextFileError *error = nullptr);

/// What keeps path from being opened for reading (missing, a folder, no permission);
/// nullopt when it can be. The size is not looked at.
std::optional<TextFileError> textFileProblem(const QString &path);

/// A line as a message may quote it: at most maxChars characters (then "..."), characters
/// that cannot be shown replaced by "?". A damaged file may hold megabytes in one line.
QString lineExcerpt(QStringView line, qsizetype maxChars = 40);

/// Writes text as UTF-8 with CR LF line ends through a temporary file that replaces the old
/// one only when complete: a failed save leaves the previous file intact. Lines are joined
/// with CR LF and the last line is ended too. Returns an error text, empty on success.
QString writeTextLines(const QString &path, const QStringList &lines);

/// The legacy code page used for files that are not UTF-8 (a setting; "CP932" by default).
QString legacyCodePage();
void setLegacyCodePage(const QString &name);

} // namespace tavrel
