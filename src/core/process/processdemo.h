#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class RecordDatabaseOpener;

/// The process database of a demo home: the demo's action list and buttons, written with the
/// same operations the start screen and the button setup use.
class ProcessDemo {
public:
    /// Makes folder/Demo.prs (the folder must exist, the file must not), protected by the
    /// password. Nothing is left behind when it fails.
    static Result<void> write(const QString &folder, const RecordDatabaseOpener &databases);
    /// The file write() makes in folder.
    static QString fileIn(const QString &folder);
};

} // namespace tavrel
