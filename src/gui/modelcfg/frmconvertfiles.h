#pragma once

#include "core/modelcfg/settingconversion.h"
#include "gui/widgets/functionscreen.h"

#include <optional>

class QLabel;
class QPushButton;

namespace tavrel {

class AppContext;

/// The setting file conversion screen: converts the setting files of every installed model
/// to the current format, installs the new program file, and can restore both. Shown
/// modally at start-up when Language.dat asks for it. Cancel (or No to a "Not Found"
/// question) ends the program; closing the window lets start-up go on. It comes before the
/// menu, so it keeps the system's look and has no To Menu button.
class frmConvertFiles : public FunctionScreen {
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

    QString m_newProgramFolder;
    QString m_programFile;
    bool m_end = false;
    QLabel *m_progress = nullptr;
};

} // namespace tavrel
