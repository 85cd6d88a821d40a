#pragma once

#include "core/modelcfg/settingconversion.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace tavrel {

class AppContext;

/// The setting file conversion screen: converts the setting files of every installed model
/// to the current format, installs the new program file, and can restore both. Shown
/// modally at start-up when Language.dat asks for it. Cancel (or No to a "Not Found"
/// question) ends the program; closing the window lets start-up go on.
class frmConvertFiles : public QDialog {
    Q_OBJECT
public:
    /// newProgramFolder: where the new program file is looked for (the current folder when
    /// empty). programFile: the running program (this process's file when empty); only a
    /// program kept in the home is updated and restored with the setting files.
    explicit frmConvertFiles(AppContext &ctx, const QString &newProgramFolder = {},
                             const QString &programFile = {}, QWidget *parent = nullptr);

    /// True once the screen has ended the program.
    bool programMustEnd() const { return m_end; }

    /// Shows the screen modally; false when the program has to end.
    static bool run(AppContext &ctx, QWidget *parent = nullptr);

private:
    void convertFiles();
    void restoreFiles();
    void endProgram();
    std::optional<SettingConversion::ProgramFiles> programFiles() const;
    void showProgress(const QString &text);
    bool askContinue(const QString &question);

    AppContext &m_ctx;
    QString m_newProgramFolder;
    QString m_programFile;
    bool m_end = false;
    QLabel *m_progress = nullptr;
};

} // namespace tavrel
