/*
 * Fills the current selection from stored settings, derives its folder and setting-file paths, and
 * converts the port text to the number the unit is opened with.
 */
#include "core/app/currentselection.h"

#include "core/app/mdlclass.h"
#include "core/app/plainfilename.h"
#include "core/app/settings.h"

namespace tavrel {

int ReadCurrentSelection(const Settings &settings, CurrentSelection &selection)
{
    const StoredSelection stored = settings.selection();
    selection.ModelName = stored.model;
    selection.SystemName = stored.system;
    selection.Destination = stored.destination;
    selection.PortAddress = stored.port;
    const bool complete = !selection.ModelName.isEmpty() && !selection.Destination.isEmpty()
                          && !selection.PortAddress.isEmpty();
    return complete ? 1 : 0;
}

void setSelectionPaths(CurrentSelection &selection, const QString &modelRoot)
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
    // joined avoids a doubled '/': roots "/m/" and "/m" with model "X" both give "/m/X"; an empty
    // root gives a relative "X".
    const bool joined = modelRoot.isEmpty() || modelRoot.endsWith(QLatin1Char('/'));
    selection.ModelFolder = modelRoot + (joined ? QString() : QStringLiteral("/"))
                            + selection.ModelName;
    // Model "X", system "PAL" and destination "EU" under "/m" give "/m/X/PAL/EU" and
    // "/m/X/PAL/EU/X-EU.cfg".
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
        // Reading stops at the first character that is not a hex digit, so "3BCh" gives 0x3BC and
        // "h3" gives 0.
        if (digit < 0)
            break;
        value = value * 16 + static_cast<quint32>(digit);
        // The check after each digit keeps the value small: "10000" passes 0xFFFF at its fifth
        // digit and gives 0.
        if (value > 0xFFFF)
            return 0;
    }
    // Values from 0x8000 to 0xFFFF wrap to negatives through the unsigned 16-bit cast: 0x8000
    // gives -32768.
    return static_cast<std::int16_t>(static_cast<quint16>(value));
}

} // namespace tavrel
