#pragma once

#include <QByteArrayList>
#include <QString>

#include <functional>

namespace tavrel::ctl {

/// What askOnTerminal got when no answer was chosen.
enum TerminalNoAnswer {
    TerminalInputEnded = -1, ///< standard input ended (the box closed without a button)
    TerminalStopped = -2,    ///< stopped said so while the question waited
};

/// Asks question on the terminal and waits for a line naming one of answers (lower case,
/// case ignored; an empty line is the first): its index, or a TerminalNoAnswer. stopped is
/// looked at between short slices, so Ctrl-C and a time limit end the wait.
int askOnTerminal(const QString &question, const QByteArrayList &answers,
                  const std::function<bool()> &stopped);

} // namespace tavrel::ctl
