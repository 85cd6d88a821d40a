#pragma once

#include "core/app/messageservice.h"

#include <QMessageBox>
#include <QPointer>

class QWidget;

namespace tavrel {

/// The message service of the running program: real Qt dialogs, modal over the active
/// window (or the given parent). An empty title shows the program's title.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget *parent = nullptr);

    MsgResult message(const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok) override;
    int customBox(const CustomBox &box) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = {}) override;
    QString openFileName(const FileRequest &request) override;
    QString saveFileName(const FileRequest &request) override;
    QString folderName(const QString &title, const QString &startFolder) override;
    /// The system's beep.
    void beep() override;

    /// The Qt icon of a message box icon.
    static QMessageBox::Icon qtIcon(MsgIcon icon);
    /// The Qt buttons of a button set, and the one that is the default.
    static QMessageBox::StandardButtons qtButtons(MsgButtons buttons);
    static QMessageBox::StandardButton defaultButton(MsgButtons buttons);
    /// The answer of a box closed with Escape or the close box.
    static MsgResult escapeResult(MsgButtons buttons);
    /// The name frmMsgBox knows an icon by.
    static QString iconName(MsgIcon icon);
    /// The extension a file filter implies ("Page data (*.dat)" -> "dat"), or empty.
    static QString defaultSuffix(const QString &filter);

private:
    QWidget *dialogParent() const;

    QPointer<QWidget> m_parent;
};

} // namespace tavrel
