#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

/// Icon of a message box.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

/// The standard button sets of a message box.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

/// The button that closed a message box.
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

/// A message box with buttons of our own (frmMsgBox): the answer is the index of the button.
struct CustomBox {
    QString text;
    QString title;
    QStringList buttons;
    int defaultButton = 0;
    int cancelButton = 0;
    MsgIcon icon = MsgIcon::None;
};

/// An open or save file dialog.
struct FileRequest {
    QString title;
    QString folder;     ///< folder the dialog starts in
    QString fileName;   ///< proposed file name
    QString filter;     ///< Qt filter text, e.g. "Page data (*.dat)"
};

/// Every message box, question, input box and file dialog of the program goes through this
/// interface: the Qt implementation shows real dialogs, tests install a scripted one.
class MessageService {
public:
    virtual ~MessageService() = default;

    /// Shows a message box and returns the button chosen (Ok for a plain message).
    virtual MsgResult message(const QString &text, const QString &title, MsgIcon icon,
                              MsgButtons buttons = MsgButtons::Ok) = 0;

    /// Shows the program's own message box and returns the index of the button chosen.
    virtual int customBox(const CustomBox &box) = 0;

    /// Asks for a line of text; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = {}) = 0;

    /// Asks for a file to open; empty when cancelled.
    virtual QString openFileName(const FileRequest &request) = 0;

    /// Asks for a file to save to; empty when cancelled.
    virtual QString saveFileName(const FileRequest &request) = 0;

    /// Asks for a folder; empty when cancelled.
    virtual QString folderName(const QString &title, const QString &startFolder) = 0;

    /// Sounds the warning beep (a refused key, a box that needs attention). A service without
    /// a loudspeaker, such as a command-line tool's, does nothing.
    virtual void beep() {}
};

/// The title most of the program's messages carry.
inline QString programTitle()
{
    return QStringLiteral("Tavrel");
}

} // namespace tavrel
