#include "core/app/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tavrel {

namespace {

/// The piece a file that claims no size (as the kernel's files under /proc) is read in.
constexpr qint64 kReadPiece = 64 * 1024;

QString &legacyCodePageSetting()
{
    static QString name = QStringLiteral("CP932");
    return name;
}

QString decodeLegacy(const QByteArray &bytes)
{
    QStringDecoder decoder(legacyCodePage().toLatin1().constData(),
                           QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // an unknown code page name must not lose the file
    return decoder.decode(bytes);
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kilobyte = 1024;
    if (bytes % (kilobyte * kilobyte) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (kilobyte * kilobyte));
    if (bytes % kilobyte == 0)
        return QStringLiteral("%1 KB").arg(bytes / kilobyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

/// The path, then what is wrong with it (" does not exist.").
Error fileError(ErrorKind kind, const QString &path, const QString &what)
{
    return {QDir::toNativeSeparators(path) + what, kind};
}

Error unreadable(const QString &path, const QFile &file)
{
    return fileError(ErrorKind::FileUnreadable, path,
                     QStringLiteral(" cannot be read: ") + file.errorString());
}

Error writeError(const QString &path, const QString &reason)
{
    return {QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

/// Why path, which is there and no folder, is not an ordinary file: a pipe or a socket waits
/// for another program when opened or read, a terminal waits for a key, a device may never
/// end. Empty for an ordinary file (or when it cannot be looked at; opening it will tell).
QString notAFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode)
        || S_ISDIR(info.st_mode)) {
        return {};
    }
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)
               ? QStringLiteral(" is a pipe, not a file, and is not read.")
               : QStringLiteral(" is a device, not a file, and is not read.");
#else
    Q_UNUSED(path);
    return {};
#endif
}

/// A character a message may quote: printable, and no line or paragraph separator, which
/// would break the message's line as a line end does.
bool showable(QChar c)
{
    return c.isPrint() && c.category() != QChar::Separator_Line
           && c.category() != QChar::Separator_Paragraph;
}

} // namespace

QString legacyCodePage()
{
    return legacyCodePageSetting();
}

void setLegacyCodePage(const QString &name)
{
    legacyCodePageSetting() = name.isEmpty() ? QStringLiteral("CP932") : name;
}

Result<void> checkReadableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && info.isSymLink()) {
        return fileError(ErrorKind::FileUnreadable, path,
                         QStringLiteral(" is a link that leads to no file (a loop, or its "
                                        "target is gone)."));
    }
    if (!info.exists())
        return fileError(ErrorKind::FileMissing, path, QStringLiteral(" does not exist."));
    if (info.isDir())
        return fileError(ErrorKind::FileIsFolder, path, QStringLiteral(" is a folder, not a file."));
    if (const QString why = notAFile(path); !why.isEmpty())
        return fileError(ErrorKind::FileUnreadable, path, why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(path, file);
    return {};
}

Result<QByteArray> readFileBytes(const QString &path, qint64 maxBytes)
{
    if (const QString why = notAFile(path); !why.isEmpty())
        return fileError(ErrorKind::FileUnreadable, path, why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const Result<void> problem = checkReadableFile(path);
        return problem ? unreadable(path, file) : problem.error();
    }
    const Error tooLarge = fileError(
        ErrorKind::FileTooLarge, path,
        QStringLiteral(" is larger than %1 and is not read.").arg(sizeText(maxBytes)));
    // A sparse or runaway file is refused by its size; a file that grows while it is read
    // is read at most one byte beyond the limit to tell.
    if (file.size() > maxBytes)
        return tooLarge;
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        // Asking for the whole limit at once would take a buffer of that size for every
        // small file: a file is read by its size, one that claims none in pieces.
        const qint64 piece = file.size() > 0 ? file.size() + 1 : kReadPiece;
        const QByteArray chunk = file.read(std::min(maxBytes + 1 - bytes.size(), piece));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return unreadable(path, file);
    if (bytes.size() > maxBytes)
        return tooLarge;
    return bytes;
}

Result<QString> readTextFile(const QString &path, qint64 maxBytes)
{
    const Result<QByteArray> read = readFileBytes(path, maxBytes);
    if (!read)
        return read.error();
    return decodeText(*read);
}

QString decodeText(const QByteArray &bytes)
{
    // Stateless: a sequence cut short at the end of the file is an error, not pending input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeLegacy(bytes);
}

std::optional<int> firstUndecodableLine(const QByteArray &bytes)
{
    // decode() converts only when its result is taken.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return std::nullopt;
    // No byte of a double-byte character of the legacy code pages is a line feed, so each
    // line decodes on its own.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder legacy(legacyCodePage().toLatin1().constData(),
                              QStringConverter::Flag::Stateless);
        if (!legacy.isValid())
            return std::nullopt; // decodeText keeps every byte as Latin-1 then
        const QString line = legacy.decode(lines.at(i));
        if (legacy.hasError())
            return int(i + 1);
    }
    return std::nullopt;
}

Result<QStringList> readTextLines(const QString &path, qint64 maxBytes)
{
    const Result<QString> text = readTextFile(path, maxBytes);
    if (!text)
        return text.error();
    return splitTextLines(*text);
}

QStringList splitTextLines(const QString &t)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(t.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < t.size())
        lines.append(t.mid(start));
    return lines;
}

QString lineExcerpt(QStringView line, qsizetype maxChars)
{
    const qsizetype shown = std::min(line.size(), maxChars);
    QString excerpt;
    excerpt.reserve(shown + 3);
    for (const QChar c : line.first(shown))
        excerpt += showable(c) ? c : QLatin1Char('?');
    if (line.size() > maxChars)
        excerpt += QStringLiteral("...");
    return excerpt;
}

Result<void> writeTextLines(const QString &path, const QStringList &lines)
{
    QString text;
    // The reader drops one byte order mark: a text that begins with that character keeps it
    // only behind a mark of its own.
    if (!lines.isEmpty() && lines.constFirst().startsWith(QChar(0xFEFF)))
        text += QChar(0xFEFF);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    QStringEncoder utf8(QStringConverter::Utf8);
    return writeFileBytes(path, utf8.encode(text));
}

Result<void> writeFileBytes(const QString &path, const QByteArray &bytes)
{
    // The old file is replaced only once the new one is completely on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return writeError(path, error);
    }
    // A small file is only buffered by write(); commit() does not notice when writing it
    // out fails (a full disk), and would put the cut file in place of the old one.
    if (!file.flush()) {
        const QString error = qt_error_string(errno);
        file.cancelWriting();
        return writeError(path, error);
    }
    if (!file.commit())
        return writeError(path, file.errorString());
    return {};
}

} // namespace tavrel
