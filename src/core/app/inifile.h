#pragma once

#include <QString>

namespace tavrel {

/// Reads one key of a Windows profile file: sections and keys matched without regard to
/// case, a missing file, section or key reads as "", values cut to 254 characters.
QString IniRead(const QString &section, const QString &key, const QString &file);

/// Writes one key, keeping every other line of the file; makes the section or file when
/// missing. Returns false when the file could not be written (callers may ignore it).
bool IniWrite(const QString &section, const QString &key, const QString &file,
              const QString &value);

/// AppFolder() + "Tavrel.ini".
QString tavrelIniPath();

} // namespace tavrel
