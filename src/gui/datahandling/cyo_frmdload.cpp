/*
 * The load dialog of the data screen, built on PageFileDialog: a LOAD button as its action, a
 * backups check box that switches the listing to backup files, then the load texts. act stores the
 * path of the typed name in the shared PageFileState first, then checks the name and that the file
 * can be read. Only when both checks pass does it store the title and accept. The caller reads
 * both fields after exec.
 */
#include "gui/datahandling/cyo_frmdload.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilestate.h"

#include "core/app/texttable.h"
#include "core/datahandling/safewritetexts.h"
#include "gui/datahandling/pagefilemessages.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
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
    // The backups taken before writes load like any page data file: that is the way back.
    auto *backups = new QCheckBox(text(ctx.selection.Language, SafeWriteTexts, TxtBackups), this);
    backups->setObjectName(QStringLiteral("ChkBackup"));
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(backups, 3, 0, 1, 2);
    connect(backups, &QCheckBox::toggled, this, [this](bool on) { listBackups(on); });
    finishSetup(SetLoadTexts(ctx.selection.Language));
    // The list is emptied only when neither the user folder nor the destination folder exists. The
    // dialog still opens, with nothing to pick.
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
    // A file that exists but cannot be read is reported with the page file texts of the current
    // language, and the dialog stays open.
    if (const Result<void> readable = checkReadableFile(m_state.DataFilePath); !readable) {
        showPageFileProblem(m_ctx.messages(), m_ctx.selection.Language, readable.error());
        return;
    }
    m_state.DataFileTitle = name;
    accept();
}

} // namespace tavrel
