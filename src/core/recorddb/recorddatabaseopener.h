#pragma once

#include "core/recorddb/recorddatabase.h"

namespace tavrel {

class Settings;

/// Opens, makes and compacts the program's record databases (sequence, process and switch
/// check) with the database password of the settings, so no caller handles the password
/// itself. The password is read from Tavrel.ini at every call: a changed setting counts at
/// once.
class RecordDatabaseOpener {
public:
    explicit RecordDatabaseOpener(const Settings &settings);

    /// Opens an existing file with the password; a file without one opens too.
    Result<RecordDatabase> open(const QString &path) const;
    /// Opens an existing file with the password only to read it, leaving it byte for byte
    /// as it was (RecordDatabase::openReadOnly).
    Result<RecordDatabase> openReadOnly(const QString &path) const;
    /// Makes a new file protected by the password.
    Result<RecordDatabase> create(const QString &path) const;
    /// Makes a new file without a password (the process and switch check databases are made
    /// so and protected afterwards with protect()).
    Result<RecordDatabase> createUnprotected(const QString &path) const;
    /// Gives an open file without a password the password. A file that has one already is
    /// left as it is and is no error.
    Result<void> protect(RecordDatabase &db) const;
    /// Compacts the closed file at path in place (see CompactDb), keeping its password.
    Result<void> compact(const QString &path) const;

private:
    const Settings *m_settings;
};

} // namespace tavrel
