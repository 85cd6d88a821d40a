/*
 * Runs SettingConversion's convert or restore pass and gives it two callbacks: one writes progress
 * text into a label that stays hidden until it has text, and the other asks a Yes/No question when
 * a file is missing. Each pass runs under a wait cursor. Its result flags are then reported as
 * separate message boxes, with the file count always last. A stopped pass, or Cancel, sets the end
 * flag and rejects the dialog, and run turns that flag into a false return for start-up. Closing
 * the window by the close box or Escape leaves the flag clear.
 */
#include "gui/modelcfg/frmconvertfiles.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/widgets/waitcursor.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Title of the Yes/No box asked through askContinue when a file the pass looks for is missing.
QString notFoundTitle()
{
    return QStringLiteral("Err: File Not Found");
}

} // namespace

// Empty arguments fall back to the process's current directory and to the running executable's
// path; both go into programFiles on every pass.
frmConvertFiles::frmConvertFiles(AppContext &ctx, const QString &newProgramFolder,
                                 const QString &programFile, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Plain, parent),
      m_newProgramFolder(newProgramFolder.isEmpty() ? QDir::currentPath() : newProgramFolder),
      m_programFile(programFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                          : programFile)
{
    setObjectName(QStringLiteral("frmConvertFiles"));
    setWindowTitle(QStringLiteral("Tavrel File Conversion"));
    // With CustomizeWindowHint set, only the title bar and close button named here are shown,
    // without minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setEscapeLeaves(true); // a plain dialog: Escape closes it as the close box does

    auto *text = new QLabel(
        QStringLiteral("This program converts Tavrel cfg files to version 3.0. Original cfg "
                       "files will be saved under the same name + \".old\". You can always "
                       "revert to version 2.1 by clicking the Restore Button."),
        this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setMinimumWidth(380);

    // Stays hidden until showProgress gets non-empty text, and an empty string hides it again.
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("Label3"));
    m_progress->hide();

    auto *convert = new QPushButton(QStringLiteral("Convert Files"), this);
    convert->setObjectName(QStringLiteral("cmdConvert"));
    auto *restore = new QPushButton(QStringLiteral("Restore"), this);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Turning off auto-default keeps Return from pressing whichever of these buttons has focus
    // through the dialog's default-button handling.
    convert->setAutoDefault(false);
    restore->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(convert);
    buttons->addWidget(restore);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addWidget(m_progress);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(convert, &QPushButton::clicked, this, &frmConvertFiles::convertFiles);
    connect(restore, &QPushButton::clicked, this, &frmConvertFiles::restoreFiles);
    // Cancel goes through endProgram, so it ends the program instead of only closing the dialog.
    connect(cancel, &QPushButton::clicked, this, &frmConvertFiles::endProgram);
}

bool frmConvertFiles::run(AppContext &ctx, QWidget *parent)
{
    // Empty folder and program file arguments select the constructor's fallbacks.
    frmConvertFiles screen(ctx, {}, {}, parent);
    screen.exec();
    // exec returns however the dialog closes, so the result depends only on endProgram's flag:
    // leaving by the close box or Escape returns true.
    return !screen.programMustEnd();
}

void frmConvertFiles::endProgram()
{
    // The flag is set before done() so programMustEnd is already true when exec returns inside
    // run.
    m_end = true;
    done(QDialog::Rejected);
}

std::optional<SettingConversion::ProgramFiles> frmConvertFiles::programFiles() const
{
    // A program installed by the system or run from a build folder is not the home's to
    // replace: then the program file step is left out, its messages included.
    return SettingConversion::programFilesFor(m_newProgramFolder, context().home(),
                                              m_programFile);
}

void frmConvertFiles::showProgress(const QString &text)
{
    m_progress->setText(text);
    m_progress->setVisible(!text.isEmpty());
    // repaint draws the label at once: the pass runs inside this call without going back to the
    // event loop between steps, so a queued update would not show until the pass ends.
    m_progress->repaint();
}

bool frmConvertFiles::askContinue(const QString &question)
{
    // Only Yes counts as going on; No or a dismissed box returns false to the pass's callback.
    return context().messages().message(question, notFoundTitle(), MsgIcon::Critical,
                                    MsgButtons::YesNo)
           == MsgResult::Yes;
}

void frmConvertFiles::convertFiles()
{
    MessageService &messages = context().messages();
    // A new SettingConversion is built for each click from the model root, the home and the
    // program-file pair, which is empty when programFiles leaves the program step out.
    const SettingConversion conversion(context().modelRoot(), context().home(), programFiles());
    SettingConversion::ConvertRun run;
    {
        // The scope ends the wait cursor before any result message box appears.
        WaitCursor wait;
        run = conversion.convertFiles(
            {[this](const QString &text) { showProgress(text); },
             [this](const QString &path) {
                 return askContinue(QDir::toNativeSeparators(path)
                                    + QStringLiteral(" - Not Found. Do you want to continue?"));
             }});
    }
    // A stopped pass skips every result message and ends the program.
    if (run.stopped) {
        endProgram();
        return;
    }
    // Each set flag shows its own box, so one pass can show several boxes before the error and the
    // count.
    if (run.newProgramMissing) {
        messages.message(QStringLiteral("Unable to find the new Tavrel.exe file. You have to "
                                        "copy the file manually to C:\\Tavrel\\ folder."),
                         QStringLiteral("New EXE file not found"), MsgIcon::Critical);
    }
    if (run.installedMissing) {
        messages.message(QStringLiteral("Unable to update Tavrel.exe application. Make sure "
                                        "the file is in C:\\Tavrel\\ folder."),
                         QStringLiteral("Tavrel.exe file update failed"), MsgIcon::Information);
    }
    if (!run.error.isEmpty())
        messages.message(run.error, programTitle(), MsgIcon::Critical);

    // A count of zero gives "No files were found to convert.", even right after an error box.
    if (run.converted > 0) {
        messages.message(
            QStringLiteral("Your cfg Files have been converted to Tavrel Version 3.0. \n"
                           "You can always go back to Version 2.1 by clicking the Restore "
                           "Button.\n\n%1  Files converted.")
                .arg(run.converted),
            QStringLiteral("File Conversion Completed"), MsgIcon::Information);
    } else {
        messages.message(QStringLiteral("No files were found to convert."),
                         QStringLiteral("No Files Found"), MsgIcon::Information);
    }
}

// Follows convertFiles for the restore pass, with the restore result's own flags and texts.
void frmConvertFiles::restoreFiles()
{
    MessageService &messages = context().messages();
    const SettingConversion conversion(context().modelRoot(), context().home(), programFiles());
    SettingConversion::RestoreRun run;
    {
        WaitCursor wait;
        run = conversion.restoreFiles(
            {[this](const QString &text) { showProgress(text); },
             [this](const QString &path) {
                 return askContinue(QDir::toNativeSeparators(path)
                                    + QStringLiteral(" - Not Found. Do you want To continue? "));
             }});
    }
    if (run.stopped) {
        endProgram();
        return;
    }
    // A missing backup takes precedence: when programRestored is also set, only the not-found box
    // appears.
    if (run.backupMissing) {
        messages.message(QStringLiteral("Could not find original Tavrel.exe file in "
                                        "C:\\Tavrel\\ folder. File could not be restored. "),
                         QStringLiteral("Error: File Not Found"), MsgIcon::Critical);
    } else if (run.programRestored) {
        messages.message(QStringLiteral("Tavrel.exe file was restored."),
                         QStringLiteral("Tavrel.exe File Restored"), MsgIcon::Information);
    }
    if (!run.error.isEmpty())
        messages.message(run.error, programTitle(), MsgIcon::Critical);

    // A count of zero gives "No files were restored." after any earlier boxes.
    if (run.restored > 0) {
        messages.message(
            QStringLiteral("Your cfg files have been restored back to Tavrel version 2.1.\n"
                           "You may convert again to version 3.0 by clicking the Convert "
                           "Files Button.\n\n%1  Files Restored")
                .arg(run.restored),
            QStringLiteral("Files Restored"), MsgIcon::Information);
    } else {
        messages.message(QStringLiteral("No files were restored."),
                         QStringLiteral("No Files Found"), MsgIcon::Information);
    }
}

} // namespace tavrel
