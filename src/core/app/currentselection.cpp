#include "core/app/currentselection.h"

#include "core/app/appfolder.h"
#include "core/app/inifile.h"
#include "core/app/mdlclass.h"
#include "core/app/plainfilename.h"

namespace tavrel {

namespace {

const QString kModelSection = QStringLiteral("ModelName");
const QString kModelKey = QStringLiteral("Model");
const QString kSystemSection = QStringLiteral("NT/PAL");
const QString kSystemKey = QStringLiteral("NP");
const QString kDestinationSection = QStringLiteral("Destination");
const QString kDestinationKey = QStringLiteral("Dest");
const QString kPortSection = QStringLiteral("PortAddress");
const QString kPortKey = QStringLiteral("Port");

} // namespace

int ReadCurrentSelection(CurrentSelection &selection)
{
    const IniFile ini(tavrelIniPath());
    selection.ModelName = ini.value(kModelSection, kModelKey);
    selection.SystemName = ini.value(kSystemSection, kSystemKey);
    selection.Destination = ini.value(kDestinationSection, kDestinationKey);
    selection.PortAddress = ini.value(kPortSection, kPortKey);
    const bool complete = !selection.ModelName.isEmpty() && !selection.Destination.isEmpty()
                          && !selection.PortAddress.isEmpty();
    return complete ? 1 : 0;
}

void setSelectionPaths(CurrentSelection &selection)
{
    // A name typed as a path ("../x", "a/b") must never address a file outside the model
    // folder: such a selection has no folders and no setting file.
    for (const QString *name :
         {&selection.ModelName, &selection.SystemName, &selection.Destination}) {
        if (!name->isEmpty() && !isPlainFileName(*name)) {
            selection.ModelFolder.clear();
            selection.DestinationFolder.clear();
            selection.SettingFilePath.clear();
            return;
        }
    }
    selection.ModelFolder = ModelRoot() + selection.ModelName;
    selection.DestinationFolder = selection.ModelFolder + QLatin1Char('/') + selection.SystemName
                                  + QLatin1Char('/') + selection.Destination;
    selection.SettingFilePath = selection.DestinationFolder + QLatin1Char('/')
                                + selection.ModelName + QLatin1Char('-')
                                + selection.Destination + QStringLiteral(".cfg");
}

std::int16_t portAddressValue(const QString &portText)
{
    const QString text = portText.trimmed();
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<quint32>(digit);
        if (value > 0xFFFF)
            return 0;
    }
    return static_cast<std::int16_t>(static_cast<quint16>(value));
}

bool saveSelectionToIni(const QString &model, const QString &port, const QString &system,
                        const QString &destination)
{
    const QString ini = tavrelIniPath();
    bool ok = IniWrite(kModelSection, kModelKey, ini, model);
    ok = IniWrite(kPortSection, kPortKey, ini, port) && ok;
    ok = IniWrite(kSystemSection, kSystemKey, ini, system) && ok;
    ok = IniWrite(kDestinationSection, kDestinationKey, ini, destination) && ok;
    return ok;
}

bool saveModelToIni(const QString &model, const QString &system, const QString &destination)
{
    const QString ini = tavrelIniPath();
    bool ok = IniWrite(kModelSection, kModelKey, ini, model);
    ok = IniWrite(kSystemSection, kSystemKey, ini, system) && ok;
    ok = IniWrite(kDestinationSection, kDestinationKey, ini, destination) && ok;
    return ok;
}

} // namespace tavrel
