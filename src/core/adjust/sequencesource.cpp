/*
 * Finds the table that holds a database's sequences. The file is opened read only through the
 * given opener, and the result is the path with the table name, or an error text naming the file.
 */
#include "core/adjust/sequencesource.h"

#include "core/adjust/sequencedbschema.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QFileInfo>

namespace tavrel {

Result<SequenceSource> findSequenceSource(const RecordDatabaseOpener &databases,
                                          const QString &path, const QString &legacyTable)
{
    // A dangling symlink fails exists() but still passes this test, so it goes on to the open.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return Error{QStringLiteral("%1: no such sequence database").arg(path)};
    // Read only: a file refused below (no sequence table) is left exactly as it was.
    const Result<RecordDatabase> db = databases.openReadOnly(path);
    if (!db)
        return Error{QStringLiteral("%1: cannot be read (%2)").arg(path, db.error().text)};
    // legacyTable is tried first, so a file with both tables uses the legacy one. An empty
    // legacyTable is skipped, leaving only Main.
    for (const QString &name : {legacyTable, sequencedb::mainTable()}) {
        if (!name.isEmpty() && db->hasTable(name))
            return SequenceSource{path, name};
    }
    return Error{QStringLiteral("%1: no sequence table (Main or %2)").arg(path, legacyTable)};
}

} // namespace tavrel
