#include "core/transfer/settingreaders.h"

#include "core/app/appcontext.h"
#include "core/modelcfg/modelsession.h"
#include "core/unit/devicecommands.h"

namespace tavrel {

std::vector<UnitByte> writeEnableBytes(AppContext &context, QStringList *problems)
{
    const ModelSession &model = currentModel(context);
    if (!model.fileRead()) {
        if (problems)
            *problems << model.error();
        return {};
    }
    if (problems)
        *problems << model.writeEnableProblems();
    std::vector<UnitByte> bytes;
    for (const WriteEnableEntry &e : model.writeEnableBytes()) {
        bytes.push_back({static_cast<std::int16_t>(*e.pageNumber()),
                         static_cast<std::int16_t>(*e.addressNumber()),
                         static_cast<std::int16_t>(*e.onValue())});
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
    const ModelSession &model = currentModel(context);
    return model.fileRead() ? model.pageCount() : 0;
}

} // namespace tavrel
