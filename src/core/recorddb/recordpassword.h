#pragma once

#include <QString>

namespace tavrel {

/// The password of the sequence and process databases: [Database] Password of the Tavrel.ini
/// that setAppFolder() chose, "7139" when the key is missing or empty. Never logged or shown.
/// Code with an AppContext opens its databases through AppContext::databases() instead.
QString recordDatabasePassword();

} // namespace tavrel
