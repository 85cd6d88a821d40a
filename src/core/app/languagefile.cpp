#include "core/app/languagefile.h"

#include "core/app/programversion.h"
#include "core/app/textfile.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

/// Reads one comma- or line-delimited item from pos on and moves pos past its delimiter.
QString nextItem(const QString &text, qsizetype &pos)
{
    const qsizetype n = text.size();
    while (pos < n && isBlank(text.at(pos)))
        ++pos;

    QString item;
    if (pos < n && text.at(pos) == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), pos + 1);
        const qsizetype end = close < 0 ? n : close;
        item = text.mid(pos + 1, end - pos - 1);
        pos = std::min(end + 1, n);
        // Whatever stands between the closing quote and the delimiter is not part of it.
        while (pos < n && text.at(pos) != QLatin1Char(',') && !isLineEnd(text.at(pos)))
            ++pos;
    } else {
        const qsizetype start = pos;
        while (pos < n && text.at(pos) != QLatin1Char(',') && !isLineEnd(text.at(pos)))
            ++pos;
        qsizetype end = pos;
        while (end > start && isBlank(text.at(end - 1)))
            --end;
        item = text.mid(start, end - start);
    }

    if (pos < n) {
        const bool crLf = text.at(pos) == QLatin1Char('\r') && pos + 1 < n
                          && text.at(pos + 1) == QLatin1Char('\n');
        pos += crLf ? 2 : 1;
    }
    return item;
}

/// The leading numeric part of text (blanks before it skipped); 0 when there is none.
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;

    QString number;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        number += text.at(i++);
    bool digits = false;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
        number += text.at(i++);
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        number += text.at(i++);
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
            number += text.at(i++);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it ("3.1e" is 3.1).
    if (i < n && QStringLiteral("eEdD").contains(text.at(i))) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            exponent += text.at(j++);
        const qsizetype firstDigit = j;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 0x80)
            exponent += text.at(j++);
        if (j > firstDigit)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Only a number too large for a double fails here.
    return number.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
}

/// Rounds to a whole number, halves to the even neighbour, kept within 16 bits.
int roundHalfEven(double value)
{
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    const double floor = std::floor(clamped);
    const double fraction = clamped - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    return static_cast<int>(std::min(rounded, 32767.0));
}

/// An item as a line that reads back as the same item: in quotes when it holds a comma or a
/// line end or has blanks around it. Empty when no line can hold it: an item in quotes ends
/// at the next quote, and one without them cannot begin with a quote.
QString itemLine(const QString &item)
{
    const bool plain = !item.contains(QLatin1Char(',')) && !item.contains(QLatin1Char('\r'))
                       && !item.contains(QLatin1Char('\n'))
                       && (item.isEmpty()
                           || (!isBlank(item.front()) && !isBlank(item.back())
                               && item.front() != QLatin1Char('"')));
    if (plain)
        return item;
    if (item.contains(QLatin1Char('"')))
        return {};
    return QLatin1Char('"') + item + QLatin1Char('"');
}

} // namespace

Result<LanguageItems> readLanguageItems(const QString &path)
{
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.error();
    LanguageItems items;
    qsizetype pos = 0;
    items.first = nextItem(*text, pos);
    if (pos < text->size())
        items.second = nextItem(*text, pos);
    return items;
}

bool loadLanguageFile(CurrentSelection &selection, const QString &path)
{
    const Result<LanguageItems> items = readLanguageItems(path);
    if (!items)
        return false;
    if (items->first.endsWith(QLatin1Char('1')))
        selection.Language = 1;
    else if (items->first.endsWith(QLatin1Char('2')))
        selection.Language = 2;
    selection.VersionText = items->second;
    return true;
}

Result<void> writeLanguageFile(const QString &path, int language, const QString &versionLine)
{
    const QString font = language == 1 ? QStringLiteral("Font=1") : QStringLiteral("Font=2");
    const QString line = itemLine(versionLine);
    if (line.isEmpty() && !versionLine.isEmpty()) {
        return Error{QStringLiteral("The version item cannot be stored in %1: it holds a quote.")
                         .arg(QDir::toNativeSeparators(path))};
    }
    return writeTextLines(path, {font, line});
}

Result<void> storeLanguage(CurrentSelection &selection, int language, const QString &path)
{
    const QString version =
        selection.VersionText.isEmpty() ? programVersionLine() : selection.VersionText;
    selection.Language = language;
    return writeLanguageFile(path, language, version);
}

namespace KAModelCopy {

int checkVersion(const QString &path)
{
    const Result<QStringList> lines = readTextLines(path);
    if (!lines)
        return kUnreadable;

    std::optional<int> version;
    for (const QString &line : *lines) {
        if (line.size() < 7
            || line.first(7).compare(QLatin1String("version"), Qt::CaseInsensitive) != 0)
            continue;
        // The eighth character is the '=' of "Version=3.1"; the number starts after it.
        const QStringView number = QStringView(line).sliced(std::min<qsizetype>(8, line.size()));
        version = roundHalfEven(leadingNumber(number));
    }
    if (!version || *version <= 2)
        return kOutdated;
    return *version;
}

Result<void> updateVersion(const QString &path)
{
    return writeLanguageFile(path, 2, programVersionLine());
}

StartupCheck runStartupCheck(const QString &path)
{
    StartupCheck check;
    check.version = checkVersion(path);
    if (check.version == kUnreadable) {
        check.step = StartupStep::Unreadable;
        return check;
    }
    if (check.version == kOutdated) {
        check.step = StartupStep::NeedsConversion;
        return check;
    }
    check.step = StartupStep::Ready;
    // The stored version is whole, so 3.1 reads as 3 and the update runs at every start.
    if (check.version < kVersionNumber) {
        const Result<void> update = updateVersion(path);
        check.updated = update.ok();
        check.updateError = update.error().text;
    }
    return check;
}

} // namespace KAModelCopy

} // namespace tavrel
