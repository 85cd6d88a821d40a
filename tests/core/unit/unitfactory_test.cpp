// Choosing the interface unit through Tavrel.ini.

#include "core/unit/unitfactory.h"

#include "core/app/currentselection.h"
#include "core/app/inifile.h"
#include "core/unit/libraryunit.h"
#include "support/fakeclock.h"
#include "support/temphome.h"

#include <QDir>
#include <QLibrary>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::FakeClock;
using tavrel::test::TempHome;

namespace {

/// The simulated camcorder behind the fault wrapper of a created unit; nullptr when the unit
/// is something else.
SimulatedCamcorder *camcorderOf(const CreatedUnit &created)
{
    // A unit with fault handling is a FaultInjectingUnit wrapping its back-end. A bare LibraryUnit
    // or a missing unit fails the first cast and gives nullptr.
    auto *faulty = dynamic_cast<FaultInjectingUnit *>(created.unit.get());
    return faulty ? dynamic_cast<SimulatedCamcorder *>(&faulty->inner()) : nullptr;
}

class UnitFactoryTest : public ::testing::Test {
protected:
    // Always writes the same port section (Port=378), then the given [Interface] text, with CRLF
    // line ends.
    void ini(const QByteArray &interfaceSection)
    {
        home.write(QStringLiteral("Tavrel.ini"),
                   "[PortAddress]\r\nPort=378\r\n[Interface]\r\n" + interfaceSection);
    }
    // Reads the file anew on each call, so a config() after a second ini() sees the new section.
    UnitConfig config() { return readUnitConfig(home.file(QStringLiteral("Tavrel.ini"))); }

    TempHome home;
    FakeClock clock;
    CurrentSelection selection;
};

TEST_F(UnitFactoryTest, WithoutASectionTheSimulatedCamcorderIsUsed)
{
    // No ini() was written here, so there is no [Interface] section. That gives the simulated kind
    // and no problems.
    const UnitConfig c = config();
    EXPECT_EQ(c.kind, UnitConfig::Kind::Simulated);
    EXPECT_TRUE(c.problems.isEmpty());

    // The model name picks the image file. "KQZ" gives Simulator/KQZ.dat in the home folder, which
    // shows only once Vorn_Open has run.
    selection.ModelName = QStringLiteral("KQZ");
    CreatedUnit created = createUnit(c, clock, &selection);
    EXPECT_TRUE(created.error.isEmpty());
    SimulatedCamcorder *sim = camcorderOf(created);
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->imageFolder(), home.file(QStringLiteral("Simulator")));
    ASSERT_EQ(created.unit->Vorn_Open(0x378), 0);
    EXPECT_EQ(sim->imagePath(), home.file(QStringLiteral("Simulator/KQZ.dat")));
    // With no Firmware key the simulator reports 0x0202.
    EXPECT_EQ(created.unit->SVorn_Version(), 0x0202);
}

TEST_F(UnitFactoryTest, SimulatorFaultsComeFromTheIni)
{
    // Firmware is read as hex, so 0105 gives 0x0105. FailingAddresses takes comma-separated
    // page:address pairs in hex, with a space allowed after the comma.
    ini("Unit=Simulated\r\nFirmware=0105\r\nCamcorderOff=1\r\nCablePulledAfter=40\r\n"
        "FailingAddresses=0:3F, 17:20\r\nDelayMs=5\r\nReadFailureRate=0.25\r\n"
        "WriteFailureRate=0.5\r\nFaultSeed=9\r\n");
    const UnitConfig c = config();
    EXPECT_TRUE(c.problems.isEmpty()) << qPrintable(c.problems.join(QLatin1Char('\n')));
    EXPECT_EQ(c.firmware, 0x0105);
    EXPECT_TRUE(c.faults.camcorderOff);
    EXPECT_EQ(c.faults.cablePulledAfter, 40);
    EXPECT_EQ(c.faults.failingAddresses,
              (QSet<int>{UnitFaults::addressKey(0, 0x3F),
                         UnitFaults::addressKey(0x17, 0x20)}));
    EXPECT_EQ(c.faults.delayMs, 5);
    EXPECT_DOUBLE_EQ(c.faults.readFailureRate, 0.25);
    EXPECT_DOUBLE_EQ(c.faults.writeFailureRate, 0.5);
    EXPECT_EQ(c.faults.seed, 9u);

    CreatedUnit created = createUnit(c, clock, &selection);
    ASSERT_EQ(created.unit->Vorn_Open(0x378), 0);
    EXPECT_EQ(created.unit->SVorn_Version(), 0x0105);
    // CamcorderOff=1 makes the read get no answer, although the open succeeded.
    EXPECT_EQ(created.unit->SVorn_Read(0, 0), SimulatedCamcorder::ErrNoAnswer);
    // Open, version and read each wait DelayMs: 3 × 5 = 15 ms on the fake clock.
    EXPECT_EQ(clock.sleptMs(), 3 * 5);
}

TEST_F(UnitFactoryTest, OneCallFailsAfterTheConfiguredCount)
{
    // CallFailsAfter=1 lets one call through, the open. The first read then fails with -4 and the
    // read after it succeeds again.
    ini("CallFailsAfter=1\r\n");
    const UnitConfig c = config();
    EXPECT_TRUE(c.problems.isEmpty()) << qPrintable(c.problems.join(QLatin1Char('\n')));
    EXPECT_EQ(c.faults.callFailsAfter, 1);
    CreatedUnit created = createUnit(c, clock, &selection);
    ASSERT_EQ(created.unit->Vorn_Open(0x378), 0);
    EXPECT_EQ(created.unit->SVorn_Read(0, 0), -4);
    EXPECT_GE(created.unit->SVorn_Read(0, 0), 0); // once only

    // A negative count is named in the problems with its key and value.
    ini("CallFailsAfter=-2\r\n");
    EXPECT_TRUE(config().problems.join(QLatin1Char('\n')).contains(u"CallFailsAfter=-2"));
}

TEST_F(UnitFactoryTest, AbsentUnitOpensWithTheConfiguredError)
{
    // UnitAbsent makes every open return the OpenError value.
    ini("UnitAbsent=1\r\nOpenError=-6\r\n");
    CreatedUnit created = createUnit(config(), clock, &selection);
    EXPECT_EQ(created.unit->Vorn_Open(0x378), -6);
}

TEST_F(UnitFactoryTest, UnusableValuesAreNamedAndTheRestHolds)
{
    // Six keys hold unusable values, and FailingAddresses adds one problem for each rejected entry
    // ("20:00" and "x", quoted). That makes 7 problems. Its good entry 0:3F is kept, and
    // CablePulledAfter=7 still applies.
    ini("Firmware=zz\r\nCamcorderOff=yes\r\nDelayMs=-1\r\nReadFailureRate=2\r\n"
        "FailingAddresses=0:3F,20:00,x\r\nOpenError=-20\r\nCablePulledAfter=7\r\n");
    const UnitConfig c = config();
    const QString problems = c.problems.join(QLatin1Char('\n'));
    for (const char *key : {"Firmware=zz", "CamcorderOff=yes", "DelayMs=-1",
                            "ReadFailureRate=2", "\"20:00\"", "\"x\"", "OpenError=-20"})
        EXPECT_TRUE(problems.contains(QLatin1String(key))) << key << "\n" << qPrintable(problems);
    EXPECT_EQ(c.problems.size(), 7);
    // An unusable Firmware falls back to the default, not to zero.
    EXPECT_EQ(c.firmware, SimulatedCamcorder::DefaultFirmware);
    EXPECT_EQ(c.faults.cablePulledAfter, 7);
    EXPECT_EQ(c.faults.failingAddresses,
              (QSet<int>{UnitFaults::addressKey(0, 0x3F)}));

    // The unit is still made, and the technician is told where, which key and which value
    // was not used: a configuration to repair.
    CreatedUnit created = createUnit(c, clock, &selection);
    EXPECT_NE(camcorderOf(created), nullptr);
    // The error names the file, section, key and value; DelayMs=-1 stands as one example.
    EXPECT_TRUE(created.error.contains(QStringLiteral("Tavrel.ini [Interface]: DelayMs=-1 is")))
        << qPrintable(created.error);
    // A unit that was still made is reported as a configuration problem.
    EXPECT_TRUE(created.configurationProblem);
}

TEST_F(UnitFactoryTest, ARateThatIsNoNumberIsNamedThoughItReadsAsOne)
{
    // Each string parses as a floating-point value (NaN or infinity) but is not in 0..1. So both
    // rates are named, one problem each, and left at 0.
    for (const char *rate : {"nan", "-nan", "inf", "NaN"}) {
        ini(QByteArray("ReadFailureRate=") + rate + "\r\nWriteFailureRate=" + rate + "\r\n");
        const UnitConfig c = config();
        EXPECT_EQ(c.problems.size(), 2) << rate;
        EXPECT_TRUE(c.problems.join('\n').contains(QStringLiteral("ReadFailureRate=%1 is not a "
                                                                   "number from 0 to 1")
                                                        .arg(QLatin1String(rate))))
            << rate;
        EXPECT_EQ(c.faults.readFailureRate, 0.0) << rate;
        EXPECT_EQ(c.faults.writeFailureRate, 0.0) << rate;
    }
}

TEST(PortAddress, OneToFourHexDigitsOrNothingOpenAUnit)
{
    // Accepted are one to four hex digits in either case, surrounding spaces, and empty. Rejected
    // are non-hex digits, a suffix or prefix, a fifth digit ("10000"), an inner space and a sign.
    for (const char *good : {"378", "3BC", "278", "ffff", "0", " 378 ", ""})
        EXPECT_TRUE(portAddressProblem(QString::fromLatin1(good)).isEmpty()) << good;
    for (const char *bad : {"GGGG", "378h", "0x378", "10000", "3 78", "-1"})
        EXPECT_FALSE(portAddressProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST_F(UnitFactoryTest, LibraryPathIsTakenFromTheHomeWhenRelative)
{
    // The Unit value is matched without regard to case ("library" here, "LIBRARY" below). A
    // relative Library path is resolved against the home folder.
    ini("Unit=library\r\nLibrary=unit/driver.so\r\n");
    const UnitConfig c = config();
    EXPECT_EQ(c.kind, UnitConfig::Kind::Library);
    EXPECT_EQ(c.libraryPath, home.file(QStringLiteral("unit/driver.so")));

    // The file is not there: the error names it and the unit is a missing one, never the
    // simulator in its place.
    CreatedUnit created = createUnit(c, clock, &selection);
    // The path is named in native separators.
    EXPECT_TRUE(created.error.contains(QDir::toNativeSeparators(c.libraryPath)))
        << qPrintable(created.error);
    EXPECT_EQ(camcorderOf(created), nullptr);
    // The missing unit refuses every open with -2, and lastProblem repeats the creation error.
    EXPECT_EQ(created.unit->Vorn_Open(0x378), -2);
    // The configuration is fine: the unit is missing, and each failed open says why.
    EXPECT_FALSE(created.configurationProblem);
    EXPECT_EQ(created.unit->lastProblem(), created.error);
}

TEST_F(UnitFactoryTest, LibraryIsLoadedFromAnAbsolutePath)
{
    // With no fault keys the created unit is the LibraryUnit itself, with no wrapper.
    ini("Unit=LIBRARY\r\nLibrary=" TAVREL_TEST_UNITLIB "\r\n");
    CreatedUnit created = createUnit(config(), clock, &selection);
    EXPECT_TRUE(created.error.isEmpty()) << qPrintable(created.error);
    // Without faults the library is used directly, nothing in between.
    auto *library = dynamic_cast<LibraryUnit *>(created.unit.get());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->isLoaded());
}

TEST_F(UnitFactoryTest, FaultsStandInFrontOfALibraryUnitToo)
{
    // Any fault key, here FailingAddresses and DelayMs, puts a FaultInjectingUnit in front of the
    // loaded library.
    ini("Unit=library\r\nLibrary=" TAVREL_TEST_UNITLIB "\r\nFailingAddresses=2:10\r\n"
        "DelayMs=4\r\n");
    CreatedUnit created = createUnit(config(), clock, &selection);
    EXPECT_TRUE(created.error.isEmpty()) << qPrintable(created.error);
    auto *faulty = dynamic_cast<FaultInjectingUnit *>(created.unit.get());
    ASSERT_NE(faulty, nullptr);
    auto *library = dynamic_cast<LibraryUnit *>(&faulty->inner());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->isLoaded());

    // The test library hands its calls to a camcorder of ours: the fault is the wrapper's.
    SimulatedCamcorder camcorder;
    QLibrary control(QStringLiteral(TAVREL_TEST_UNITLIB));
    using Attach = void (*)(void *);
    // The attach hook is resolved from the same library file, so the created unit's calls reach
    // the local camcorder.
    auto attach = reinterpret_cast<Attach>(control.resolve("TavrelTest_Attach"));
    ASSERT_NE(attach, nullptr) << qPrintable(control.errorString());
    attach(static_cast<InterfaceUnit *>(&camcorder));
    ASSERT_EQ(created.unit->Vorn_Open(0x378), 0);
    EXPECT_EQ(created.unit->SVorn_Read(2, 0x11), camcorder.byteAt(2, 0x11));
    // Counts are zeroed so the next check shows that the failing read never reached the camcorder.
    camcorder.resetCallCounts();
    EXPECT_EQ(created.unit->SVorn_Read(2, 0x10), FaultInjectingUnit::ErrRead);
    EXPECT_EQ(camcorder.callCount(SimulatedCamcorder::Routine::SVorn_Read), 0);
    // The wrapper refuses the write, and the camcorder byte keeps its default image value.
    EXPECT_EQ(created.unit->SVorn_Write(2, 0x10, 0x01), FaultInjectingUnit::ErrWrite);
    EXPECT_EQ(camcorder.byteAt(2, 0x10), SimulatedCamcorder::defaultImage().at(2, 0x10));
    // Open, two reads and the write each waited 4 ms: 4 × 4 = 16.
    EXPECT_EQ(clock.sleptMs(), 4 * 4);
    created.unit->Vorn_Close();
    // The camcorder is detached after closing, so the library holds no pointer to this local
    // object once the test returns.
    attach(nullptr);
}

TEST_F(UnitFactoryTest, UnknownUnitKindGivesAMissingUnit)
{
    // A misspelt kind gives Kind::Invalid. Unlike a missing library file, it counts as a
    // configuration problem, and the unit still refuses to open with -2.
    ini("Unit=simulted\r\n");
    const UnitConfig c = config();
    EXPECT_EQ(c.kind, UnitConfig::Kind::Invalid);
    CreatedUnit created = createUnit(c, clock, &selection);
    EXPECT_EQ(created.error,
              QStringLiteral("Tavrel.ini [Interface]: Unit=simulted is not \"simulated\" or "
                             "\"library\""));
    EXPECT_TRUE(created.configurationProblem);
    EXPECT_EQ(created.unit->Vorn_Open(0x378), -2);
    EXPECT_EQ(created.unit->lastProblem(), created.error);
}

} // namespace
