/*
 * Asks a question on the terminal and reads the answer byte by byte from standard input, polling
 * in short slices so the caller's stopped callback is checked between them. The prompt shows the
 * first answer in capitals as the default an empty line picks. A line that names no answer prints
 * the choices and waits again.
 */
#include "terminalanswer.h"

#include "stderrline.h"

#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace tavrel::ctl {

namespace {
/// Slices of the wait, so Ctrl-C and the time limit are seen while it waits.
constexpr int PollSliceMs = 50;
} // namespace

int askOnTerminal(const QString &question, const QByteArrayList &answers,
                  const std::function<bool()> &stopped)
{
    QStringList shown;
    for (const QByteArray &a : answers)
        shown << QString::fromLatin1(shown.isEmpty() ? a.toUpper() : a);
    printPrompt(QStringLiteral("%1 [%2]").arg(question, shown.join(u'/')));
    // "ok, ng or stop"
    QString choices = QString::fromLatin1(answers.constLast());
    // With one answer the hint is just that answer; with {"ok", "ng", "stop"} it becomes "ok, ng
    // or stop".
    if (answers.size() > 1) {
        choices = QString::fromLatin1(answers.first(answers.size() - 1).join(", "))
                  + QStringLiteral(" or ") + choices;
    }
    QByteArray typed;
    while (!stopped()) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, PollSliceMs) <= 0)
            continue;
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) != 1) {
            std::fputs("\n", stderr);
            return TerminalInputEnded;
        }
        if (c != '\n') {
            typed += c;
            continue;
        }
        const QByteArray answer = typed.trimmed().toLower();
        if (answer.isEmpty())
            return 0;
        // The typed line is lowered first, so it only matches answers given in lower case.
        if (const qsizetype index = answers.indexOf(answer); index >= 0)
            return int(index);
        typed.clear();
        printPrompt(QStringLiteral("answer %1:").arg(choices));
    }
    std::fputs("\n", stderr);
    return TerminalStopped;
}

} // namespace tavrel::ctl
