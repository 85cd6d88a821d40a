/*
 * Stands in for the program's message boxes and file dialogs: each call is recorded in m_calls,
 * then answered from a queue of scripted answers. Any call takes the next answer from the front of
 * the queue; when its type does not fit the call, it is still used up and the call falls back to
 * its default. Without a script a box returns its first or default button, an input box its
 * default text, and a file or folder dialog an empty string.
 */
#include "support/scriptedmessageservice.h"

namespace tavrel::test {

namespace {
MsgResult firstButton(MsgButtons buttons)
{
    // Answers as a user pressing the first button would, for example Yes for YesNoCancel.
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    }
    // Reached only by a value outside the listed button sets.
    return MsgResult::Ok;
}
} // namespace

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const MessageCall &c : m_calls) {
        // Input prompts and file or folder dialogs are left out, so tests compare only the texts
        // shown to the user.
        if (c.kind == MessageCall::Kind::Message || c.kind == MessageCall::Kind::CustomBox)
            out << c.text;
    }
    return out;
}

std::optional<ScriptedMessageService::Answer> ScriptedMessageService::next()
{
    // An empty script means every call takes its default.
    if (m_script.empty())
        return std::nullopt;
    Answer a = std::move(m_script.front());
    m_script.pop_front();
    return a;
}

MsgResult ScriptedMessageService::message(const QString &text, const QString &title,
                                          MsgIcon icon, MsgButtons buttons)
{
    MessageCall call;
    call.kind = MessageCall::Kind::Message;
    call.text = text;
    call.title = title;
    call.icon = icon;
    call.buttons = buttons;
    m_calls.append(call);
    if (auto a = next()) {
        // A scripted answer of another type is used up here too, and the default follows.
        if (auto *r = std::get_if<MsgResult>(&*a))
            return *r;
    }
    return firstButton(buttons);
}

int ScriptedMessageService::customBox(const CustomBox &box)
{
    MessageCall call;
    call.kind = MessageCall::Kind::CustomBox;
    call.text = box.text;
    call.title = box.title;
    call.icon = box.icon;
    call.customButtons = box.buttons;
    m_calls.append(call);
    if (auto a = next()) {
        if (auto *i = std::get_if<int>(&*a))
            return *i;
    }
    // The box's own default button, not the first one.
    return box.defaultButton;
}

std::optional<QString> ScriptedMessageService::inputBox(const QString &prompt,
                                                        const QString &title,
                                                        const QString &defaultText)
{
    // m_calls.size() before the append is this call's index, so a listed index cancels exactly
    // that input box once; a cancel uses up no scripted answer.
    const bool cancel = m_cancelInputs.removeOne(m_calls.size());
    MessageCall call;
    call.kind = MessageCall::Kind::Input;
    call.text = prompt;
    call.title = title;
    // The default text goes in fileName, as MessageCall has no field of its own for it.
    call.fileName = defaultText;
    m_calls.append(call);
    if (cancel)
        return std::nullopt;
    if (auto a = next()) {
        if (auto *s = std::get_if<QString>(&*a))
            return *s;
    }
    return defaultText;
}

namespace {
// Both file dialogs record the same request fields, differing only in kind.
MessageCall fileCall(MessageCall::Kind kind, const FileRequest &r)
{
    MessageCall call;
    call.kind = kind;
    call.title = r.title;
    call.folder = r.folder;
    call.fileName = r.fileName;
    call.filter = r.filter;
    return call;
}
} // namespace

QString ScriptedMessageService::openFileName(const FileRequest &request)
{
    m_calls.append(fileCall(MessageCall::Kind::OpenFile, request));
    if (auto a = next()) {
        if (auto *s = std::get_if<QString>(&*a))
            return *s;
    }
    // With no fitting answer the dialog gives an empty path.
    return {};
}

QString ScriptedMessageService::saveFileName(const FileRequest &request)
{
    m_calls.append(fileCall(MessageCall::Kind::SaveFile, request));
    if (auto a = next()) {
        if (auto *s = std::get_if<QString>(&*a))
            return *s;
    }
    return {};
}

QString ScriptedMessageService::folderName(const QString &title, const QString &startFolder)
{
    MessageCall call;
    call.kind = MessageCall::Kind::Folder;
    call.title = title;
    call.folder = startFolder;
    // Only the title and start folder are recorded; the answer comes from the script or is empty.
    m_calls.append(call);
    if (auto a = next()) {
        if (auto *s = std::get_if<QString>(&*a))
            return *s;
    }
    return {};
}

} // namespace tavrel::test
