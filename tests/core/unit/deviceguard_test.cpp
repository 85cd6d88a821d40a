// The device guard: what a run switched on is undone in reverse order of setting up, each
// line of it said; what could not be undone is said to be left on when the unit took it and
// maybe left on when the unit refused it.

#include "core/unit/deviceguard.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include "support/fakeclock.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

const PageModeSwitch modeSwitch{0xF, 0xF0, 0x01, 0x00};
const UnitByte writeEnable{1, 0x10, 0x55};

class DeviceGuardTest : public ::testing::Test {
protected:
    DeviceGuardTest() : faults(sim, clock)
    {
        EXPECT_EQ(faults.Vorn_Open(0x378), 0);
        sim.setSubPageSwitch({0xF, 0xF0, 0x01, 0x00});
        faults.setSubPageSwitch({0xF, 0xF0, 0x01, 0x00});
    }

    test::FakeClock clock;
    SimulatedCamcorder sim;
    FaultInjectingUnit faults;
};

TEST_F(DeviceGuardTest, UndoesInReverseOrderOfSettingUpAndSaysEachLine)
{
    DeviceGuard guard(faults);
    EXPECT_TRUE(guard.switchWriteEnable({writeEnable}).isEmpty());
    EXPECT_TRUE(guard.switchMode(modeSwitch, true).isEmpty());
    EXPECT_EQ(guard.startCommand(0x12, 0x01), 0);
    ASSERT_TRUE(sim.subPageMode());
    faults.recordCalls(true);

    const DeviceUndo undo = guard.undo();

    using R = UnitRoutine;
    EXPECT_EQ(faults.recordedCalls(), (QList<R>{R::NVorn_Cmd_Stop, R::SVorn_Write_Only,
                                                R::SVorn_Set, R::SVorn_Store, R::SVorn_Write}));
    EXPECT_EQ(undo.lines, (QStringList{"Command 12 stopped.",
                                       "The camcorder was returned to normal mode.",
                                       "Write-enable switched off: 1:10."}));
    EXPECT_FALSE(undo.unsafe());
    EXPECT_FALSE(sim.subPageMode());
    EXPECT_EQ(sim.byteAt(1, 0x10), 0x00);
    EXPECT_EQ(sim.commandLog().last().kind, SimulatedCommand::Kind::Stop);

    // Undone is forgotten: a second end has nothing to do.
    faults.recordCalls(true);
    EXPECT_TRUE(guard.undo().lines.isEmpty());
    EXPECT_TRUE(faults.recordedCalls().isEmpty());
}

TEST_F(DeviceGuardTest, ACommandStoppedByTheRunIsNotStoppedAgain)
{
    DeviceGuard guard(faults);
    guard.startCommand(0x12, 0x01);
    EXPECT_EQ(guard.stopCommand(0x12, 0x01), 0);
    EXPECT_TRUE(guard.undo().lines.isEmpty());
    EXPECT_EQ(faults.callCount(UnitRoutine::NVorn_Cmd_Stop), 1);
}

/// What the run switched, and whether the unit took it: the cable comes out before the
/// switch (refused) or after it (taken); either way the undo fails.
enum class SetUp { WriteEnable, SubPageMode, NormalMode, Command };

struct LeftCase {
    const char *name;
    SetUp setUp;
    bool taken;
    const char *said; ///< the first line of the undo; empty: nothing to say, the run is safe
};

void PrintTo(const LeftCase &c, std::ostream *os)
{
    *os << c.name;
}

class LeftTable : public DeviceGuardTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftTable, SaysLeftOnlyWhenTheUnitTookIt)
{
    const LeftCase c = GetParam();
    DeviceGuard guard(faults);
    if (!c.taken)
        faults.pullCableAfter(0);
    switch (c.setUp) {
    case SetUp::WriteEnable:
        guard.switchWriteEnable({writeEnable});
        break;
    case SetUp::SubPageMode:
        guard.switchMode(modeSwitch, true);
        break;
    case SetUp::NormalMode:
        guard.switchMode(modeSwitch, false);
        break;
    case SetUp::Command:
        guard.startCommand(0x12, 0x01);
        break;
    }
    faults.pullCableAfter(0);

    const DeviceUndo undo = guard.undo();

    EXPECT_EQ(undo.lines.value(0), QString::fromUtf8(c.said));
    EXPECT_EQ(undo.unsafe(), *c.said != '\0');
    EXPECT_EQ(undo.failed, undo.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Undo, LeftTable,
    ::testing::Values(
        LeftCase{"WriteEnableTaken", SetUp::WriteEnable, true,
                 "The camcorder is left write-enabled: switching write-enable off failed."},
        LeftCase{"WriteEnableRefused", SetUp::WriteEnable, false,
                 "The camcorder may be left write-enabled: switching write-enable off "
                 "failed."},
        LeftCase{"SubPageModeTaken", SetUp::SubPageMode, true,
                 "The camcorder is left in sub page mode: the switch back to normal mode "
                 "failed."},
        LeftCase{"SubPageModeRefused", SetUp::SubPageMode, false,
                 "The camcorder may be left in sub page mode: the switch back to normal mode "
                 "failed."},
        // A camcorder never sent to sub page mode cannot be left there.
        LeftCase{"NormalModeOnly", SetUp::NormalMode, true, ""},
        LeftCase{"CommandTaken", SetUp::Command, true,
                 "Command 12 is left running: stopping it failed (-2)."},
        LeftCase{"CommandRefused", SetUp::Command, false,
                 "Command 12 may be left running: stopping it failed (-2)."}),
    [](const ::testing::TestParamInfo<LeftCase> &p) { return std::string(p.param.name); });

TEST_F(DeviceGuardTest, WatchedBytesTheRunWroteItselfAreSwitchedOffUnlessItDidSo)
{
    DeviceGuard guard(faults);
    guard.watchWriteEnable({{1, 0x10}, {2, 0x20}});
    guard.noteWrite({1, 0x10, 0x55}, true);
    guard.noteWrite({2, 0x20, 0x66}, true);
    guard.noteWrite({3, 0x30, 0x77}, true); // no write-enable byte
    guard.noteWrite({2, 0x20, 0x00}, true); // the run switched it off itself
    guard.noteWrite({1, 0x10, 0x00}, false); // refused: still on
    EXPECT_EQ(guard.writeEnableOn(), (QList<std::pair<int, int>>{{1, 0x10}}));
}

TEST_F(DeviceGuardTest, ARunThatEndsAsMeantKeepsWhatItSwitchedOn)
{
    {
        DeviceGuard guard(faults);
        guard.switchWriteEnable({writeEnable});
        guard.release();
    }
    EXPECT_EQ(sim.byteAt(1, 0x10), 0x55);
    {
        // Any other end without undo() still leaves the camcorder safe.
        DeviceGuard guard(faults);
        guard.switchMode(modeSwitch, true);
    }
    EXPECT_FALSE(sim.subPageMode());
    EXPECT_EQ(sim.byteAt(1, 0x10), 0x55);
}

} // namespace
} // namespace tavrel
