/*
 * Reads the database password from the Settings loaded from the path that tavrelIniPath() returns.
 */
#include "core/recorddb/recordpassword.h"

#include "core/app/inifile.h"
#include "core/app/settings.h"

namespace tavrel {

QString recordDatabasePassword()
{
    return Settings(tavrelIniPath()).databasePassword();
}

} // namespace tavrel
