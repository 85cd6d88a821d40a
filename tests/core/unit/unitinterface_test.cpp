// The interface unit's routines, run once against the simulated camcorder and once through
// the library back-end over the same camcorder, both behind the fault wrapper: the faults are
// injected in front of either back-end, and with none switched on the wrapper passes every
// routine through unchanged.

#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include "support/fakeclock.h"
#include "unitbackends.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tavrel;
using tavrel::test::FakeClock;

namespace {

// One of the three ports the unit opens at; OpensOnlyAtTheUnitsPorts lists the others.
constexpr std::int16_t kPort = 0x378;

// Members are built in declaration order: clock and sim first, then m_backend from sim, then
// faults from m_backend.unit() and clock. Moving a declaration would hand a later member an
// unbuilt object.
template<typename Backend>
class UnitInterface : public ::testing::Test {
protected:
    /// The back-end behind the fault wrapper, as the program uses it.
    InterfaceUnit &unit() { return faults; }
    // A fatal assertion in this helper returns only from the helper, so callers go on after a
    // failed open.
    void open() { ASSERT_EQ(unit().Vorn_Open(kPort), 0); }

    /// Sends the sub page switch the way the page transfers do.
    VornResult switchMode(int value)
    {
        const SubPageSwitch sw = sim.subPageSwitch();
        unit().SVorn_Write_Only(kSubPageWriteEnable.page, kSubPageWriteEnable.address,
                                kSubPageWriteEnable.value);
        unit().SVorn_Set(static_cast<std::int16_t>(sw.page),
                         static_cast<std::int16_t>(sw.address),
                         static_cast<std::int16_t>(value));
        return unit().SVorn_Store();
    }

    FakeClock clock;
    SimulatedCamcorder sim;

private:
    Backend m_backend{sim};

protected:
    FaultInjectingUnit faults{m_backend.unit(), clock};
};

// BackendNames gives the run names "Simulated" and "Library".
TYPED_TEST_SUITE(UnitInterface, test::UnitBackends, test::BackendNames);

TYPED_TEST(UnitInterface, OpensOnlyAtTheUnitsPorts)
{
    const std::vector<std::pair<int, VornResult>> cases = {
        {0x378, 0}, {0x3BC, 0}, {0x278, 0}, {0, -2}, {0x3F8, -2}};
    // Each port starts from a closed unit. A read gives a byte (≥ 0) only after an open that
    // returned 0.
    for (const auto &[port, expected] : cases) {
        SCOPED_TRACE(port);
        this->unit().Vorn_Close();
        EXPECT_EQ(this->unit().Vorn_Open(static_cast<std::int16_t>(port)), expected);
        EXPECT_EQ(this->sim.isOpen(), expected == 0);
        EXPECT_EQ(this->unit().SVorn_Read(0, 0) >= 0, expected == 0);
    }
    this->unit().Vorn_Close();
    // Once closed, both the read and the version answer -2.
    EXPECT_EQ(this->unit().SVorn_Read(0, 0), -2);
    EXPECT_EQ(this->unit().SVorn_Version(), -2);
}

TYPED_TEST(UnitInterface, ReadGivesTheByteAndLatchesPageAddressAndByte)
{
    this->open();
    this->sim.setByte(3, 0x40, 0x5A);
    // -1 marks an address that holds no data.
    this->sim.setByte(2, 0x10, -1);

    EXPECT_EQ(this->unit().SVorn_Read(3, 0x40), 0x5A);
    EXPECT_EQ(this->unit().SVorn_Get_Page(), 3);
    EXPECT_EQ(this->unit().SVorn_Get_Address(), 0x40);
    EXPECT_EQ(this->unit().SVorn_Get_Byte(), 0x5A);

    // No data is a successful read (0..999) whose byte is -1.
    const VornResult noData = this->unit().SVorn_Read(2, 0x10);
    EXPECT_GE(noData, 0);
    EXPECT_LE(noData, 999);
    EXPECT_GT(noData, 0xFF);
    EXPECT_EQ(this->unit().SVorn_Get_Page(), 2);
    EXPECT_EQ(this->unit().SVorn_Get_Byte(), -1);

    // A failed read leaves nothing that looks like a fresh byte.
    this->faults.setFailingAddress(3, 0x41);
    EXPECT_EQ(this->unit().SVorn_Read(3, 0x41), SimulatedCamcorder::ErrRead);
    EXPECT_EQ(this->unit().SVorn_Get_Page(), -1);
    EXPECT_EQ(this->unit().SVorn_Get_Byte(), -1);
}

TYPED_TEST(UnitInterface, RefusesArgumentsOutOfRange)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Each call has one argument out of range. Pages go 0..15 (16, -1, -3 and 0x17 are refused),
    // addresses 0..255 (256 and 300 are refused), and data 0..255. Set_Data also takes -1 but not
    // -2. Store with nothing set fails with ErrBadData.
    const std::vector<std::pair<std::function<VornResult()>, VornResult>> cases = {
        {[&] { return u.SVorn_Read(16, 0); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Read(-1, 0); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Read(0, 256); }, SimulatedCamcorder::ErrBadAddress},
        {[&] { return u.SVorn_Write(0, 0, 256); }, SimulatedCamcorder::ErrBadData},
        {[&] { return u.SVorn_Write_Only(0, 0, -1); }, SimulatedCamcorder::ErrBadData},
        {[&] { return u.SVorn_Set(0x17, 0, 0); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Set_Data(0, 0, -2); }, SimulatedCamcorder::ErrBadData},
        {[&] { return u.SVorn_Set_Data(0, 300, 1); }, SimulatedCamcorder::ErrBadAddress},
        {[&] { return u.SVorn_Get_Data(16, 0); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_PWrite(16); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Page_Read(-3); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Direct_Page_Set(16); }, SimulatedCamcorder::ErrBadPage},
        {[&] { return u.SVorn_Store(); }, SimulatedCamcorder::ErrBadData}, // nothing set
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].first(), cases[i].second);
    }
    // None of the refused calls changed the camcorder byte at 0:0.
    EXPECT_EQ(this->sim.byteAt(0, 0), SimulatedCamcorder::defaultImage().at(0, 0));
}

TYPED_TEST(UnitInterface, WritesTakeEffectOnlyWhileWriteEnabled)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Two write-enable bytes are given as hex text: page, address, value. Memory takes writes only
    // while both hold their value.
    this->sim.setWriteEnableList({{"0", "50", "3C"}, {"1", "60", "01"}});
    this->sim.setByte(0, 0x50, 0x00);
    this->sim.setByte(1, 0x60, 0x00);

    struct Path {
        const char *name;
        std::function<VornResult(int value)> write;
        // Write_Only returns 0 even when the camcorder did not take the byte.
        bool reportsRefusal; // Write_Only does not read back
    };
    const std::vector<Path> paths = {
        {"SVorn_Write", [&](int v) { return u.SVorn_Write(4, 0x10, std::int16_t(v)); }, true},
        {"SVorn_Write_Only",
         [&](int v) { return u.SVorn_Write_Only(4, 0x10, std::int16_t(v)); }, false},
        {"SVorn_Set+Store",
         [&](int v) {
             const VornResult r = u.SVorn_Set(4, 0x10, std::int16_t(v));
             return r != 0 ? r : u.SVorn_Store();
         },
         true},
        {"SVorn_Set_Data+PWrite",
         [&](int v) {
             // The whole buffer is cleared to -1 first, so the page write touches only 0x10.
             for (std::int16_t a = 0; a < 256; ++a)
                 u.SVorn_Set_Data(4, a, -1);
             u.SVorn_Set_Data(4, 0x10, std::int16_t(v));
             return u.SVorn_PWrite(4);
         },
         true},
    };
    for (const Path &path : paths) {
        SCOPED_TRACE(path.name);
        this->sim.setByte(4, 0x10, 0x11);

        // Locked: one of the two write-enable bytes holds its value, the other not.
        ASSERT_EQ(u.SVorn_Write(0, 0x50, 0x3C), 0);
        EXPECT_FALSE(this->sim.writeEnabled());
        EXPECT_EQ(path.write(0x77), path.reportsRefusal ? SimulatedCamcorder::ErrNotWritten : 0);
        EXPECT_EQ(this->sim.byteAt(4, 0x10), 0x11);

        ASSERT_EQ(u.SVorn_Write(1, 0x60, 0x01), 0);
        EXPECT_TRUE(this->sim.writeEnabled());
        EXPECT_EQ(path.write(0x77), 0);
        EXPECT_EQ(this->sim.byteAt(4, 0x10), 0x77);

        // Switching off ("00" to each byte) locks the memory again.
        ASSERT_EQ(u.SVorn_Write(0, 0x50, 0x00), 0);
        ASSERT_EQ(u.SVorn_Write(1, 0x60, 0x00), 0);
        EXPECT_EQ(path.write(0x22), path.reportsRefusal ? SimulatedCamcorder::ErrNotWritten : 0);
        EXPECT_EQ(this->sim.byteAt(4, 0x10), 0x77);
    }
}

TYPED_TEST(UnitInterface, PageWriteThatCarriesAWriteEnableByteIsWrittenWhole)
{
    this->open();
    InterfaceUnit &u = this->unit();
    this->sim.setWriteEnableList({{"0", "50", "3C"}});
    ASSERT_EQ(u.SVorn_Write(0, 0x50, 0x3C), 0);

    // The grid holds the write-enable byte as read after switching off: 00.
    for (std::int16_t a = 0; a < 256; ++a)
        ASSERT_EQ(u.SVorn_Set_Data(0, a, a == 0x50 ? 0 : 0xEE), 0);
    EXPECT_EQ(u.SVorn_PWrite(0), 0);
    EXPECT_EQ(this->sim.byteAt(0, 0x4F), 0xEE);
    EXPECT_EQ(this->sim.byteAt(0, 0xFF), 0xEE);
    EXPECT_FALSE(this->sim.writeEnabled());
}

TYPED_TEST(UnitInterface, PageReadAndPageWriteMoveWholePages)
{
    this->open();
    InterfaceUnit &u = this->unit();
    this->sim.setByte(5, 0x00, 0x01);
    // 0x7F holds no data and reaches the buffer as -1.
    this->sim.setByte(5, 0x7F, -1);
    this->sim.setByte(5, 0xFF, 0xFE);

    EXPECT_EQ(u.SVorn_Page_Read(5), 0);
    for (std::int16_t a = 0; a < 256; ++a)
        ASSERT_EQ(u.SVorn_Get_Data(5, a), this->sim.byteAt(5, a)) << a;
    EXPECT_EQ(u.SVorn_Get_Data(5, 0x7F), -1);

    // -1 in the buffer leaves the camcorder byte alone; a byte for an address without data
    // does not take, and the page write says so after writing the rest.
    for (std::int16_t a = 0; a < 256; ++a)
        u.SVorn_Set_Data(6, a, a % 2 ? std::int16_t(-1) : std::int16_t(a / 2));
    this->sim.setByte(6, 0x10, -1);
    const int untouched = this->sim.byteAt(6, 0x11);
    EXPECT_EQ(u.SVorn_PWrite(6), SimulatedCamcorder::ErrNotWritten);
    EXPECT_EQ(this->sim.byteAt(6, 0x10), -1);
    EXPECT_EQ(this->sim.byteAt(6, 0x11), untouched);
    EXPECT_EQ(this->sim.byteAt(6, 0xFE), 0x7F);
}

TYPED_TEST(UnitInterface, SubPageModeMapsPagesToSubPages)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // The switch sits at page 0x0E, address 0x80. The calls below switch to sub-pages with 0x01
    // and back with 0x00.
    this->sim.setSubPageSwitch({0x0E, 0x80, 0x01, 0x00});
    this->sim.setByte(0x07, 0x20, 0x07);
    this->sim.setByte(0x17, 0x20, 0x17);
    const int latchByte = this->sim.byteAt(kSubPageWriteEnable.page,
                                           kSubPageWriteEnable.address);

    // Without the write-enable byte the camcorder refuses the switch.
    ASSERT_EQ(u.SVorn_Set(0x0E, 0x80, 0x01), 0);
    EXPECT_EQ(u.SVorn_Store(), SimulatedCamcorder::ErrNotWritten);
    EXPECT_FALSE(this->sim.subPageMode());

    EXPECT_EQ(this->switchMode(0x01), 0);
    EXPECT_TRUE(this->sim.subPageMode());
    // In sub-page mode, page 7 reaches camcorder page 0x17 and page 0x0A reaches 0x1A. Get_Page
    // still reports the page as asked, 7.
    EXPECT_EQ(u.SVorn_Read(7, 0x20), 0x17);
    EXPECT_EQ(u.SVorn_Get_Page(), 7);
    EXPECT_EQ(u.SVorn_Page_Read(0x0A), 0);
    EXPECT_EQ(u.SVorn_Get_Data(0x0A, 0x33), this->sim.byteAt(0x1A, 0x33));
    ASSERT_EQ(u.SVorn_Write(7, 0x21, 0x99), 0);
    EXPECT_EQ(this->sim.byteAt(0x17, 0x21), 0x99);

    // A value that is neither mode is refused; the normal value brings the camcorder back.
    EXPECT_EQ(this->switchMode(0x05), SimulatedCamcorder::ErrBadData);
    EXPECT_TRUE(this->sim.subPageMode());
    EXPECT_EQ(this->switchMode(0x00), 0);
    EXPECT_FALSE(this->sim.subPageMode());
    // Back in normal mode, page 7 is camcorder page 7 again, and the 0x99 written in sub-page mode
    // is not there.
    EXPECT_EQ(u.SVorn_Read(7, 0x20), 0x07);
    EXPECT_NE(this->sim.byteAt(0x07, 0x21), 0x99);

    // The write-enable byte and the switch byte are latches, not memory.
    EXPECT_EQ(this->sim.byteAt(kSubPageWriteEnable.page, kSubPageWriteEnable.address),
              latchByte);
    EXPECT_EQ(this->sim.byteAt(0x0E, 0x80), SimulatedCamcorder::defaultImage().at(0x0E, 0x80));
}

TYPED_TEST(UnitInterface, SetAndStoreWriteAnOrdinaryByteWithoutTheModeLatch)
{
    this->open();
    EXPECT_EQ(this->unit().SVorn_Set(2, 0x30, 0x42), 0);
    EXPECT_EQ(this->unit().SVorn_Store(), 0);
    EXPECT_EQ(this->sim.byteAt(2, 0x30), 0x42);
    // The set byte is used up by the store.
    EXPECT_EQ(this->unit().SVorn_Store(), SimulatedCamcorder::ErrBadData);
}

TYPED_TEST(UnitInterface, DirectPageSelectionReadsKeyBytesAsPressed)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Read_Address needs a page chosen by Direct_Page_Set first.
    EXPECT_EQ(u.SVorn_Read_Address(0x20), SimulatedCamcorder::ErrBadPage); // no page selected

    this->sim.setByte(9, 0x00, 0x12);
    this->sim.setByte(9, 0x01, 0x34);
    this->sim.setByte(9, 0x20, 0x80);
    // Selecting page 9 latches it and also latches its bytes at 0x00 and 0x01 as address and byte:
    // 0x12 and 0x34.
    EXPECT_EQ(u.SVorn_Direct_Page_Set(9), 0);
    EXPECT_EQ(u.SVorn_Get_Page(), 9);
    EXPECT_EQ(u.SVorn_Get_Address(), 0x12);
    EXPECT_EQ(u.SVorn_Get_Byte(), 0x34);

    EXPECT_EQ(u.SVorn_Read_Address(0x20), 0x80);
    // A pressed key overrides memory on every read path. A write meanwhile goes to memory and
    // shows only after release: 0x55.
    this->sim.pressKey(9, 0x20, 0x41);
    EXPECT_EQ(u.SVorn_Read_Address(0x20), 0x41);
    EXPECT_EQ(u.SVorn_Read(9, 0x20), 0x41); // the camcorder shows the key on every path
    EXPECT_EQ(u.SVorn_Write(9, 0x20, 0x55), 0);
    EXPECT_EQ(u.SVorn_Read_Address(0x20), 0x41); // held down, whatever was written
    this->sim.releaseKey(9, 0x20);
    EXPECT_EQ(u.SVorn_Read_Address(0x20), 0x55);
}

TYPED_TEST(UnitInterface, CommandsAreLogged)
{
    this->open();
    InterfaceUnit &u = this->unit();
    EXPECT_EQ(u.NVorn_Cmd_Start(0x18, 0x05, 0, 0), 0);
    EXPECT_EQ(u.NVorn_Cmd_Start(0x28, 0x10, 0, 0), 0);
    // Stop removes the matching Start from the running list, leaving 0x28/0x10. The log keeps
    // every Start, Stop and Status in call order.
    EXPECT_EQ(u.NVorn_Cmd_Stop(0x18, 0x05, 0, 0), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(u.NVorn_Status(3), 0);

    using K = SimulatedCommand::Kind;
    const QList<SimulatedCommand> expected = {{K::Start, 0x18, 0x05}, {K::Start, 0x28, 0x10},
                                              {K::Stop, 0x18, 0x05},  {K::Status, 3, 0},
                                              {K::Status, 3, 0},      {K::Status, 3, 0}};
    EXPECT_EQ(this->sim.commandLog(), expected);
    EXPECT_EQ(this->sim.runningCommands(), (QList<std::pair<int, int>>{{0x28, 0x10}}));
}

TYPED_TEST(UnitInterface, ReportsTheFirmwareVersion)
{
    this->open();
    EXPECT_EQ(this->unit().SVorn_Version(), 0x0202);
    this->sim.setFirmwareVersion(0x0312);
    EXPECT_EQ(this->unit().SVorn_Version(), 0x0312);
}

TYPED_TEST(UnitInterface, AbsentUnitFailsToOpen)
{
    // While absent the open returns the given error, -3, and the unit stays closed, so a read
    // answers -2. Clearing absence lets the next open succeed.
    this->faults.setUnitAbsent(true, -3);
    EXPECT_EQ(this->unit().Vorn_Open(kPort), -3);
    EXPECT_EQ(this->unit().SVorn_Read(0, 0), -2);
    this->faults.setUnitAbsent(false);
    EXPECT_EQ(this->unit().Vorn_Open(kPort), 0);
}

TYPED_TEST(UnitInterface, CamcorderOffAnswersOnlyFromTheUnit)
{
    // The camcorder is off before the open; the open still succeeds and the version is answered by
    // the unit.
    this->faults.setCamcorderOn(false);
    this->open();
    InterfaceUnit &u = this->unit();
    EXPECT_EQ(u.SVorn_Version(), 0x0202);
    EXPECT_EQ(u.SVorn_Read(0, 0), SimulatedCamcorder::ErrNoAnswer);
    EXPECT_EQ(u.SVorn_Write(0, 0, 1), SimulatedCamcorder::ErrNoAnswer);
    EXPECT_EQ(u.SVorn_Page_Read(0), SimulatedCamcorder::ErrNoAnswer);
    EXPECT_EQ(u.SVorn_Get_Data(0, 0), -1); // the copy holds nothing fresh
    EXPECT_EQ(u.SVorn_Direct_Page_Set(0), SimulatedCamcorder::ErrNoAnswer);
    EXPECT_EQ(u.NVorn_Cmd_Start(0x18, 1, 0, 0), SimulatedCamcorder::ErrNoAnswer);
    // Above 999 as an unsigned 16-bit number, as the link check tests it.
    EXPECT_GT(static_cast<std::uint16_t>(u.SVorn_Read(0, 0)), 999);
    this->faults.setCamcorderOn(true);
    EXPECT_GE(u.SVorn_Read(0, 0), 0);
}

TYPED_TEST(UnitInterface, CablePulledAfterNCallsStaysOutUntilReconnected)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Three calls that cross the cable go through: read, write, version. Get_Byte and Set_Data are
    // served from the unit's memory and do not count. The fourth crossing call gets -2, and the
    // cable stays out, even for a new open, until reconnectCable.
    this->faults.pullCableAfter(3);
    EXPECT_GE(u.SVorn_Read(0, 1), 0);
    // Buffer calls do not cross the cable and do not count.
    EXPECT_EQ(u.SVorn_Get_Byte(), this->sim.byteAt(0, 1));
    EXPECT_EQ(u.SVorn_Set_Data(0, 0, 1), 0);
    EXPECT_EQ(u.SVorn_Write(0, 2, 3), 0);
    EXPECT_EQ(u.SVorn_Version(), 0x0202);
    EXPECT_EQ(u.SVorn_Read(0, 1), -2);
    EXPECT_EQ(u.SVorn_Version(), -2);
    u.Vorn_Close();
    EXPECT_EQ(u.Vorn_Open(kPort), -2);
    this->faults.reconnectCable();
    EXPECT_EQ(u.Vorn_Open(kPort), 0);
    EXPECT_GE(u.SVorn_Read(0, 1), 0);
}

TYPED_TEST(UnitInterface, OneFailingCallFailsWithItsOwnErrorAndLeavesNothingBehind)
{
    this->open();
    InterfaceUnit &u = this->unit();
    SimulatedCamcorder &camcorder = this->sim;
    camcorder.setSubPageSwitch({0x0E, 0x80, 0x01, 0x00});
    struct Case {
        const char *call;
        // In the mode switch the Write_Only and the Set pass before the Store fails, so the count
        // is 2.
        int callsBefore; ///< the calls of run that go through before the failing one
        std::function<VornResult()> run;
        VornResult error;
        std::function<bool()> leftAlone; ///< nothing of the failed call shows
    };
    const std::vector<Case> cases{
        {"byte read", 0, [&] { return u.SVorn_Read(0, 1); }, SimulatedCamcorder::ErrRead,
         [&] { return u.SVorn_Get_Byte() == -1; }},
        {"page read", 0, [&] { return u.SVorn_Page_Read(5); }, SimulatedCamcorder::ErrRead,
         [&] { return u.SVorn_Get_Data(5, 0x00) == -1; }},
        {"byte write", 0, [&] { return u.SVorn_Write(4, 0x10, 0x99); },
         SimulatedCamcorder::ErrWrite, [&] { return camcorder.byteAt(4, 0x10) != 0x99; }},
        {"page write", 0,
         [&] {
             u.SVorn_Set_Data(4, 0x20, 0x98);
             return u.SVorn_PWrite(4);
         },
         SimulatedCamcorder::ErrWrite, [&] { return camcorder.byteAt(4, 0x20) != 0x98; }},
        {"store of a mode switch", 2, [&] { return this->switchMode(0x01); },
         SimulatedCamcorder::ErrWrite, [&] { return !camcorder.subPageMode(); }},
        {"version", 0, [&] { return u.SVorn_Version(); }, SimulatedCamcorder::ErrNoAnswer,
         [] { return true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        // Before each case the buffer holds page 5 and a byte is latched. leftAlone can then tell
        // a failed call that cleared them from one that left stale data.
        ASSERT_EQ(u.SVorn_Page_Read(5), 0); // a page in the buffer, a latched byte
        ASSERT_GE(u.SVorn_Read(0, 2), 0);
        // failCallAfter(n) passes n calls and fails only the next one. The second run of each case
        // must succeed.
        this->faults.failCallAfter(c.callsBefore);
        EXPECT_EQ(c.run(), c.error);
        EXPECT_TRUE(c.leftAlone());
        EXPECT_GE(c.run(), 0) << "only one call fails";
        // Resets to normal mode, since the second run of the mode-switch case enters sub-page
        // mode.
        ASSERT_EQ(this->switchMode(0x00), 0);
    }

    // A failed open leaves the unit closed until the next good open.
    this->faults.failCallAfter(0);
    // A failed open leaves the unit closed, so the read gets ErrNotConnected until a good open.
    EXPECT_EQ(u.Vorn_Open(kPort), FaultInjectingUnit::ErrNotConnected);
    EXPECT_EQ(u.SVorn_Read(0, 1), FaultInjectingUnit::ErrNotConnected);
    EXPECT_EQ(u.Vorn_Open(kPort), 0);
    EXPECT_GE(u.SVorn_Read(0, 1), 0);
}

TYPED_TEST(UnitInterface, RecordsTheCamcorderCallsInOrder)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Only calls that reach the camcorder are recorded, so Get_Byte and Set_Data are missing.
    // switchMode adds Write_Only, Set and Store. Version comes after recording is off.
    this->faults.recordCalls(true);
    u.SVorn_Read(0, 1);
    u.SVorn_Get_Byte(); // the unit's memory: no camcorder call
    u.SVorn_Set_Data(0, 0, 1);
    u.SVorn_PWrite(0);
    this->switchMode(0x00);
    this->faults.recordCalls(false);
    u.SVorn_Version();
    using R = UnitRoutine;
    EXPECT_EQ(this->faults.recordedCalls(),
              (QList<R>{R::SVorn_Read, R::SVorn_PWrite, R::SVorn_Write_Only, R::SVorn_Set,
                        R::SVorn_Store}));
    EXPECT_STREQ(routineName(R::SVorn_Direct_Page_Set), "SVorn_Direct_Page_Set");
}

TYPED_TEST(UnitInterface, FailingAddressesFailReadsAndWritesThere)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // Only the failing address fails for byte calls; the neighbour 0x3E reads normally.
    this->faults.setFailingAddress(3, 0x3F);
    EXPECT_EQ(u.SVorn_Read(3, 0x3F), SimulatedCamcorder::ErrRead);
    EXPECT_EQ(u.SVorn_Write(3, 0x3F, 1), SimulatedCamcorder::ErrWrite);
    EXPECT_EQ(u.SVorn_Read(3, 0x3E), this->sim.byteAt(3, 0x3E));

    // A page read of that page fails as a whole. Its buffer entry at 0x3F is -1, while other
    // entries hold the camcorder's data.
    EXPECT_EQ(u.SVorn_Page_Read(3), SimulatedCamcorder::ErrRead);
    EXPECT_EQ(u.SVorn_Get_Data(3, 0x3F), -1);
    EXPECT_EQ(u.SVorn_Get_Data(3, 0x40), this->sim.byteAt(3, 0x40));
}

TYPED_TEST(UnitInterface, FailingAddressesAreCamcorderPagesInEitherMode)
{
    this->open();
    InterfaceUnit &u = this->unit();
    this->sim.setSubPageSwitch({0x0E, 0x80, 0x01, 0x00});
    // Failing addresses use camcorder page numbers. Camcorder page 0x17 is reached through page 7
    // only in sub-page mode.
    this->faults.setFailingAddress(0x17, 0x20);
    EXPECT_EQ(u.SVorn_Read(7, 0x20), this->sim.byteAt(7, 0x20)); // normal page 7 is fine

    ASSERT_EQ(this->switchMode(0x01), 0);
    EXPECT_EQ(u.SVorn_Read(7, 0x20), SimulatedCamcorder::ErrRead);
    EXPECT_EQ(u.SVorn_Write(7, 0x20, 0x01), SimulatedCamcorder::ErrWrite);
    EXPECT_EQ(u.SVorn_Page_Read(7), SimulatedCamcorder::ErrRead);
    EXPECT_EQ(u.SVorn_Get_Data(7, 0x20), -1);
    EXPECT_EQ(u.SVorn_Get_Data(7, 0x21), this->sim.byteAt(0x17, 0x21));

    ASSERT_EQ(this->switchMode(0x00), 0);
    EXPECT_EQ(u.SVorn_Read(7, 0x20), this->sim.byteAt(7, 0x20));
}

TYPED_TEST(UnitInterface, APageWriteWithAFailingAddressWritesTheRestAndKeepsTheBuffer)
{
    this->open();
    InterfaceUnit &u = this->unit();
    this->faults.setFailingAddress(4, 0x3F);
    const int kept = this->sim.byteAt(4, 0x3F);
    for (std::int16_t a = 0; a < 256; ++a)
        ASSERT_EQ(u.SVorn_Set_Data(4, a, 0x5A), 0);
    // The other bytes land, the failing one keeps its camcorder value, and the write reports
    // ErrWrite.
    EXPECT_EQ(u.SVorn_PWrite(4), SimulatedCamcorder::ErrWrite);
    EXPECT_EQ(this->sim.byteAt(4, 0x3E), 0x5A);
    EXPECT_EQ(this->sim.byteAt(4, 0x3F), kept);
    EXPECT_EQ(this->sim.byteAt(4, 0x40), 0x5A);
    // The page the program set up is untouched: a retry sends the same bytes.
    EXPECT_EQ(u.SVorn_Get_Data(4, 0x3F), 0x5A);

    // A byte store at the failing address fails and uses the set byte up.
    ASSERT_EQ(u.SVorn_Set(4, 0x3F, 0x11), 0);
    EXPECT_EQ(u.SVorn_Store(), SimulatedCamcorder::ErrWrite);
    EXPECT_EQ(u.SVorn_Store(), SimulatedCamcorder::ErrBadData);
    EXPECT_EQ(this->sim.byteAt(4, 0x3F), kept);
}

TYPED_TEST(UnitInterface, ACallStoppedByAFaultLeavesNothingThatLooksFresh)
{
    this->open();
    InterfaceUnit &u = this->unit();
    ASSERT_EQ(u.SVorn_Direct_Page_Set(2), 0);
    ASSERT_GE(u.SVorn_Read_Address(0x10), 0);
    ASSERT_EQ(u.SVorn_Page_Read(5), 0);

    // With 0 the next crossing call fails. The failed Direct_Page_Set clears the latched page and
    // byte, and the failed Page_Read clears the buffer.
    this->faults.pullCableAfter(0);
    EXPECT_EQ(u.SVorn_Direct_Page_Set(3), -2);
    EXPECT_EQ(u.SVorn_Get_Page(), -1);
    EXPECT_EQ(u.SVorn_Get_Byte(), -1);
    EXPECT_EQ(u.SVorn_Page_Read(5), -2);
    EXPECT_EQ(u.SVorn_Get_Data(5, 0x00), -1);

    this->faults.reconnectCable();
    // The page selected before the cable was pulled is gone, so Read_Address needs a new
    // selection.
    EXPECT_EQ(u.SVorn_Read_Address(0x10), SimulatedCamcorder::ErrBadPage); // none selected
    ASSERT_EQ(u.SVorn_Direct_Page_Set(3), 0);
    EXPECT_EQ(u.SVorn_Read_Address(0x10), this->sim.byteAt(3, 0x10));
    EXPECT_EQ(u.SVorn_Get_Page(), 3);
}

TYPED_TEST(UnitInterface, EveryCamcorderCallWaitsTheConfiguredDelay)
{
    // Set before the open, so the open waits too. Open, Read and Page_Read each wait and Get_Byte
    // does not: 3 × 7 = 21 ms.
    this->faults.setCallDelayMs(7);
    this->open();
    InterfaceUnit &u = this->unit();
    u.SVorn_Read(0, 0);
    u.SVorn_Get_Byte(); // answered from the unit's memory: no wait
    u.SVorn_Page_Read(1);
    EXPECT_EQ(this->clock.sleptMs(), 3 * 7);
}

TYPED_TEST(UnitInterface, RandomFailuresRepeatWithTheSameSeed)
{
    this->open();
    InterfaceUnit &u = this->unit();
    // 200 read/write pairs on page 1 give a 400-character pattern, 'r' or 'w' for a failure and
    // '.' for success. At 0.3 per call about 0.7 × 400 = 280 dots are expected, above the 200
    // checked.
    auto run = [&](quint32 seed) {
        this->faults.setRandomFailures(0.3, 0.3, seed);
        QString pattern;
        for (int i = 0; i < 200; ++i) {
            const bool readFailed = u.SVorn_Read(1, std::int16_t(i % 256)) < 0;
            const bool writeFailed = u.SVorn_Write(1, std::int16_t(i % 256), 0x10) < 0;
            pattern += QLatin1Char(readFailed ? 'r' : '.');
            pattern += QLatin1Char(writeFailed ? 'w' : '.');
        }
        return pattern;
    };
    const QString first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
    EXPECT_TRUE(first.contains(QLatin1Char('r')) && first.contains(QLatin1Char('w')));
    EXPECT_GT(first.count(QLatin1Char('.')), 200); // most calls still succeed

    // Zero rates turn random failures off; the read returns the camcorder byte again.
    this->faults.setRandomFailures(0.0, 0.0, 11);
    EXPECT_EQ(u.SVorn_Read(1, 1), this->sim.byteAt(1, 1));
}

} // namespace
