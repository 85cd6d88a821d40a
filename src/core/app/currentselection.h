#pragma once

#include <QString>

#include <cstdint>

namespace tavrel {

class Settings;

/// The program-wide current selection: which model, TV system, destination and interface unit
/// port the technician works with, the user-interface language, and the derived paths.
struct CurrentSelection {
    QString ModelName;
    QString SystemName;        ///< "NTSC" or "PAL"
    QString Destination;
    QString PortAddress;       ///< hexadecimal text without prefix, e.g. "378"
    int Language = 2;          ///< 1 Japanese, 2 English
    QString ModelFolder;       ///< the model root + ModelName (no trailing '/')
    QString DestinationFolder; ///< ModelFolder/SystemName/Destination (no trailing '/')
    QString SettingFilePath;   ///< DestinationFolder/ModelName-Destination.cfg
    QString VersionText;       ///< second item of Language.dat as read at menu load
};

/// Reads [ModelName] Model, [NT/PAL] NP, [Destination] Dest and [PortAddress] Port of
/// Tavrel.ini into ModelName, SystemName, Destination and PortAddress. Returns 1 when model,
/// destination and port are all non-empty (the system is not tested), else 0.
int ReadCurrentSelection(const Settings &settings, CurrentSelection &selection);

/// Sets ModelFolder, DestinationFolder and SettingFilePath from the model, system and
/// destination fields.
/// modelRoot is the home's Model/ folder (AppContext::modelRoot()), with or without the '/'.
void setSelectionPaths(CurrentSelection &selection, const QString &modelRoot);

/// The port text read as hexadecimal, as the unit is opened with it: "3BC" gives 956, an
/// empty text or one without leading hex digits 0. Four hex digits fill the 16 bits, so
/// "FFFF" is -1; a number of more than 16 bits is no port and gives 0.
std::int16_t portAddressValue(const QString &portText);

} // namespace tavrel
