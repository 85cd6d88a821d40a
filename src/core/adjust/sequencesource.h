#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class RecordDatabaseOpener;

/// A sequence database and the table that holds its sequences.
struct SequenceSource {
    QString path;
    QString table;
};

/// The sequence table of the database at path, which is only read (nothing is compacted,
/// protected or renamed): legacyTable when the file has it (databases of earlier tools name
/// it after the file or the model), else Main. An error naming the file when it is missing,
/// cannot be read or has neither table.
Result<SequenceSource> findSequenceSource(const RecordDatabaseOpener &databases,
                                          const QString &path, const QString &legacyTable);

} // namespace tavrel
