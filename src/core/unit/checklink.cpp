#include "core/unit/checklink.h"

#include "core/app/appcontext.h"
#include "core/app/mdlclass.h"
#include "core/app/messageservice.h"
#include "core/app/textfile.h"
#include "core/app/texttable.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitproblem.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>

namespace tavrel {

namespace {

/// The communication error shown when the probe fails; English whatever the language.
constexpr int kLinkErrorText = 5125;

/// The list items of a setting file: fields end at a comma or a line end.
QStringList listItems(const QString &text)
{
    QStringList items;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        for (const QString &field : fields)
            items.append(field.trimmed());
    }
    return items;
}

/// The leading whole number of a text (as many digits as fit), 0 when there is none.
int leadingNumber(const QString &text)
{
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < text.size() && end - digitsFrom < 9 && text.at(end).isDigit())
        ++end;
    return text.left(end).toInt();
}

std::int16_t portOf(const QString &hexText)
{
    return static_cast<std::int16_t>(HexToLong(hexText));
}

} // namespace

WriteEnableTable &linkWriteEnableTable()
{
    static WriteEnableTable table;
    return table;
}

bool CheckLink(AppContext &ctx)
{
    return CheckLink(ctx, linkWriteEnableTable());
}

bool CheckLink(AppContext &ctx, WriteEnableTable &table)
{
    table = WriteEnableTable();
    InterfaceUnit &unit = ctx.unit();
    unit.Vorn_Close();
    unit.Vorn_Open(portOf(ctx.selection.PortAddress));

    const QString &settingFile = ctx.selection.SettingFilePath;
    const std::optional<QString> text =
        settingFile.isEmpty() ? std::nullopt : readTextFile(settingFile);
    if (!text)
        return false;

    const QStringList items = listItems(*text);
    const qsizetype no4 = items.indexOf(QStringLiteral("No4"));
    if (no4 < 0 || no4 + 1 >= items.size())
        return true;

    table.count = leadingNumber(items.at(no4 + 1));
    std::optional<WriteEnableEntry> probe;
    for (qsizetype i = no4 + 2; i < items.size() && table.entries.size() < table.count; ++i) {
        const QString &item = items.at(i);
        WriteEnableEntry entry;
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        entry.page = colon < 0 ? item : item.left(colon);
        if (colon >= 0) {
            entry.address = item.mid(colon + 1, 2);
            entry.data = item.mid(colon + 4, 2);
            if (!probe)
                probe = entry;
        }
        table.entries.append(entry);
    }
    if (!probe)
        return true;

    const VornResult r = unit.SVorn_Read(static_cast<std::int16_t>(HexToLong(probe->page)),
                                         static_cast<std::int16_t>(HexToLong(probe->address)));
    if (static_cast<std::uint16_t>(r) > 999) {
        ctx.messages().message(withUnitProblem(LoadText(kLinkErrorText), unit), programTitle(),
                               MsgIcon::Critical);
        unit.Vorn_Close();
        return false;
    }
    return true;
}

QString ReadInterfaceVersion(AppContext &ctx)
{
    const QString port = ctx.settings().port();
    InterfaceUnit &unit = ctx.unit();
    if (unit.Vorn_Open(portOf(port)) != 0)
        return {};
    const int v = unit.SVorn_Version();
    unit.Vorn_Close();
    if (v < 0)
        return {}; // a failure code is not a version
    return QStringLiteral("%1.%2%3").arg(v / 256).arg((v % 256) / 16).arg(v % 16);
}

} // namespace tavrel
