#pragma once

#include "core/app/screentexts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tavrel {

class AppContext;
class PathLabel;
struct PageFileState;

/// What the page data file dialogs share: the ".dat" files of the destination's user folder
/// ("Usr"), the path label, the name box and the DELETE and CANCEL buttons. A dialog leaves
/// DataFileTitle and DataFilePath set when the data screen is to load or save, and
/// DataFileTitle empty when it was cancelled (also by Escape or the close box).
class PageFileDialog : public QDialog {
    Q_OBJECT
public:
    /// The user folder of the current destination: DestinationFolder/Usr.
    QString userFolder() const;
    /// The folder listed: the user folder, or the destination's Backup folder while the
    /// backups are shown.
    QString listedFolder() const;
    /// The file a name stands for: listedFolder()/name.dat.
    QString filePathOf(const QString &name) const;

    /// Lists the ".dat" files of the user folder again.
    void refreshList();

    /// CANCEL: the file title is emptied and the dialog closes.
    void reject() override;

protected:
    PageFileDialog(AppContext &ctx, PageFileState &state, const QString &formName,
                   QWidget *parent);

    /// LOAD or SAVE: runs on the button, on Enter in the name box and on a double click.
    virtual void act() = 0;

    /// Lists the backups taken before writes instead of the user folder, or again the user
    /// folder.
    void listBackups(bool on);

    /// The action button (CmdLoad or CmdSave), made by the subclass and placed first.
    void setActionButton(QPushButton *button);
    /// Sets the captions of the screen text setter and lists the folder.
    void finishSetup(const QList<ScreenCaption> &captions);

    /// The name typed, and whether it can name a file of the user folder; when not, the
    /// technician has been told (emptyMessage for an empty box).
    bool checkName(const QString &name, const QString &emptyMessage);

    AppContext &m_ctx;
    PageFileState &m_state;
    QListWidget *m_files = nullptr;
    PathLabel *m_path = nullptr;
    QLineEdit *m_name = nullptr;

private:
    void fileClicked(QListWidgetItem *item);
    void deleteClicked();

    QPushButton *m_action = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_backups = false;
};

} // namespace tavrel
