#include "stderrline.h"

#include <QRegularExpression>

#include <cstdio>

#include <unistd.h>

namespace tavrel::ctl {

namespace {
// What the terminal shows now: a progress line without its line end, or nothing open.
bool g_progressOpen = false;
QString g_lastProgress;

QByteArray withPrefix(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\r\n]+\\s*"));
    QString line = text;
    line.replace(lineBreaks, QStringLiteral("; "));
    return (QStringLiteral("tavrelctl: ") + line).toLocal8Bit();
}

} // namespace

void endProgressLine()
{
    if (g_progressOpen)
        std::fputs("\n", stderr);
    g_progressOpen = false;
}

void printLine(const QString &text)
{
    endProgressLine();
    std::fprintf(stderr, "%s\n", withPrefix(text).constData());
    std::fflush(stderr);
}

void printPrompt(const QString &text)
{
    endProgressLine();
    std::fprintf(stderr, "%s ", withPrefix(text).constData());
    std::fflush(stderr);
}

void printProgress(const QString &text)
{
    if (text == g_lastProgress)
        return;
    g_lastProgress = text;
    if (::isatty(STDERR_FILENO)) {
        // Back to the start of the line, the new text, the rest of the old one cleared.
        std::fprintf(stderr, "\r%s\033[K", withPrefix(text).constData());
        g_progressOpen = true;
    } else {
        std::fprintf(stderr, "%s\n", withPrefix(text).constData());
    }
    std::fflush(stderr);
}

} // namespace tavrel::ctl
