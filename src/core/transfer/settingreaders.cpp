#include "core/transfer/settingreaders.h"

#include "core/app/appcontext.h"
#include "core/external/interfaceunit.h"
#include "core/modelcfg/modelsetting.h"
#include "core/transfer/hextext.h"

namespace tavrel {

namespace {
bool readable(const ModelSettingRead &read)
{
    return read.status == ModelSettingRead::Status::Ok
           || read.status == ModelSettingRead::Status::Unusable;
}
} // namespace

QStringList Set_WriteEnable(AppContext &context, bool on)
{
    const ModelSettingRead read = readModelSetting(context.selection.SettingFilePath);
    if (!readable(read))
        return {read.error};
    QStringList failures;
    for (const WriteEnableSetting &e : read.setting.writeEnable) {
        const auto page = HexText::parse(e.page.trimmed(), 2);
        const auto address = HexText::parse(e.address, 2);
        const auto data = HexText::parse(e.data, 2);
        const QString entry = e.page + QLatin1Char(':') + e.address + QLatin1Char(':') + e.data;
        if (!page || !address || !data) {
            failures << QStringLiteral("Write-enable entry %1 of the setting file is not valid.")
                            .arg(entry);
            continue;
        }
        const VornResult r = context.unit().SVorn_Write(static_cast<std::int16_t>(*page),
                                                        static_cast<std::int16_t>(*address),
                                                        static_cast<std::int16_t>(on ? *data : 0));
        if (r < 0) {
            failures << QStringLiteral("Write-enable entry %1 could not be switched %2 (%3).")
                            .arg(entry, on ? QStringLiteral("on") : QStringLiteral("off"))
                            .arg(r);
        }
    }
    return failures;
}

int Count_PageTabs(AppContext &context)
{
    const ModelSettingRead read = readModelSetting(context.selection.SettingFilePath);
    return readable(read) ? read.setting.pageCount() : 0;
}

} // namespace tavrel
