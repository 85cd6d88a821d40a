#include "core/recorddb/recordpassword.h"

#include "core/app/inifile.h"

namespace tavrel {

QString recordDatabasePassword()
{
    const QString configured =
        IniRead(QStringLiteral("Database"), QStringLiteral("Password"), tavrelIniPath());
    return configured.isEmpty() ? QStringLiteral("7139") : configured;
}

} // namespace tavrel
