#pragma once

#include <QString>

namespace tavrel {

/// The password of the sequence and process databases: [Database] Password of Tavrel.ini,
/// "7139" when the key is missing or empty. Never logged or shown.
QString recordDatabasePassword();

} // namespace tavrel
