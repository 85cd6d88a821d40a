#include "ctlexit.h"

#include "stderrline.h"

#include <cstdio>

namespace tavrel::ctl {

int fail(int code, const QString &text)
{
    // One line, as the messages of the transfers: a unit's reason comes as a paragraph.
    printLine(text.trimmed());
    return code;
}

int writeStandardOutput(const QByteArray &bytes)
{
    const auto size = std::size_t(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        return fail(ExitFile, QStringLiteral("standard output cannot be written"));
    return ExitOk;
}

} // namespace tavrel::ctl
