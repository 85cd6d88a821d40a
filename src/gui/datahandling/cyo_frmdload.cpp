#include "gui/datahandling/cyo_frmdload.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/datahandling/pagefilestate.h"

#include <QDir>
#include <QFile>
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
    QFile file(m_state.DataFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowLinkError(m_ctx.messages(), m_ctx.selection.Language, -9);
        return;
    }
    file.close();
    m_state.DataFileTitle = name;
    accept();
}

} // namespace tavrel
