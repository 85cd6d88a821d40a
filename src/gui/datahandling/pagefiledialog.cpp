/*
 * Lists the page data files of one folder and lets the technician pick, type or delete a name,
 * leaving the result in the shared PageFileState for the subclass's act(). The constructor builds
 * the list, the path label, the name box and the DELETE and CANCEL buttons. A subclass then hands
 * its action button to setActionButton, which lays everything out, and finishSetup sets the
 * captions, fills the list and offers the last title again. Clicking a file only fills the name
 * box, so act() reads the name box whatever chose the file. listBackups switches the listed folder
 * between the user folder and the backups, and every path is built from listedFolder().
 */
#include "gui/datahandling/pagefiledialog.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/plainfilename.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagefilestate.h"
#include "core/datahandling/writebackup.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/unitmessages.h"
#include "gui/widgets/functionscreen.h"
#include "gui/widgets/pathlabel.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {
// Code handed to ShowLinkError when the file to delete is not there.
constexpr int FileNotFound = -9;
} // namespace

PageFileDialog::PageFileDialog(AppContext &ctx, PageFileState &state, const QString &formName,
                               QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_state(state)
{
    setObjectName(formName);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FunctionScreen::groupColor(ScreenGroup::Function));
    setPalette(pal);
    setAutoFillBackground(true);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File"));
    m_files->setMinimumSize(260, 220);
    // One line whatever the path, so the list and the buttons below keep their places.
    m_path = new PathLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_path->setFrameShape(QFrame::Panel);
    m_path->setFrameShadow(QFrame::Sunken);
    m_path->setMinimumWidth(380);
    auto *nameLabel = new QLabel(QStringLiteral("FileName"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TxtSerialNo"));
    nameLabel->setBuddy(m_name);
    m_delete = new QPushButton(QStringLiteral("DELETE"), this);
    m_delete->setObjectName(QStringLiteral("CmdDEL"));
    m_cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    // No button becomes the dialog's default for Enter, so Enter in the name box runs act() only
    // through returnPressed.
    for (QPushButton *b : {m_delete, m_cancel})
        b->setAutoDefault(false);

    connect(m_files, &QListWidget::itemClicked, this, &PageFileDialog::fileClicked);
    // The double click fills the name box first, so act() works on the file clicked.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        fileClicked(item);
        act();
    });
    connect(m_name, &QLineEdit::returnPressed, this, [this] { act(); });
    connect(m_delete, &QPushButton::clicked, this, &PageFileDialog::deleteClicked);
    connect(m_cancel, &QPushButton::clicked, this, &PageFileDialog::reject);
}

void PageFileDialog::setActionButton(QPushButton *button)
{
    m_action = button;
    m_action->setAutoDefault(false);
    connect(m_action, &QPushButton::clicked, this, [this] { act(); });

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_action, m_delete, m_cancel}) {
        b->setMinimumWidth(96);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *nameRow = new QHBoxLayout;
    // The label made in the constructor is fetched by its object name rather than kept in a field.
    nameRow->addWidget(findChild<QLabel *>(QStringLiteral("Label1")));
    nameRow->addWidget(m_name, 1);

    // Path across the top, files on the left with the buttons beside them, and the name row across
    // the bottom.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_path, 0, 0, 1, 2);
    grid->addWidget(m_files, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addLayout(nameRow, 2, 0, 1, 2);
}

void PageFileDialog::finishSetup(const QList<ScreenCaption> &captions)
{
    applyScreenTexts(this, captions);
    refreshList();
    // The title left by the last load or save is offered again; after a cancel it is empty.
    m_name->setText(m_state.DataFileTitle);
    m_name->setFocus();
}

QString PageFileDialog::userFolder() const
{
    return QDir(m_ctx.selection.DestinationFolder).filePath(QStringLiteral("Usr"));
}

QString PageFileDialog::listedFolder() const
{
    return m_backups ? WriteBackup::folder(m_ctx.selection) : userFolder();
}

void PageFileDialog::listBackups(bool on)
{
    m_backups = on;
    refreshList();
}

QString PageFileDialog::filePathOf(const QString &name) const
{
    // With name "Cam1" and the user folder listed this gives DestinationFolder/Usr/Cam1.dat; with
    // the backups shown the same name points into the Backup folder.
    return QDir(listedFolder()).filePath(name + QStringLiteral(".dat"));
}

void PageFileDialog::refreshList()
{
    m_files->clear();
    const QDir folder(listedFolder());
    // Listed exactly as the dialogs build a path from a name, so every file shown can be
    // loaded by clicking it.
    m_files->addItems(folder.entryList({QStringLiteral("*.dat")},
                                       QDir::Files | QDir::CaseSensitive, QDir::Name));
    m_path->setPath(QDir::toNativeSeparators(listedFolder()));
}

void PageFileDialog::fileClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // A separator is added only when the folder lacks one, so a folder that already ends in one
    // does not get a second.
    QString folder = QDir::toNativeSeparators(listedFolder());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    m_path->setPath(folder + item->text());
    // Drops the four characters of ".dat": "Cam1.dat" becomes "Cam1". The list holds only names
    // matching *.dat, so the suffix is always there.
    m_name->setText(item->text().chopped(4));
}

bool PageFileDialog::checkName(const QString &name, const QString &emptyMessage)
{
    // An empty box gets the caller's own hint; a name that is not a plain file name gets the
    // reason from plainFileNameError.
    if (name.isEmpty()) {
        m_ctx.messages().message(emptyMessage, programTitle(), MsgIcon::Information);
        return false;
    }
    if (!isPlainFileName(name)) {
        m_ctx.messages().message(plainFileNameError(name), programTitle(),
                                 MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void PageFileDialog::deleteClicked()
{
    const QString name = m_name->text();
    // The path is stored before the name is checked, so DataFilePath follows the box even when
    // nothing is then deleted.
    m_state.DataFilePath = filePathOf(name);
    if (!checkName(name, QStringLiteral("Input FileName")))
        return;
    const MsgResult answer = m_ctx.messages().message(
        QStringLiteral("May I delete the ") + name + QStringLiteral(" file?"), programTitle(),
        MsgIcon::Question, MsgButtons::OkCancel);
    if (answer != MsgResult::Ok)
        return;
    QFile file(m_state.DataFilePath);
    // When the remove fails, checkReadableFile tells why: a missing file gets the link error
    // message, a folder its own text, and anything else the path with QFile's reason.
    if (!file.remove()) {
        // Only a file that is not there is reported as missing.
        const Error problem = checkReadableFile(m_state.DataFilePath).error();
        if (problem.is(ErrorKind::FileMissing)) {
            ShowLinkError(m_ctx.messages(), m_ctx.selection.Language, FileNotFound);
        } else {
            const QString reason =
                problem.is(ErrorKind::FileIsFolder)
                    ? problem.text
                    : QDir::toNativeSeparators(m_state.DataFilePath)
                          + QStringLiteral(" cannot be deleted: ") + file.errorString();
            m_ctx.messages().message(reason, programTitle(), MsgIcon::Exclamation);
        }
        return;
    }
    // Only a file that was removed refreshes the list.
    refreshList();
}

void PageFileDialog::reject()
{
    // An empty title is how the caller tells a cancel from a choice; QDialog sends Escape and the
    // close box through reject as well.
    m_state.DataFileTitle.clear();
    QDialog::reject();
}

} // namespace tavrel
