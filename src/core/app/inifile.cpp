#include "core/app/inifile.h"

#include "core/app/textfile.h"

#include <QFileInfo>


namespace tavrel {

namespace {

// A value is returned through a 255-character buffer that keeps its terminating NUL.
constexpr qsizetype kMaxValueLength = 254;

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class LineKind { Blank, Section, BadSection, Key };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key value, trimmed (empty when the line has no '=')
};

ParsedLine parseLine(const QString &line)
{
    ParsedLine parsed;
    const QStringView t = profileTrimmed(line);
    if (t.isEmpty())
        return parsed;
    if (t.front() == QLatin1Char('[')) {
        const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
        if (close < 0) {
            parsed.kind = LineKind::BadSection; // ignored, like an unreadable header
            return parsed;
        }
        parsed.kind = LineKind::Section;
        parsed.name = profileTrimmed(t.sliced(1, close - 1));
        return parsed;
    }
    parsed.kind = LineKind::Key;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) {
        parsed.name = t;
        return parsed;
    }
    parsed.name = profileTrimmed(t.first(eq));
    parsed.value = profileTrimmed(t.sliced(eq + 1));
    return parsed;
}

/// Where a key lives: the first section of that name and the first key of that name in it.
struct KeyPlace {
    qsizetype sectionLine = -1;
    qsizetype keyLine = -1;
    qsizetype lastContentLine = -1; // last non-blank line of the section (its header at least)
};

KeyPlace findKey(const QStringList &lines, QStringView section, QStringView key)
{
    KeyPlace place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine p = parseLine(lines.at(i));
        if (p.kind == LineKind::Section) {
            if (place.sectionLine >= 0)
                break; // the first section of the name is the only one looked at
            if (sameName(p.name, section)) {
                place.sectionLine = i;
                place.lastContentLine = i;
            }
            continue;
        }
        if (place.sectionLine < 0 || p.kind == LineKind::Blank)
            continue;
        place.lastContentLine = i;
        if (p.kind == LineKind::Key && place.keyLine < 0 && sameName(p.name, key))
            place.keyLine = i;
    }
    return place;
}

QString unquoted(QStringView value)
{
    if (value.size() > 1) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\''))
            && value.back() == first)
            return value.sliced(1, value.size() - 2).toString();
    }
    return value.toString();
}

/// A value as a reader gets it: unquoted, up to the first NUL, at most 254 characters.
QString valueAsRead(QStringView raw)
{
    QString value = unquoted(raw);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    value.truncate(kMaxValueLength);
    return value;
}

/// The value as its line stores it: in quotes when the reader would otherwise drop blanks
/// around it or a pair of quotes of its own.
QString storedValue(const QString &value)
{
    const bool blankAround = profileTrimmed(value).size() != value.size();
    const bool quoted = value.size() > 1 && QStringLiteral("\"'").contains(value.front())
                        && value.back() == value.front();
    return blankAround || quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

bool hasLineBreakOrNul(const QString &s)
{
    for (const QChar c : s) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return true;
    }
    return false;
}

} // namespace

IniFile::IniFile(const QString &file) : m_lines(readTextLines(file).value_or(QStringList()))
{
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const KeyPlace place = findKey(m_lines, profileTrimmed(section), profileTrimmed(key));
    if (place.keyLine < 0)
        return {};
    return valueAsRead(parseLine(m_lines.at(place.keyLine)).value);
}

IniSection IniFile::section(const QString &section) const
{
    const QStringView name = profileTrimmed(section);
    QList<std::pair<QString, QString>> entries;
    bool inside = false;
    for (const QString &line : m_lines) {
        const ParsedLine p = parseLine(line);
        if (p.kind == LineKind::Section) {
            if (inside)
                break; // the first section of the name is the only one looked at
            inside = sameName(p.name, name);
            continue;
        }
        if (inside && p.kind == LineKind::Key)
            entries.append({p.name.toString(), valueAsRead(p.value)});
    }
    return IniSection(std::move(entries));
}

QString IniRead(const QString &section, const QString &key, const QString &file)
{
    return IniFile(file).value(section, key);
}

bool IniWrite(const QString &section, const QString &key, const QString &file,
              const QString &value)
{
    const QStringView sectionName = profileTrimmed(section);
    const QStringView keyName = profileTrimmed(key);
    // A line break would split the entry and plant whatever follows as new lines of the
    // file; a key that starts a section header or holds '=' could never be read back, nor
    // could a value longer than a reader takes.
    if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value)
        || keyName.isEmpty() || keyName.front() == QLatin1Char('[')
        || keyName.contains(QLatin1Char('=')) || value.size() > kMaxValueLength)
        return false;
    const QString stored = storedValue(value);

    QStringList lines;
    if (QFileInfo::exists(file)) {
        Result<QStringList> read = readTextLines(file);
        if (!read)
            return false; // never replace a file that could not be read
        lines = std::move(*read);
    }

    const KeyPlace place = findKey(lines, sectionName, keyName);
    if (place.keyLine >= 0) {
        const QString newLine =
            parseLine(lines.at(place.keyLine)).name.toString() + QLatin1Char('=') + stored;
        if (lines.at(place.keyLine) == newLine)
            return true;
        lines[place.keyLine] = newLine;
    } else if (place.sectionLine >= 0) {
        lines.insert(place.lastContentLine + 1, keyName.toString() + QLatin1Char('=') + stored);
    } else {
        if (!lines.isEmpty() && !profileTrimmed(lines.constLast()).isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + sectionName.toString() + QLatin1Char(']'));
        lines.append(keyName.toString() + QLatin1Char('=') + stored);
    }
    return writeTextLines(file, lines).ok();
}

} // namespace tavrel
