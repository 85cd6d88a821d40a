/*
 * Holds one parsed model setting file and the state of its last load. load() always starts from an
 * empty session, records the path and then reads and parses the file. follow() reloads only when
 * the path differs from the stored one or nothing was loaded yet, so callers may call it for every
 * use. The write-enable helpers filter the parsed list without changing it.
 */
#include "core/modelcfg/modelsession.h"

#include "core/app/textfile.h"

#include <QRegularExpression>

namespace tavrel {

namespace {

/// The first field of a file: text up to the first comma or the end of the first line.
QString firstField(const QString &text)
{
    // Compiled once and reused by every call.
    static const QRegularExpression end(QStringLiteral("[,\r\n]"));
    const qsizetype at = text.indexOf(end);
    // "Version=3.1,x" gives "Version=3.1"; a text with no comma or line break is returned whole.
    return at < 0 ? text : text.left(at);
}

} // namespace

Result<void> ModelSession::load(const QString &settingFilePath)
{
    *this = ModelSession();
    // The path is stored before reading, so a failed load is also remembered: follow() with the
    // same path returns that error without trying again.
    m_path = settingFilePath;
    // An empty path counts as a missing file without touching the disk.
    const Result<QString> text =
        settingFilePath.isEmpty()
            ? Error{QString(), ErrorKind::FileMissing}
            : readTextFile(settingFilePath, kTextFileLimit);
    if (!text) {
        // A folder or an unreadable file in its place is not reported as missing.
        const Error unread = text.error();
        const bool missing = unread.is(ErrorKind::FileMissing);
        m_state = missing ? State::Missing : State::Unreadable;
        m_fileProblem = unread.text;
        m_error = missing ? QStringLiteral("The setting file %1 does not exist.")
                                .arg(settingFilePath)
                          : QStringLiteral("The setting file cannot be read: ") + unread.text;
        return Error{m_error};
    }
    // Only the first seven letters count, in any case: "VERSION=3.0" is versioned, while
    // "No1,Camera" is not.
    m_versioned = firstField(*text).left(7).toLower() == QLatin1String("version");
    m_setting = ModelSetting::parse(*text);
    m_error = m_setting.problem();
    // An unusable file keeps its parsed setting, so fileRead() is true and its write-enable list
    // can still be used.
    m_state = m_error.isEmpty() ? State::Ok : State::Unusable;
    if (!m_error.isEmpty())
        return Error{m_error};
    return {};
}

Result<void> ModelSession::follow(const QString &settingFilePath)
{
    // When the path is unchanged, the stored error is reported again as it was.
    if (m_state == State::NotLoaded || settingFilePath != m_path)
        return load(settingFilePath);
    if (!m_error.isEmpty())
        return Error{m_error};
    return {};
}

QList<WriteEnableEntry> ModelSession::writeEnableBytes() const
{
    QList<WriteEnableEntry> bytes;
    for (const WriteEnableEntry &e : m_setting.writeEnable) {
        // Entries are kept in file order; entries that are not bytes are dropped here and reported
        // by writeEnableProblems().
        if (e.isByte())
            bytes.append(e);
    }
    return bytes;
}

QStringList ModelSession::writeEnableProblems() const
{
    QStringList problems;
    for (const WriteEnableEntry &e : m_setting.writeEnable) {
        if (const QString why = e.problem(); !why.isEmpty())
            problems << why;
    }
    return problems;
}

} // namespace tavrel
