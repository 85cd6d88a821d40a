#pragma once

#include "core/unit/interfaceunit.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tavrel {

class Clock;
class Settings;
struct CurrentSelection;

// Which interface unit the program talks to comes from a section of Tavrel.ini of its own:
//
//   [Interface]
//   Unit=simulated        simulated (the default when empty) or library
//   Library=unit/tavrelunit.so
//                         the unit's driver library (Unit=library); a relative path is taken
//                         from the Tavrel home
//
// The firmware word of the simulated camcorder (optional):
//
//   Firmware=0202         firmware version word, hexadecimal
//
// Faults can be set there too (all optional), in front of the simulated camcorder and in
// front of a real unit's library alike (FaultInjectingUnit stands between the program and
// the unit):
//
//   UnitAbsent=1          no unit at the port: Vorn_Open fails ...
//   OpenError=-2          ... with this code
//   CamcorderOff=1        the unit answers, the camcorder does not
//   CablePulledAfter=50   the cable comes out after this many camcorder calls
//   CallFailsAfter=12     the camcorder call after this many fails once, as it would on
//                         its own (the open with OpenError, a read -4, a write -3)
//   FailingAddresses=0:3F,17:20
//                         camcorder page (hex, sub pages 10..1F) and address (hex) whose
//                         reads and writes fail
//   DelayMs=5             wait before every camcorder call
//   ReadFailureRate=0.01  chance of any read failing, 0..1
//   WriteFailureRate=0.01 chance of any write failing, 0..1
//   FaultSeed=7           seed of those chances, so a run can be repeated
//
// The simulated camcorder keeps one image per model in the folder "Simulator" of the Tavrel
// home, named after the model: <home>/Simulator/<ModelName>.dat (page data file layout).

/// The unit chosen by Tavrel.ini.
struct UnitConfig {
    /// Invalid: an unknown Unit value; it gives a unit that fails like a missing one.
    enum class Kind { Simulated, Library, Invalid };
    Kind kind = Kind::Simulated;
    QString libraryPath;          ///< absolute
    QString imageFolder;          ///< the simulated camcorder's images: <home>/Simulator
    VornResult firmware = SimulatedCamcorder::DefaultFirmware;
    UnitFaults faults;
    /// Values that could not be used, one text each naming the file, the key and the value
    /// ("Tavrel.ini [Interface]: DelayMs=-1 is not ..."); the rest of the configuration holds.
    QStringList problems;
};

/// Reads the section Interface of an ini file (Tavrel.ini) of the home the file is in; a
/// missing file or section gives the simulated unit without faults.
UnitConfig readUnitConfig(const QString &iniPath);
/// Reads the section Interface of the settings; a relative Library path and the simulator's
/// image folder are taken from home.
UnitConfig readUnitConfig(const Settings &settings, const QString &home);

/// Why a port address text ([PortAddress] Port, --port) cannot open a unit ("is not a port
/// address ..."); empty when it is one to four hexadecimal digits or empty (the unit's
/// default).
QString portAddressProblem(const QString &port);

/// A unit made from a configuration, with the problems met on the way.
struct CreatedUnit {
    std::unique_ptr<InterfaceUnit> unit;
    /// The simulated camcorder inside unit, nullptr for a library: give it the program's
    /// model session (SimulatedCamcorder::setModelSession) once the context is made.
    SimulatedCamcorder *simulator = nullptr;
    /// Empty when the unit is as configured; otherwise what went wrong, for the technician:
    /// the values that could not be used, one line each, then why the unit is missing.
    QString error;
    /// True when error names values of the section that could not be used (the
    /// configuration is to be repaired); false when it only says the library did not load.
    bool configurationProblem = false;
};

/// Makes the configured unit. The simulated camcorder follows selection (which must outlive
/// it), keeps its images in config.imageFolder and always stands behind a
/// FaultInjectingUnit (the faults can be switched on while it runs). A library stands behind
/// one when the configuration sets a fault, otherwise it is used directly. A library that
/// cannot be loaded, or an unknown Unit value, gives a unit that fails like a missing one,
/// with the error as its lastProblem(): never a silent stand-in.
CreatedUnit createUnit(const UnitConfig &config, Clock &clock,
                       const CurrentSelection *selection);

} // namespace tavrel
