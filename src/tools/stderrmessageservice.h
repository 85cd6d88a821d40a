#pragma once

#include "core/app/messageservice.h"

namespace tavrel {

/// The message service of tavrelctl: every message goes to standard error as one line
/// "tavrelctl: <title>: <text>" (line breaks of the text become "; "), and nothing
/// waits for a person. Questions are answered with the choice that changes nothing (No,
/// Cancel); input boxes and file dialogs are cancelled.
class StderrMessageService final : public MessageService {
public:
    StderrMessageService() = default;

    MsgResult message(const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override;
    int customBox(const CustomBox &box) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFileName(const FileRequest &request) override;
    QString saveFileName(const FileRequest &request) override;
    QString folderName(const QString &title, const QString &startFolder) override;
    /// Nothing: a terminal is not to ring for a tool that may run unattended.
    void beep() override {}

    /// Number of messages shown so far.
    int count() const { return m_count; }

private:
    void print(const QString &title, const QString &text);

    int m_count = 0;
};

} // namespace tavrel
