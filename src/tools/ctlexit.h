#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::ctl {

/// tavrelctl's exit statuses; scripts rely on them, so a number never changes its meaning.
enum Exit {
    ExitOk = 0,
    ExitUsage = 1,
    ExitSetting = 2,
    ExitLink = 3,
    ExitTransfer = 4,
    ExitFile = 5,
    ExitNg = 6,      ///< the run ended, and some step was judged NG
    ExitStopped = 7, ///< stopped (Ctrl-C, or a question nobody answered); the camcorder is safe
};

/// Prints text on standard error as one line, "tavrelctl: " first, and returns code.
int fail(int code, const QString &text);

/// Writes bytes to standard output: ExitOk, or exit 5 with a message when they could not all
/// be written (a full disk, a closed pipe).
int writeStandardOutput(const QByteArray &bytes);

} // namespace tavrel::ctl
