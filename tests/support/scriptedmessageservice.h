#pragma once

#include "core/app/messageservice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <variant>

namespace tavrel::test {

/// One call the program made to the message service.
struct MessageCall {
    enum class Kind { Message, CustomBox, Input, OpenFile, SaveFile, Folder };
    Kind kind = Kind::Message;
    QString text;       ///< message text or prompt
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QStringList customButtons;
    QString folder;     ///< start folder of a file or folder dialog
    QString fileName;   ///< proposed file name of a file dialog
    QString filter;
};

/// A message service for tests: records every call and answers from a script. When the
/// script is empty it answers as a technician pressing Enter would: Ok/Yes/Retry/Abort (the
/// first button), the default custom button, the default input text, and cancel for file and
/// folder dialogs.
class ScriptedMessageService : public MessageService {
public:
    using Answer = std::variant<MsgResult, int, QString>;

    /// Queues the answer to the next call: a MsgResult for a message, an int for a custom
    /// box, a QString for an input box or a file/folder dialog (empty = cancelled).
    void answer(Answer a) { m_script.push_back(std::move(a)); }
    /// Queues "cancel" for the next input box.
    void cancelNextInput() { m_cancelInputs.push_back(m_calls.size()); }

    const QList<MessageCall> &calls() const { return m_calls; }
    /// Texts of all message and custom box calls, in order.
    QStringList texts() const;
    bool empty() const { return m_calls.isEmpty(); }
    void clear()
    {
        m_calls.clear();
        m_script.clear();
        m_beeps = 0;
    }
    qsizetype pendingAnswers() const { return static_cast<qsizetype>(m_script.size()); }

    MsgResult message(const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override;
    int customBox(const CustomBox &box) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFileName(const FileRequest &request) override;
    QString saveFileName(const FileRequest &request) override;
    QString folderName(const QString &title, const QString &startFolder) override;
    /// Counted, not recorded among the calls: a beep is no box.
    void beep() override { ++m_beeps; }
    /// How often the program beeped.
    int beeps() const { return m_beeps; }

private:
    std::optional<Answer> next();

    QList<MessageCall> m_calls;
    std::deque<Answer> m_script;
    QList<qsizetype> m_cancelInputs;
    int m_beeps = 0;
};

} // namespace tavrel::test
