/*
 * Checks that a typed name is a single file or folder name and words the message shown when it is
 * not. plainFileNameError returns empty text exactly when isPlainFileName accepts the name.
 */
#include "core/app/plainfilename.h"

namespace tavrel {

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // ':' names a drive or a stream on Windows.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString plainFileNameError(const QString &name)
{
    if (isPlainFileName(name))
        return {};
    // An empty name gets its own message before the general one.
    if (name.isEmpty())
        return QStringLiteral("A name is required.");
    return QStringLiteral("\"%1\" cannot be used as a name. Use a single name without "
                          "\"/\", \"\\\", \":\" and not \".\" or \"..\".")
        .arg(name);
}

} // namespace tavrel
