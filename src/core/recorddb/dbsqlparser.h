#pragma once

#include "core/app/result.h"
#include "core/recorddb/dberror.h"
#include "core/recorddb/dbsqlstatement.h"

#include <QString>

namespace tavrel {

/// Reads the SQL texts the screens and table operations use, and nothing else: the texts
/// become structured statements whose names are quoted again when they reach the engine,
/// so no text is ever passed through.
class DbSqlParser {
public:
    static Result<DbSqlStatement> parse(const QString &sql);
};

} // namespace tavrel
