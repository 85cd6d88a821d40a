#include "core/transfer/bytetransfer.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/unit/devicecommands.h"
#include "core/unit/interfaceunit.h"
#include "core/transfer/hextext.h"

namespace tavrel {

namespace {
constexpr int MaxReadRepeats = 6;
constexpr int LinkErrorCode = -5;

std::int16_t hexArgument(const QString &text)
{
    return static_cast<std::int16_t>(HexText::parse(text.trimmed()).value_or(0));
}

bool readFailed(VornResult r)
{
    return r < 0 || r > 999;
}
} // namespace

QString readByteText(AppContext &context, int page, int address)
{
    InterfaceUnit &unit = context.unit();
    const auto p = static_cast<std::int16_t>(page);
    const auto a = static_cast<std::int16_t>(address);
    VornResult r = unit.SVorn_Read(p, a);
    if (readFailed(r)) {
        if (r > 999 || !context.ReadRetry)
            return QStringLiteral("xx");
        for (int i = 0; i < MaxReadRepeats && r < 0; ++i)
            r = unit.SVorn_Read(p, a);
        if (r < 0)
            return QString::number(r);
        if (r > 999)
            return QStringLiteral("xx");
    }
    unit.SVorn_Get_Page();
    unit.SVorn_Get_Address();
    unit.SVorn_Get_Byte();
    return HexText::plain(unit.SVorn_Get_Byte());
}

QString Read_Byte(AppContext &context, const QString &page, const QString &address)
{
    const QString text = readByteText(context, hexArgument(page), hexArgument(address));
    if (text.startsWith(QLatin1Char('-')))
        ShowLinkError(context.messages(), context.selection.Language, LinkErrorCode);
    return text;
}

bool isLinkLoss(int code)
{
    return code == -2 || code == -3 || code == -5;
}

void Write_Byte(AppContext &context, const QString &page, const QString &address,
                const QString &data, int &failed)
{
    if (context.unit().SVorn_Write(hexArgument(page), hexArgument(address), hexArgument(data)) < 0)
        failed = 1;
}

QStringList switchPageMode(AppContext &context, int page, int address, int value)
{
    return switchPageMode(context.unit(), page, address, value);
}

bool Set_SubPageMode(AppContext &context, int page, int address, int value)
{
    const QStringList refused = switchPageMode(context, page, address, value);
    for (const QString &text : refused)
        context.messages().message(text, programTitle(), MsgIcon::None);
    return refused.isEmpty();
}

} // namespace tavrel
