#include "core/modelcfg/modelsetting.h"

#include "core/app/mdlclass.h"
#include "core/app/textfile.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrel {

namespace {

const QStringList knownTags = {QStringLiteral("No1"), QStringLiteral("No2"),
                               QStringLiteral("No3"), QStringLiteral("No4"),
                               QStringLiteral("No5"), QStringLiteral("No10")};

/// The record tag of a line (text before the first comma) and the value after it.
std::pair<QString, QString> splitRecord(const QString &line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {line.trimmed(), QString()};
    return {line.left(comma).trimmed(), line.mid(comma + 1)};
}

bool isRecord(const QString &line)
{
    return knownTags.contains(splitRecord(line).first);
}

/// A line after a write-enable list that reads like one more entry ("0:F2:5A").
bool isEntryLike(const QString &line)
{
    return !isRecord(line) && line.trimmed().count(QLatin1Char(':')) == 2;
}

/// Where the page list at line n has range lines ("00:00-FF", one per page, up to the next
/// record), whether they agree with its pages: a file cut inside them has lost the records
/// after them, the write-enable list among them. Empty when they agree or there are none.
QString rangeLineProblem(const QStringList &lines, qsizetype n, const QString &tag,
                         qsizetype pages)
{
    qsizetype ranges = 0;
    qsizetype next = n + 1;
    for (; next < lines.size() && !isRecord(lines.at(next)); ++next) {
        if (!lines.at(next).trimmed().isEmpty())
            ++ranges;
    }
    if (ranges == 0 || ranges == pages)
        return {};
    if (next == lines.size()) {
        return QStringLiteral("The setting file ends inside its %1 page list (%2 pages, %3 "
                              "range lines): it has been cut short.")
            .arg(tag)
            .arg(pages)
            .arg(ranges);
    }
    return QStringLiteral("The %1 page list of the setting file names %2 pages but has %3 "
                          "range lines.")
        .arg(tag)
        .arg(pages)
        .arg(ranges);
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

/// Entries of a page list, joined by ".". An entry of one or two hex digits is a page and
/// is kept as two upper-case digits ("1" and "a" of a file written by hand or by an older
/// program become "01" and "0A"), so the list is written back in the form every reader
/// takes by position. Anything else is kept as written for problem() to refuse.
QStringList pageList(const QString &value)
{
    QStringList entries;
    const QStringList parts = value.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString entry = part.trimmed();
        const bool page = !entry.isEmpty() && entry.size() <= 2
                          && std::all_of(entry.begin(), entry.end(), isHexDigit);
        entries << (page ? entry.rightJustified(2, QLatin1Char('0')).toUpper() : entry);
    }
    return entries;
}

std::optional<int> hexValue(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 16);
    if (!ok || text.trimmed().isEmpty() || v < 0)
        return std::nullopt;
    return v;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

/// One or two hex digits (either case) as a number.
std::optional<int> hexByte(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

std::optional<int> WriteEnableEntry::pageNumber() const
{
    const auto v = hexByte(page.trimmed());
    return v && *v <= 0x0F ? v : std::nullopt;
}

std::optional<int> WriteEnableEntry::addressNumber() const
{
    return hexByte(address);
}

std::optional<int> WriteEnableEntry::onValue() const
{
    return hexByte(data);
}

QString WriteEnableEntry::text() const
{
    return page + QLatin1Char(':') + address + QLatin1Char(':') + data;
}

QString WriteEnableEntry::problem() const
{
    // The page is the text before the first colon: it can be a whole line.
    if (isByte())
        return {};
    return QStringLiteral("Write-enable entry %1 of the setting file is not valid.")
        .arg(lineExcerpt(text()));
}

ModelSetting ModelSetting::parse(const QString &text)
{
    ModelSetting s;
    s.version.clear();
    const auto damaged = [&s](const QString &what) {
        if (s.damage.isEmpty())
            s.damage = what;
    };
    bool writeEnableRead = false;
    bool closed = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        if (n == 0 && line.left(8).compare(QLatin1String("version="), Qt::CaseInsensitive) == 0) {
            s.version = line.mid(8).trimmed();
            continue;
        }
        const auto [tag, value] = splitRecord(line);
        if (tag == QLatin1String("No1")) {
            s.ModelName = value;
        } else if (tag == QLatin1String("No2") || tag == QLatin1String("No3")) {
            const QStringList pages = pageList(value);
            (tag == QLatin1String("No2") ? s.ramPages : s.evrPages) += pages;
            damaged(rangeLineProblem(lines, n, tag, pages.size()));
        } else if (tag == QLatin1String("No4") && !writeEnableRead) {
            // The first list counts, as CheckLink and the simulated camcorder take it; a
            // second one is skipped with its entries (they are no records).
            writeEnableRead = true;
            bool number = false;
            const int count = value.trimmed().toInt(&number);
            if (!number || count < 0) {
                damaged(QStringLiteral("The write-enable count \"%1\" of the setting file is "
                                       "not a number.")
                            .arg(lineExcerpt(value.trimmed())));
            }
            // The entries are the next lines; a record line ends the list early.
            int read = 0;
            for (; read < count && n + 1 < lines.size() && !isRecord(lines.at(n + 1)); ++read) {
                const QString entry = lines.at(++n).trimmed();
                const qsizetype colon = entry.indexOf(QLatin1Char(':'));
                if (colon < 0) {
                    damaged(QStringLiteral("Write-enable entry %1 of the setting file is not "
                                           "valid.")
                                .arg(lineExcerpt(entry)));
                    continue;
                }
                // Upper case, as the writer stores them.
                s.writeEnable.append({entry.left(colon).toUpper(),
                                      entry.mid(colon + 1, 2).toUpper(),
                                      entry.mid(colon + 4, 2).toUpper()});
            }
            // A file cut short, or a list a record breaks into, has lost entries; an entry
            // beyond the count was meant to be sent too.
            if (read < count || (n + 1 < lines.size() && isEntryLike(lines.at(n + 1)))) {
                const int held = read + int(read == count);
                damaged(QStringLiteral("The setting file announces %1 write-enable entries but "
                                       "holds %2%3.")
                            .arg(count)
                            .arg(held)
                            .arg(read == count ? QStringLiteral(" or more") : QString()));
            }
        } else if (tag == QLatin1String("No5")) {
            const QString v = value.trimmed();
            const std::optional<int> fields[] = {hexValue(v.mid(0, 2)), hexValue(v.mid(3, 2)),
                                                 hexValue(v.mid(6, 2)), hexValue(v.mid(9, 2))};
            // A switch value that is not read would be sent as 0.
            if (!std::all_of(std::begin(fields), std::end(fields),
                             [](const std::optional<int> &f) { return f.has_value(); })) {
                damaged(QStringLiteral("The sub page line \"%1\" of the setting file does not "
                                       "hold four values in hex.")
                            .arg(lineExcerpt(v)));
            }
            s.subPage = SubPageSwitch{fields[0].value_or(0), fields[1].value_or(0),
                                      fields[2].value_or(0), fields[3].value_or(0)};
        } else if (tag == QLatin1String("No10")) {
            closed = true;
            const QStringList parts = value.trimmed().split(QLatin1Char('.'));
            s.prohibition = {parts.value(0).toUpper(), parts.value(1).toUpper(), parts.value(2)};
        }
    }
    // The writer ends every file with No10: a file with pages that lacks it was cut short
    // and may have lost its write-enable list and sub page switch with it.
    if (!closed && s.pageCount() > 0) {
        damaged(QStringLiteral("The setting file ends before its last record (No10): it has "
                               "been cut short."));
    }
    return s;
}

QStringList ModelSetting::lines() const
{
    QStringList out;
    out << QStringLiteral("Version=") + version;
    out << QStringLiteral("No1,") + ModelName;
    const auto addList = [&out](const QString &tag, const QStringList &pages) {
        if (pages.isEmpty())
            return;
        out << tag + QLatin1Char(',') + pages.join(QLatin1Char('.'));
        for (const QString &page : pages)
            out << page + QStringLiteral(":00-FF");
    };
    addList(QStringLiteral("No2"), ramPages);
    addList(QStringLiteral("No3"), evrPages);
    out << QStringLiteral("No4,") + QString::number(writeEnable.size());
    for (const WriteEnableEntry &e : writeEnable)
        out << e.text().toUpper();
    if (subPage) {
        out << QStringLiteral("No5,%1,%2,%3:%4")
                   .arg(twoDigits(subPage->page), twoDigits(subPage->address),
                        twoDigits(subPage->subValue), twoDigits(subPage->normalValue));
    }
    out << QStringLiteral("No10,%1.%2.%3")
               .arg(prohibition.page.toUpper(), prohibition.address.toUpper(), prohibition.bit);
    return out;
}

void ModelSetting::setPages(QList<int> pages)
{
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    ramPages.clear();
    evrPages.clear();
    for (int page : pages)
        (page <= 9 ? ramPages : evrPages) << twoDigits(page);
}

QList<int> ModelSetting::pageNumbers() const
{
    QList<int> numbers;
    for (const QString &entry : ramPages + evrPages) {
        // Two digits, as every reader takes the list by position.
        const auto v = entry.size() == 2 ? hexByte(entry) : std::nullopt;
        numbers << (v && *v <= HighestPage ? *v : -1);
    }
    return numbers;
}

QStringList ModelSetting::tabPageTexts() const
{
    QStringList texts;
    for (const QString &entry : ramPages + evrPages)
        texts << (entry.size() == 2 && entry.startsWith(QLatin1Char('0')) ? entry.mid(1) : entry);
    return texts;
}

QString ModelSetting::problem() const
{
    if (pageCount() > MaxPages) {
        return QStringLiteral("The setting file lists %1 pages; the data screen has %2 page "
                              "tabs. Remove pages with the model setting editor.")
            .arg(pageCount())
            .arg(MaxPages);
    }
    const QStringList entries = ramPages + evrPages;
    const QList<int> numbers = pageNumbers();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers.at(i) < 0) {
            return QStringLiteral("The setting file lists \"%1\", which is not a page "
                                  "(00 to 1F).")
                .arg(lineExcerpt(entries.at(i)));
        }
    }
    if (!damage.isEmpty())
        return damage;
    for (const WriteEnableEntry &e : writeEnable) {
        if (const QString why = e.problem(); !why.isEmpty())
            return why;
    }
    return {};
}

Result<void> writeModelSetting(const QString &path, const ModelSetting &setting)
{
    return writeTextLines(path, setting.lines());
}

QString ramPageAnnouncement(const ModelSetting &setting)
{
    if (setting.ramPages.isEmpty())
        return {};
    return QStringLiteral("ram page line = ") + setting.ramPages.join(QLatin1Char('.'));
}

} // namespace tavrel
