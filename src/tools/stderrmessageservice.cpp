#include "stderrmessageservice.h"

#include <QRegularExpression>

#include <cstdio>

namespace tavrel {

void StderrMessageService::print(const QString &title, const QString &text)
{
    ++m_count;
    QString line = m_program + QStringLiteral(": ");
    if (!title.isEmpty())
        line += title + QStringLiteral(": ");
    line += text.trimmed().replace(QRegularExpression(QStringLiteral("\\s*[\r\n]+\\s*")),
                                   QStringLiteral("; "));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

MsgResult StderrMessageService::message(const QString &text, const QString &title, MsgIcon,
                                        MsgButtons buttons)
{
    print(title, text);
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

int StderrMessageService::customBox(const CustomBox &box)
{
    print(box.title, box.text);
    return box.cancelButton;
}

std::optional<QString> StderrMessageService::inputBox(const QString &prompt, const QString &title,
                                                      const QString &)
{
    print(title, prompt);
    return std::nullopt;
}

QString StderrMessageService::openFileName(const FileRequest &)
{
    return {};
}

QString StderrMessageService::saveFileName(const FileRequest &)
{
    return {};
}

QString StderrMessageService::folderName(const QString &, const QString &)
{
    return {};
}

} // namespace tavrel
