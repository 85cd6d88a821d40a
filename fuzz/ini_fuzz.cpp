// Feeds any bytes, as Tavrel.ini, to the profile file reader and writer: every key found reads
// the same through every lookup, and a key written (existing, new, in a new section, in a
// section that appears twice) reads back exactly while every other key and line of the file
// stays as it was. A value that cannot be stored is refused and the file left untouched.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/inifile.h"
#include "core/app/inisection.h"
#include "core/app/settings.h"
#include "core/app/textfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// A value reads back at most this long.
constexpr qsizetype kValueLimit = 254;

/// The name as a profile file reads it, without the blanks it ignores around it.
QString profileTrimmed(const QString &s)
{
    return tavrel::profileTrimmed(s).toString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// A key of a section as the file's lines give it.
struct Key {
    QString section;
    QString name;
};

/// The sections in file order (a name once per header) and every key line inside a section.
struct Layout {
    QStringList sections;
    QList<Key> keys;
};

Layout layoutOf(const QStringList &lines)
{
    Layout layout;
    bool inSection = false;
    QString current;
    for (const QString &line : lines) {
        const QString t = profileTrimmed(line);
        if (t.isEmpty())
            continue;
        if (t.front() == QLatin1Char('[')) {
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            current = profileTrimmed(t.mid(1, close - 1));
            inSection = true;
            layout.sections << current;
            continue;
        }
        if (inSection)
            layout.keys.append({current, profileTrimmed(t.left(t.indexOf(QLatin1Char('='))))});
    }
    return layout;
}

QStringList linesOf(const QString &path)
{
    const auto lines = readTextLines(path);
    require(bool(lines), "the profile file cannot be read");
    return *lines;
}

/// Every key's value through IniFile.
QStringList valuesOf(const QString &path, const QList<Key> &keys)
{
    const IniFile ini(path);
    QStringList values;
    for (const Key &k : keys)
        values << ini.value(k.section, k.name);
    return values;
}

/// What must hold for any value read.
void requireReadRules(const QString &path, const QList<Key> &keys)
{
    const IniFile ini(path);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Key &k = keys.at(i);
        const QString value = ini.value(k.section, k.name);
        require(value.size() <= kValueLimit, "a value is longer than 254 characters");
        require(!value.contains(QChar(0)), "a value holds a NUL");
        require(ini.section(k.section).value(k.name) == value,
                "a section's key reads otherwise than the key itself");
        // IniRead reads the file for every key: a few are enough to compare.
        if (i < 3)
            require(IniRead(k.section, k.name, path) == value, "IniRead and IniFile disagree");
    }
}

bool hasLineBreakOrNul(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

/// Whether IniWrite can store the value so it reads back as itself.
bool storable(const QString &value)
{
    return value.size() <= kValueLimit && !hasLineBreakOrNul(value);
}

/// after is before with the lines of one place replaced (same count) or inserted.
bool changedInOnePlace(const QStringList &before, const QStringList &after, bool replaced)
{
    const qsizetype added = after.size() - before.size();
    if (replaced ? added != 0 : (added < 1 || added > 3))
        return false;
    qsizetype i = 0;
    while (i < before.size() && before.at(i) == after.at(i))
        ++i;
    if (replaced)
        return i == before.size() || before.mid(i + 1) == after.mid(i + 1);
    return before.mid(i) == after.mid(i + added);
}

/// Writes section/key = value into a fresh copy of the input and checks what the file holds.
void writeAndCheck(const QByteArray &input, const Layout &layout, const QString &section,
                   const QString &key, const QString &value)
{
    const QString path =
        fuzz::writeScratch(QStringLiteral("write.ini"),
                           reinterpret_cast<const std::uint8_t *>(input.constData()),
                           std::size_t(input.size()));
    const QStringList linesBefore = linesOf(path);
    const QStringList valuesBefore = valuesOf(path, layout.keys);

    const bool written = IniWrite(section, key, path, value);
    if (!storable(value) || hasLineBreakOrNul(section) || hasLineBreakOrNul(key)) {
        require(!written, "a value that cannot read back is stored");
        require(fuzz::readScratch(path) == input, "a refused write changes the file");
        return;
    }
    require(written, "a storable value is not written");

    const IniFile after(path);
    require(after.value(section, key) == value, "a written key does not read back exactly");
    const QStringList valuesAfter = valuesOf(path, layout.keys);
    for (qsizetype i = 0; i < layout.keys.size(); ++i) {
        const Key &k = layout.keys.at(i);
        if (sameName(k.section, profileTrimmed(section)) && sameName(k.name, profileTrimmed(key)))
            continue;
        require(valuesAfter.at(i) == valuesBefore.at(i), "a write changes another key");
    }
    const QStringList linesAfter = linesOf(path);
    require(changedInOnePlace(linesBefore, linesAfter, true)
                || changedInOnePlace(linesBefore, linesAfter, false),
            "a write changes lines beyond its key's");
    requireReadRules(path, layout.keys);
}

/// A section name the file does not have.
QString newSectionName(const Layout &layout)
{
    QString name = QStringLiteral("Fuzz Section");
    while (std::any_of(layout.sections.begin(), layout.sections.end(),
                       [&name](const QString &s) { return sameName(s, name); }))
        name += QLatin1Char('+');
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzz::writeScratch(QStringLiteral("Tavrel.ini"), data, size);
    const QStringList lines = linesOf(path);
    const Layout layout = layoutOf(lines);
    requireReadRules(path, layout.keys);

    // Values with the characters a profile line treats specially, one that cannot be stored,
    // and one from the input itself.
    const QString fromInput = lines.isEmpty() ? QString() : lines.constLast();
    const QStringList values = {
        QStringLiteral("a=b=c"), QStringLiteral("x;y ; z"), QStringLiteral(" spaced out "),
        QString(), QStringLiteral("\"quoted\""), QStringLiteral("'single'"),
        QStringLiteral("tab\t"), QStringLiteral("[Section]"), QString(300, QLatin1Char('v')),
        QStringLiteral("line\rbreak"), fromInput, fromInput.left(3)};
    const auto pick = [&](std::size_t salt) {
        return values.at(qsizetype((size + salt) % std::size_t(values.size())));
    };

    // An existing key, a new key in the first section, a new section, and the first section
    // that appears twice.
    const Key *existing = nullptr;
    for (const Key &k : layout.keys) {
        if (!k.name.isEmpty() && !k.name.startsWith(QLatin1Char('['))) {
            existing = &k;
            break;
        }
    }
    if (existing)
        writeAndCheck(input, layout, existing->section, existing->name, pick(0));
    if (!layout.sections.isEmpty())
        writeAndCheck(input, layout, layout.sections.first(), QStringLiteral("FuzzKey"), pick(1));
    writeAndCheck(input, layout, newSectionName(layout), QStringLiteral("Key"), pick(2));
    for (qsizetype i = 0; i < layout.sections.size(); ++i) {
        const QString &name = layout.sections.at(i);
        const bool twice = std::count_if(layout.sections.begin(), layout.sections.end(),
                                         [&name](const QString &s) { return sameName(s, name); })
                           > 1;
        if (twice) {
            writeAndCheck(input, layout, name, QStringLiteral("Twice"), pick(3));
            break;
        }
    }

    // The typed settings on the same file: what is saved reads back.
    const QString settingsPath =
        fuzz::writeScratch(QStringLiteral("Settings.ini"), data, size);
    const Settings settings(settingsPath);
    const QString paper = settings.paper();
    require(paper == QLatin1String("LT") || paper == QLatin1String("LGL")
                || paper == QLatin1String("A4"),
            "the paper is none of the three");
    require(!settings.databasePassword().isEmpty(), "the database password is empty");
    settings.verifyWrites();
    settings.interfaceSection();
    const StoredSelection chosen{pick(4), pick(5), pick(6), QStringLiteral("378")};
    const bool saved = settings.saveSelection(chosen).ok();
    const bool storableAll = storable(chosen.model) && storable(chosen.system)
                             && storable(chosen.destination);
    require(saved == storableAll, "a storable selection is not saved, or the reverse");
    if (saved) {
        const StoredSelection read = settings.selection();
        require(read.model == chosen.model && read.system == chosen.system
                    && read.destination == chosen.destination && read.port == chosen.port,
                "the saved selection reads back otherwise");
    }
    return 0;
}
