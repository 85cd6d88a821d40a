#pragma once

#include <QString>

namespace tavrel {

/// True when name, typed by a user, can become one file or folder name inside a folder of
/// ours: not empty, not "." or "..", and without '/', '\\', ':' or control characters, so it
/// can never reach outside that folder.
bool isPlainFileName(const QString &name);

/// The message shown when a typed name is not a plain file name; empty when it is.
QString plainFileNameError(const QString &name);

} // namespace tavrel
