/*
 * The save dialog of the data screen, built on PageFileDialog: a SAVE button, a name box limited
 * to MaxNameLength characters, and the save texts. act stores the path of the typed name in the
 * shared PageFileState, checks the name, and asks before overwriting an existing file. It then
 * makes sure the user folder exists, and only then stores the title and accepts. The caller does
 * the writing.
 */
#include "gui/datahandling/cyo_frmdsave.h"

#include "core/context/appcontext.h"
#include "core/app/failuretext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/datahandling/pagefilestate.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace tavrel {

Cyo_FrmDsave::Cyo_FrmDsave(AppContext &ctx, PageFileState &state, QWidget *parent)
    : PageFileDialog(ctx, state, QStringLiteral("Cyo_FrmDsave"), parent)
{
    auto *save = new QPushButton(QStringLiteral("SAVE  "), this);
    save->setObjectName(QStringLiteral("CmdSave"));
    // The limit is set on the name box before finishSetup, so it holds from the first keystroke.
    m_name->setMaxLength(MaxNameLength);
    setActionButton(save);
    finishSetup(SetSaveTexts(ctx.selection.Language));
}

void Cyo_FrmDsave::act()
{
    const QString name = m_name->text();
    m_state.DataFilePath = filePathOf(name);
    if (!checkName(name, QStringLiteral("Input FileName")))
        return;
    const int language = m_ctx.selection.Language;
    MessageService &messages = m_ctx.messages();
    // The question is asked only when a file already exists at the path just built.
    if (QFileInfo::exists(m_state.DataFilePath)) {
        const MsgResult answer = messages.message(MsgConfirm(language, 2), QString(),
                                                  MsgIcon::Question, MsgButtons::YesNoCancel);
        // No and Cancel are handled alike: a second message is shown and the dialog stays open for
        // another name.
        if (answer != MsgResult::Yes) {
            messages.message(MsgConfirm(language, 3), programTitle(), MsgIcon::Exclamation);
            return;
        }
    }
    // A destination saved to for the first time gets its user folder here.
    if (!QDir().mkpath(userFolder())) {
        messages.message(failureText(MsgConfirm(language, 3),
                                     QDir::toNativeSeparators(userFolder())),
                         programTitle(), MsgIcon::Critical);
        return;
    }
    m_state.DataFileTitle = name;
    accept();
}

} // namespace tavrel
