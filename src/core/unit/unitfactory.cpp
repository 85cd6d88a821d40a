/*
 * Turns the Interface section of the settings into a UnitConfig, then into a working interface
 * unit. readUnitConfig reads each key through small helpers. A helper keeps the default when a
 * value is missing, and adds a problem text when a value can't be used, so one bad key never
 * throws away the others. Every problem then gets the ini file's name and the section in front.
 * createUnit builds a simulated camcorder or a library unit from the config, wraps it in a
 * FaultInjectingUnit where faults apply, and passes the problems on as the unit's error text.
 */
#include "core/unit/unitfactory.h"

#include "core/app/inifile.h"
#include "core/app/mdlclass.h"
#include "core/app/settings.h"
#include "core/unit/libraryunit.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

// Used only in the prefix of problem texts; the section itself comes from
// Settings::interfaceSection.
const QString kSection = QStringLiteral("Interface");

// Values are trimmed, so "Unit= library " matches and a value of only blanks counts as absent.
QString value(const IniSection &ini, const char *key)
{
    return ini.value(QString::fromLatin1(key)).trimmed();
}

// Empty and "0" both mean off. Any other text than "1" is reported and also read as off:
// "UnitAbsent=yes" gives false and the problem "UnitAbsent=yes is not 0 or 1".
bool readFlag(const IniSection &ini, const char *key, QStringList &problems)
{
    const QString text = value(ini, key);
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    if (text == QLatin1String("1"))
        return true;
    problems.append(QStringLiteral("%1=%2 is not 0 or 1").arg(QLatin1String(key), text));
    return false;
}

void readInt(const IniSection &ini, const char *key, int low, int high, int &out,
             QStringList &problems)
{
    const QString text = value(ini, key);
    if (text.isEmpty())
        return;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high) {
        problems.append(QStringLiteral("%1=%2 is not a number from %3 to %4")
                            .arg(QLatin1String(key), text).arg(low).arg(high));
        return;
    }
    out = v;
}

// Same pattern for a chance from 0 to 1; isfinite also refuses "inf".
void readRate(const IniSection &ini, const char *key, double &out, QStringList &problems)
{
    const QString text = value(ini, key);
    if (text.isEmpty())
        return;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "nan" reads as a number that no comparison refuses.
    if (!ok || !std::isfinite(v) || v < 0.0 || v > 1.0) {
        problems.append(QStringLiteral("%1=%2 is not a number from 0 to 1")
                            .arg(QLatin1String(key), text));
        return;
    }
    out = v;
}

// Comma-separated hexadecimal page:address items; empty items between commas are skipped. A bad
// item is reported on its own and the rest still apply, so "0:3F,zz,17:20" keeps (0,3F) and
// (17,20).
void readFailingAddresses(const IniSection &ini, UnitFaults &faults,
                          QStringList &problems)
{
    const QString text = value(ini, "FailingAddresses");
    const QStringList items = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : items) {
        const QString item = raw.trimmed();
        const QStringList parts = item.split(QLatin1Char(':'));
        bool pageOk = false;
        bool addressOk = false;
        // An item without exactly one ':' gets -1 and false flags, so it goes to the problem
        // branch.
        const int page = parts.size() == 2 ? parts.at(0).toInt(&pageOk, 16) : -1;
        const int address = parts.size() == 2 ? parts.at(1).toInt(&addressOk, 16) : -1;
        if (!pageOk || !addressOk || page < 0 || page >= SimulatedCamcorder::CamcorderPages
            || address < 0 || address >= SimulatedCamcorder::AddressCount) {
            problems.append(QStringLiteral("FailingAddresses: \"%1\" is not page:address "
                                           "(hexadecimal, page 0..1F)").arg(item));
            continue;
        }
        faults.failingAddresses.insert(UnitFaults::addressKey(page, address));
    }
}

} // namespace

// Every character must be a hex digit and there may be at most four. An empty text passes, because
// all_of over nothing is true. "378" passes, "0x378" fails on the 'x', and "12345" fails on its
// length.
QString portAddressProblem(const QString &port)
{
    const QString text = port.trimmed();
    const bool hex = std::all_of(text.begin(), text.end(),
                                 [](QChar c) { return hexDigitValue(c) >= 0; });
    if (hex && text.size() <= 4)
        return {};
    return QStringLiteral("is not a port address (one to four hexadecimal digits, as 378)");
}

// The home is the folder that holds the ini file, so a relative Library path and the Simulator
// folder are found next to it.
UnitConfig readUnitConfig(const QString &iniPath)
{
    return readUnitConfig(Settings(iniPath), QFileInfo(iniPath).absolutePath());
}

UnitConfig readUnitConfig(const Settings &settings, const QString &home)
{
    const IniSection ini = settings.interfaceSection(); // read once for every key
    UnitConfig config;
    // Set for every kind of unit, even when a library is used.
    config.imageFolder = QDir(home).filePath(QStringLiteral("Simulator"));
    const QString unit = value(ini, "Unit");
    // An empty Unit value means simulated; both names match in any letter case. An unknown value
    // gives Kind::Invalid, which createUnit turns into a unit that refuses.
    if (unit.isEmpty() || unit.compare(QLatin1String("simulated"), Qt::CaseInsensitive) == 0) {
        config.kind = UnitConfig::Kind::Simulated;
    } else if (unit.compare(QLatin1String("library"), Qt::CaseInsensitive) == 0) {
        config.kind = UnitConfig::Kind::Library;
    } else {
        config.kind = UnitConfig::Kind::Invalid;
        config.problems.append(
            QStringLiteral("Unit=%1 is not \"simulated\" or \"library\"").arg(unit));
    }

    const QString library = value(ini, "Library");
    // Read whatever Unit says. A relative path is resolved against home and cleaned; an absolute
    // path stays as it is.
    if (!library.isEmpty())
        config.libraryPath = QDir::cleanPath(QDir(home).absoluteFilePath(library));

    const QString firmware = value(ini, "Firmware");
    if (!firmware.isEmpty()) {
        bool ok = false;
        // Read as hexadecimal, so "0202" gives 0x0202. The upper limit 0x7FFF keeps bit 15 clear,
        // and a unit result with bit 15 set counts as a failure.
        const int word = firmware.toInt(&ok, 16);
        if (ok && word >= 0 && word <= 0x7FFF)
            config.firmware = static_cast<VornResult>(word);
        else
            config.problems.append(
                QStringLiteral("Firmware=%1 is not a hexadecimal word").arg(firmware));
    }

    UnitFaults &f = config.faults;
    f.unitAbsent = readFlag(ini, "UnitAbsent", config.problems);
    // Goes through a plain int so readInt can fill it, then is cast back. The range -10..-1 is the
    // codes that have message texts.
    int openError = f.openError;
    readInt(ini, "OpenError", -10, -1, openError, config.problems);
    f.openError = static_cast<VornResult>(openError);
    f.camcorderOff = readFlag(ini, "CamcorderOff", config.problems);
    readInt(ini, "CablePulledAfter", -1, 1000000000, f.cablePulledAfter, config.problems);
    readInt(ini, "CallFailsAfter", -1, 1000000000, f.callFailsAfter, config.problems);
    readFailingAddresses(ini, f, config.problems);
    readInt(ini, "DelayMs", 0, 60000, f.delayMs, config.problems);
    readRate(ini, "ReadFailureRate", f.readFailureRate, config.problems);
    readRate(ini, "WriteFailureRate", f.writeFailureRate, config.problems);
    // Goes through int the same way. The limit 2147483647 keeps the int non-negative, so the cast
    // back to quint32 gives the same number.
    int seed = static_cast<int>(f.seed);
    readInt(ini, "FaultSeed", 0, 2147483647, seed, config.problems);
    f.seed = static_cast<quint32>(seed);

    // For example "Tavrel.ini [Interface]: DelayMs=-1 is not a number from 0 to 60000"; only the
    // file name is used, not its folder.
    const QString where =
        QStringLiteral("%1 [%2]: ").arg(QFileInfo(settings.iniPath()).fileName(), kSection);
    for (QString &problem : config.problems)
        problem.prepend(where);
    return config;
}

CreatedUnit createUnit(const UnitConfig &config, Clock &clock,
                       const CurrentSelection *selection)
{
    CreatedUnit created;
    // Starts from the configuration problems; a library's load error is added after them.
    QStringList errors = config.problems;
    switch (config.kind) {
    case UnitConfig::Kind::Simulated: {
        auto camcorder = std::make_unique<SimulatedCamcorder>();
        camcorder->setImageFolder(config.imageFolder);
        camcorder->setSelection(selection);
        camcorder->setFirmwareVersion(config.firmware);
        // Taken before the move below, since camcorder is empty after it.
        created.simulator = camcorder.get();
        auto unit = std::make_unique<FaultInjectingUnit>(std::move(camcorder), clock);
        unit->setFaults(config.faults);
        created.unit = std::move(unit);
        break;
    }
    case UnitConfig::Kind::Library: {
        auto library = std::make_unique<LibraryUnit>(config.libraryPath);
        // A library that fails to load is still returned; its load error only joins the error
        // text.
        if (const Result<void> loaded = library->load(); !loaded)
            errors.append(loaded.error().text);
        // Only a library whose configuration sets some fault gets the wrapper.
        if (config.faults.any()) {
            auto unit = std::make_unique<FaultInjectingUnit>(std::move(library), clock);
            unit->setFaults(config.faults);
            created.unit = std::move(unit);
        } else {
            created.unit = std::move(library);
        }
        break;
    }
    case UnitConfig::Kind::Invalid: {
        // Gets an empty path and is refused with every problem joined, so its calls fail with that
        // reason.
        auto unit = std::make_unique<LibraryUnit>(QString());
        unit->refuse(errors.join(QLatin1Char('\n')));
        created.unit = std::move(unit);
        break;
    }
    }
    created.error = errors.join(QLatin1Char('\n'));
    // True only when the configuration itself had problems; a load failure alone leaves it false.
    created.configurationProblem = !config.problems.isEmpty();
    return created;
}

} // namespace tavrel
