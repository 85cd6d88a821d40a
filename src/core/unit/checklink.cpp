#include "core/unit/checklink.h"

#include "core/app/appcontext.h"
#include "core/app/mdlclass.h"
#include "core/app/messageservice.h"
#include "core/app/texttable.h"
#include "core/modelcfg/modelsession.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitproblem.h"

#include <cstdint>

namespace tavrel {

namespace {

/// The communication error shown when the probe fails; English whatever the language.
constexpr int kLinkErrorText = 5125;

std::int16_t portOf(const QString &hexText)
{
    return static_cast<std::int16_t>(HexToLong(hexText));
}

} // namespace

bool CheckLink(AppContext &ctx)
{
    InterfaceUnit &unit = ctx.unit();
    unit.Vorn_Close();
    unit.Vorn_Open(portOf(ctx.selection.PortAddress));

    const ModelSession &model = currentModel(ctx);
    if (!model.fileRead())
        return false;
    // The probe is the first entry as the file gives it, read as hex like every page and
    // address text; a list without entries has nothing to probe.
    if (model.writeEnable().isEmpty())
        return true;
    const WriteEnableEntry &probe = model.writeEnable().first();
    const VornResult r = unit.SVorn_Read(static_cast<std::int16_t>(HexToLong(probe.page)),
                                         static_cast<std::int16_t>(HexToLong(probe.address)));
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
