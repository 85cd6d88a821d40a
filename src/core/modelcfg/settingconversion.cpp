/*
 * Converts the setting file of each model from the older format and can undo the change. It also
 * swaps the program file and rewrites Language.dat. convertFiles() pads one-digit page entries in
 * the No2 and No3 lines, puts "Version=3.0" first, and keeps the untouched file as ".old" and the
 * result as ".new". restoreFiles() copies each ".old" back and the program backup over the
 * installed program. Both runs report progress through the callbacks and ask continueAfterFailure
 * whether to go on after a failed file. A stop ends the run before the program and language steps.
 */
#include "core/modelcfg/settingconversion.h"

#include "core/app/languagefile.h"
#include "core/app/textfile.h"
#include "core/modelcfg/modelcatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace tavrel {

namespace {

bool startsWithVersion(const QString &line)
{
    // Matches any case, so "Version=3.0" and "VERSION=2" both count.
    return line.left(7).toLower() == QLatin1String("version");
}

std::filesystem::path fsPath(const QString &path)
{
    // Built from UTF-16 so that non-ASCII paths reach std::filesystem intact.
    return std::filesystem::path(path.toStdU16String());
}

/// Copies source over target through a temporary file beside the target, so a failed copy
/// leaves the target as it was and a running program file can be replaced. Returns an error
/// text, empty on success.
Result<void> copyOver(const QString &source, const QString &target)
{
    const QString temporary = target + QStringLiteral(".copying");
    // QFile::copy refuses to overwrite, so a temporary file left by an interrupted copy must go
    // first.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) {
        return Error{QStringLiteral("Could not copy %1 to %2.")
                         .arg(QDir::toNativeSeparators(source),
                              QDir::toNativeSeparators(target))};
    }
    std::error_code ec;
    // The rename replaces an existing target in one step, so the target is never left half copied.
    std::filesystem::rename(fsPath(temporary), fsPath(target), ec);
    if (ec) {
        // A failed rename leaves no temporary file behind.
        QFile::remove(temporary);
        return Error{QStringLiteral("Could not replace %1: %2")
                         .arg(QDir::toNativeSeparators(target),
                              QString::fromStdString(ec.message()))};
    }
    return {};
}

/// Whether two existing files or folders are the same.
bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A path that does not exist has an empty canonical path and never matches anything; paths
    // compare without case on Windows only.
    return !ca.isEmpty() && ca.compare(QFileInfo(b).canonicalFilePath(), cs) == 0;
}

/// The program file step of a conversion: the installed program is kept as the backup and
/// replaced by the new one, unless a backup of an earlier update is already there.
void installNewProgram(const SettingConversion::ProgramFiles &programs,
                       SettingConversion::ConvertRun &run)
{
    run.newProgramMissing = !QFileInfo(programs.newProgram).isFile();
    run.installedMissing = !QFileInfo(programs.installed).isFile();
    // Skipping leaves the program untouched and sets no error. An existing backup is not
    // overwritten, so repeated conversions keep the first installed program. Copying a file onto
    // itself is also avoided.
    if (run.newProgramMissing || run.installedMissing || QFileInfo::exists(programs.backup)
        || samePath(programs.newProgram, programs.installed))
        return;
    // The new program is copied in only after the backup succeeded, so a failed backup leaves the
    // installed program in place.
    Result<void> copied = copyOver(programs.installed, programs.backup);
    if (copied)
        copied = copyOver(programs.newProgram, programs.installed);
    run.error = copied.error().text;
    run.programUpdated = copied.ok();
}

} // namespace

SettingConversion::SettingConversion(QString modelRoot, QString home,
                                     std::optional<ProgramFiles> programs)
    : m_modelRoot(std::move(modelRoot)), m_home(std::move(home)), m_programs(std::move(programs))
{
}

std::optional<SettingConversion::ProgramFiles>
SettingConversion::programFilesFor(const QString &newProgramFolder, const QString &home,
                                   const QString &programFile)
{
    const QFileInfo program(programFile);
    // The program step exists only when the program file lies in the home folder itself; otherwise
    // there is no step and the conversion handles only setting files.
    if (programFile.isEmpty() || !samePath(program.absolutePath(), home))
        return std::nullopt;
    ProgramFiles files;
    // "/home/app/tool.exe" gives the new program "<newProgramFolder>/tool.exe", the installed
    // "/home/app/tool.exe" and the backup "/home/app/tool.exe.old".
    files.newProgram = QDir(newProgramFolder).filePath(program.fileName());
    files.installed = QDir(home).filePath(program.fileName());
    files.backup = files.installed + QStringLiteral(".old");
    return files;
}

QStringList SettingConversion::modelNames() const
{
    return ModelCatalog(m_modelRoot).models();
}

QString SettingConversion::settingFileOf(const QString &model) const
{
    // Model "M" gives "<root>/M/NTSC/U2/M-U2.cfg": this one file is the only one converted or
    // restored per model.
    return QDir(m_modelRoot).filePath(model + QStringLiteral("/NTSC/U2/") + model
                                      + QStringLiteral("-U2.cfg"));
}

QString SettingConversion::convertLine(const QString &line)
{
    if (!line.startsWith(QLatin1String("No2")) && !line.startsWith(QLatin1String("No3")))
        return line;
    // Skips the three-letter tag and the character after it: "No2,0.1.A" becomes "No2,00.01.0A".
    const QString rest = line.mid(4);
    // A bare "No2," has no list to pad and is kept as it is.
    if (rest.isEmpty())
        return line;
    QStringList pages = rest.split(QLatin1Char('.'));
    for (QString &page : pages) {
        // The older format writes one digit per page; a page already written with two
        // digits is left as it is.
        if (page.size() == 1)
            page.prepend(QLatin1Char('0'));
    }
    return line.left(4) + pages.join(QLatin1Char('.'));
}

SettingConversion::FileResult SettingConversion::convertFile(const QString &path)
{
    const Result<QStringList> lines = readTextLines(path);
    if (!lines)
        return FileResult::Failed;
    // A file whose first line begins with "version" is not rewritten. An empty file is converted
    // into just the "Version=3.0" line.
    if (!lines->isEmpty() && startsWithVersion(lines->first()))
        return FileResult::AlreadyConverted;

    QStringList converted{QStringLiteral("Version=3.0")};
    for (const QString &line : *lines)
        converted << convertLine(line);

    // The unconverted bytes are kept exactly, so a restore gives back the original file.
    if (!copyOver(path, path + QStringLiteral(".old")))
        return FileResult::Failed;
    if (!writeTextLines(path, converted))
        return FileResult::Failed;
    // ".new" holds a copy of the converted file as written.
    if (!copyOver(path, path + QStringLiteral(".new")))
        return FileResult::Failed;
    return FileResult::Converted;
}

SettingConversion::ConvertRun SettingConversion::convertFiles(const Callbacks &callbacks) const
{
    ConvertRun run;
    for (const QString &model : modelNames()) {
        callbacks.progress(QStringLiteral("Converting Model: ") + model);
        const QString file = settingFileOf(model);
        const FileResult result = convertFile(file);
        // Files that are already converted count as neither converted nor failed, and nobody is
        // asked about them.
        if (result == FileResult::Converted) {
            ++run.converted;
        } else if (result == FileResult::Failed && !callbacks.continueAfterFailure(file)) {
            // An empty progress text ends the progress display, both when the run stops and when
            // it finishes.
            callbacks.progress(QString());
            run.stopped = true;
            return run;
        }
    }
    callbacks.progress(QString());

    // The program step runs only after every model was handled, even when no file was converted.
    if (m_programs)
        installNewProgram(*m_programs, run);

    // Language.dat is written only when at least one file changed. Its error is kept only when the
    // program step left none, so the first error is the one reported.
    if (run.converted > 0) {
        const QString languageFile = QDir(m_home).filePath(QStringLiteral("Language.dat"));
        const Result<void> written =
            writeLanguageFile(languageFile, 2, QStringLiteral("Version=3.0"));
        if (run.error.isEmpty())
            run.error = written.error().text;
    }
    return run;
}

SettingConversion::RestoreRun SettingConversion::restoreFiles(const Callbacks &callbacks) const
{
    RestoreRun run;
    for (const QString &model : modelNames()) {
        callbacks.progress(QStringLiteral("Restoring Model: ") + model);
        const QString file = settingFileOf(model);
        const QString old = file + QStringLiteral(".old");
        QFile probe(old);
        // A model without a readable ".old" file counts as a failure, so a model that was never
        // converted also makes the run ask whether to go on.
        if (probe.open(QIODevice::ReadOnly) && copyOver(old, file)) {
            ++run.restored;
        } else if (!callbacks.continueAfterFailure(old)) {
            callbacks.progress(QString());
            run.stopped = true;
            return run;
        }
    }
    callbacks.progress(QString());

    if (m_programs) {
        if (!QFileInfo::exists(m_programs->backup)) {
            run.backupMissing = true;
        } else {
            // The backup is copied, not moved, so it stays in place for a later restore.
            const Result<void> copied = copyOver(m_programs->backup, m_programs->installed);
            run.error = copied.error().text;
            run.programRestored = copied.ok();
        }
    }

    if (run.restored > 0) {
        const QString languageFile = QDir(m_home).filePath(QStringLiteral("Language.dat"));
        const Result<void> written =
            writeLanguageFile(languageFile, 2, QStringLiteral("Version=2.1"));
        if (run.error.isEmpty())
            run.error = written.error().text;
    }
    return run;
}

} // namespace tavrel
