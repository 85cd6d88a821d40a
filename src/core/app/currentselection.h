#pragma once

#include <QString>

namespace tavrel {

/// The program-wide current selection: which model, TV system, destination and interface unit
/// port the technician works with, the user-interface language, and the derived paths.
struct CurrentSelection {
    QString ModelName;
    QString SystemName;        ///< "NTSC" or "PAL"
    QString Destination;
    QString PortAddress;       ///< hexadecimal text without prefix, e.g. "378"
    int Language = 2;          ///< 1 Japanese, 2 English
    QString ModelFolder;       ///< ModelRoot() + ModelName (no trailing '/')
    QString DestinationFolder; ///< ModelFolder/SystemName/Destination (no trailing '/')
    QString SettingFilePath;   ///< DestinationFolder/ModelName-Destination.cfg
    QString VersionText;       ///< second item of Language.dat as read at menu load
};

} // namespace tavrel
