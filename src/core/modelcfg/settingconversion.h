#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrel {

/// Brings the setting files of every installed model from the older format (no version
/// line, pages written as one hex digit) to the current one, keeps the unconverted text
/// beside each file, installs a new program file, and can undo both.
/// The files handled are the NTSC "U2" setting files of each model folder.
class SettingConversion {
public:
    enum class FileResult { Converted, AlreadyConverted, Failed };

    /// The program files the conversion installs and restores.
    struct ProgramFiles {
        QString newProgram; ///< the program file shipped with the new version
        QString installed;  ///< the program file in the home
        QString backup;     ///< installed + ".old"
    };

    /// What the screen is told while a run goes through the models.
    struct Callbacks {
        /// The progress line; an empty text hides it.
        std::function<void(const QString &text)> progress;
        /// A model's file could not be handled: true goes on with the next model, false
        /// stops the run (the program then ends).
        std::function<bool(const QString &path)> continueAfterFailure;
    };

    struct ConvertRun {
        int converted = 0;
        bool stopped = false;         ///< the technician chose not to go on
        bool newProgramMissing = false;
        bool installedMissing = false;
        bool programUpdated = false;
        QString error;                ///< a file that could not be written, empty when none
    };

    struct RestoreRun {
        int restored = 0;
        bool stopped = false;
        bool backupMissing = false;
        bool programRestored = false;
        QString error;
    };

    /// Works on modelRoot (with or without a trailing '/'), the home holding Language.dat,
    /// and the given program files; without them the program file steps are left out.
    SettingConversion(QString modelRoot, QString home, std::optional<ProgramFiles> programs);

    /// The program files for the running program programFile, when it is kept in home (as
    /// on Windows, "C:\Tavrel\Tavrel.exe"): the installed file is the home's file of that
    /// name, the new one the file of that name in newProgramFolder, the backup installed +
    /// ".old". A program kept elsewhere (installed by the system, or run from a build
    /// folder) is not the home's to replace: nullopt.
    static std::optional<ProgramFiles> programFilesFor(const QString &newProgramFolder,
                                                       const QString &home,
                                                       const QString &programFile);

    /// Model folders in name order, without the shared folders.
    QStringList modelNames() const;
    /// modelRoot/model/NTSC/U2/model-U2.cfg
    QString settingFileOf(const QString &model) const;

    /// Converts one file; an already converted file is left untouched.
    static FileResult convertFile(const QString &path);
    /// One line of the older format in the current form: the page lists of "No2" and "No3"
    /// get two-digit pages; every other line is returned unchanged.
    static QString convertLine(const QString &line);

    ConvertRun convertFiles(const Callbacks &callbacks) const;
    RestoreRun restoreFiles(const Callbacks &callbacks) const;

private:
    QString m_modelRoot;
    QString m_home;
    std::optional<ProgramFiles> m_programs;
};

} // namespace tavrel
