#pragma once

#include "core/adjust/sequencestep.h"
#include "core/app/result.h"

#include <QList>
#include <QString>

namespace tavrel {

class RecordDatabase;
class RecordDatabaseOpener;

/// The adjustment sequences of a demo home: every action of a step, write-enable on and off,
/// retries, a sub page store, calculations, a jump loop and sequences that end NG, each with
/// its expected verdict in its button title. They suit the demo models' setting file (write
/// enable page 0 F0 = 5A, F1 = A5; sub page switch page 0 F8) and camcorder image.
class SequenceDemo {
public:
    /// The steps of every demo sequence, ButNo by ButNo, each in ascending No.
    static QList<SequenceStep> steps();
    /// Makes the sequence database file (it must not exist), protected by the password, with
    /// the table Main holding steps(). Nothing is left behind when it fails.
    static Result<void> write(const QString &file, const RecordDatabaseOpener &databases);
    /// The same with the password itself.
    static Result<void> write(const QString &file, const QString &password);

private:
    static Result<void> fill(Result<RecordDatabase> created, const QString &file);
};

} // namespace tavrel
