#pragma once

#include "core/app/inisection.h"

#include <QString>
#include <QStringList>

namespace tavrel {

/// A Windows profile file read once, its keys looked up in memory: a reader of many keys
/// (the current selection, the interface unit settings) reads Tavrel.ini once, not once per
/// key, and sees one state of the file. Sections and keys are matched without regard to
/// case; a missing or unreadable file, section or key reads as ""; values are cut to 254
/// characters.
class IniFile {
public:
    IniFile() = default;
    /// Reads the file now (at most kTextFileLimit bytes; a larger one holds nothing).
    explicit IniFile(const QString &file);

    QString value(const QString &section, const QString &key) const;
    /// Every key of the first section of that name, as value() reads them.
    IniSection section(const QString &section) const;

private:
    QStringList m_lines;
};

/// Reads one key of a profile file, as IniFile(file).value(section, key).
QString IniRead(const QString &section, const QString &key, const QString &file);

/// Writes one key, keeping every other line of the file; makes the section or file when
/// missing. The value reads back as written: it is put in quotes when it has blanks around
/// it or a pair of quotes of its own. Returns false, changing nothing, for a value longer
/// than 254 characters or a name or value with a line break, and when the file could not be
/// written (callers may ignore it).
bool IniWrite(const QString &section, const QString &key, const QString &file,
              const QString &value);

} // namespace tavrel
