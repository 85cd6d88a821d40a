#include "gui/datahandling/cyo_frmdload.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilestate.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tavrel {

Cyo_FrmDload::Cyo_FrmDload(AppContext &ctx, PageFileState &state, QWidget *parent)
    : PageFileDialog(ctx, state, QStringLiteral("Cyo_FrmDload"), parent)
{
    auto *load = new QPushButton(QStringLiteral("LOAD"), this);
    load->setObjectName(QStringLiteral("CmdLoad"));
    setActionButton(load);
    finishSetup(SetLoadTexts(ctx.selection.Language));
    if (!QDir(userFolder()).exists() && !QDir(ctx.selection.DestinationFolder).exists()) {
        ctx.messages().message(noFolderText(), programTitle(), MsgIcon::Critical);
        m_files->clear();
    }
}

QString Cyo_FrmDload::noFolderText()
{
    return QStringLiteral("This File Not Making.");
}

QString Cyo_FrmDload::noNameText()
{
    return QStringLiteral("Please Select an Input File");
}

void Cyo_FrmDload::act()
{
    const QString name = m_name->text();
    m_state.DataFilePath = filePathOf(name);
    if (!checkName(name, noNameText()))
        return;
    if (const std::optional<TextFileError> problem = textFileProblem(m_state.DataFilePath)) {
        showPageFileProblem(m_ctx, *problem);
        return;
    }
    m_state.DataFileTitle = name;
    accept();
}

} // namespace tavrel
