/*
 * Turns a model session's write-enable list into camcorder bytes, sends those bytes through the
 * camcorder's unit, and counts the page tabs. Each function gives up on an unreadable setting
 * file: no bytes and only the file's error, or 0 tabs. Set_WriteEnable builds the bytes first and
 * leaves the sending to switchWriteEnable.
 */
#include "core/transfer/settingreaders.h"

#include "core/modelcfg/modelsession.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/devicecommands.h"

namespace tavrel {

std::vector<UnitByte> writeEnableBytes(const ModelSession &model, QStringList *problems)
{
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

QStringList Set_WriteEnable(const CurrentCamcorder &camcorder, bool on, int *taken)
{
    QStringList failures;
    const std::vector<UnitByte> bytes = writeEnableBytes(camcorder.model(), &failures);
    // Problems found in the setting file come first in the returned list, and the unit's failures
    // follow them.
    return failures + switchWriteEnable(camcorder.unit(), bytes, on, taken);
}

int Count_PageTabs(const ModelSession &model)
{
    return model.fileRead() ? model.pageCount() : 0;
}

} // namespace tavrel
