#include "ctlexit.h"

#include <QRegularExpression>

#include <cstdio>

namespace tavrel::ctl {

int fail(int code, const QString &text)
{
    // One line, as the messages of the transfers: a unit's reason comes as a paragraph.
    const QString line = text.trimmed().replace(
        QRegularExpression(QStringLiteral("\\s*[\r\n]+\\s*")), QStringLiteral("; "));
    std::fprintf(stderr, "tavrelctl: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    return code;
}

} // namespace tavrel::ctl
