#include "core/transfer/settingreaders.h"

#include "core/app/appcontext.h"
#include "core/app/textfile.h"
#include "core/modelcfg/modelsetting.h"
#include "core/transfer/hextext.h"
#include "core/unit/devicecommands.h"

namespace tavrel {

namespace {
bool readable(const ModelSettingRead &read)
{
    return read.status == ModelSettingRead::Status::Ok
           || read.status == ModelSettingRead::Status::Unusable;
}

} // namespace

std::vector<UnitByte> writeEnableBytes(AppContext &context, QStringList *problems)
{
    const ModelSettingRead read = readModelSetting(context.selection.SettingFilePath);
    if (!readable(read)) {
        if (problems)
            *problems << read.error;
        return {};
    }
    std::vector<UnitByte> bytes;
    for (const WriteEnableSetting &e : read.setting.writeEnable) {
        const auto page = HexText::parse(e.page.trimmed(), 2);
        const auto address = HexText::parse(e.address, 2);
        const auto data = HexText::parse(e.data, 2);
        if (!page || !address || !data || *page > 0x0F) {
            if (problems) {
                // The page is the text before the first colon: it can be a whole line.
                *problems << QStringLiteral("Write-enable entry %1 of the setting file is not "
                                            "valid.")
                                 .arg(lineExcerpt(e.page + QLatin1Char(':') + e.address
                                                  + QLatin1Char(':') + e.data));
            }
            continue;
        }
        bytes.push_back({static_cast<std::int16_t>(*page), static_cast<std::int16_t>(*address),
                         static_cast<std::int16_t>(*data)});
    }
    return bytes;
}

QStringList Set_WriteEnable(AppContext &context, bool on, int *taken)
{
    QStringList failures;
    const std::vector<UnitByte> bytes = writeEnableBytes(context, &failures);
    return failures + switchWriteEnable(context.unit(), bytes, on, taken);
}

int Count_PageTabs(AppContext &context)
{
    const ModelSettingRead read = readModelSetting(context.selection.SettingFilePath);
    return readable(read) ? read.setting.pageCount() : 0;
}

} // namespace tavrel
