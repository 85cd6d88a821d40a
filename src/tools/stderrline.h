#pragma once

#include <QString>

namespace tavrel::ctl {

// Every line tavrelctl writes on standard error goes through these: "tavrelctl: " first, as
// --help promises, and the progress line that a terminal shows in place is ended before
// anything else is written.

/// Prints "tavrelctl: text" as one line; line breaks in text become "; ".
void printLine(const QString &text);
/// Prints "tavrelctl: text" and leaves the cursor behind it, for a question's answer.
void printPrompt(const QString &text);
/// Shows "tavrelctl: text" as the progress line: rewritten in place on a terminal; elsewhere
/// a line of its own, and only when it differs from the last one.
void printProgress(const QString &text);
/// Ends a progress line left open on the terminal; the program's last output calls it.
void endProgressLine();

} // namespace tavrel::ctl
