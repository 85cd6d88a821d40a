/*
 * Drives AdjustmentRun against a SimulatedCamcorder seen through a FaultInjectingUnit, with an
 * AdjustmentTestHost recording progress, statuses, questions and stops, and a FakeClock doing all
 * the waiting so every wait, interval and stop time is exact. Each test builds rows with makeStep,
 * runs them through the fixture's run, then checks the returned AdjustmentResult, the bytes left
 * in the simulator, the unit call counts and what the host saw. The tables cover each action in
 * one attempt, the attempt and interval timing, Ok and Ng targets, Calcu and its memories,
 * InputKey, stopping at each point, and the clean-up that undoes write-enable and sub page mode
 * when a run ends early.
 */
#include "core/adjust/adjustmentrun.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include "adjustmenttesthost.h"
#include "support/fakeclock.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using test::AdjustmentTestHost;
using test::FakeClock;

// Builds one row of the Focus button. Fields a test does not pass keep their defaults, and Ok, Ng,
// Times, Wait and Interval keep the SequenceStep defaults. The Comment is "step N", which is why
// an NG message reads NG - ''step 1'' unless a test replaces it.
SequenceStep makeStep(int no, const char *action, const char *page = "0",
                      const char *addr = "00", const char *data = "00", const char *mask = "00")
{
    SequenceStep s;
    s.ButNo = 1;
    s.ButtonTitle = QStringLiteral("Focus");
    s.No = no;
    s.Action = QString::fromLatin1(action);
    s.Page = QString::fromLatin1(page);
    s.Addr = QString::fromLatin1(addr);
    s.Data = QString::fromLatin1(data);
    s.Mask = QString::fromLatin1(mask);
    s.Comment = QStringLiteral("step %1").arg(no);
    return s;
}

/// The Nos of the executed steps, in order.
QList<int> executedNos(const AdjustmentResult &result)
{
    QList<int> nos;
    for (const RunStep &r : result.report.steps())
        nos << r.No;
    return nos;
}

/// The model's write-enable bytes in these tests: 1:10 and 2:20.
const QList<std::pair<int, int>> writeEnable{{1, 0x10}, {2, 0x20}};

class AdjustmentRunTest : public ::testing::Test {
protected:
    // The open must return 0 before any run. The simulator and the fault layer get the same sub
    // page switch so that both follow a step that writes it.
    AdjustmentRunTest() : faults(sim, clock), host(clock)
    {
        EXPECT_EQ(faults.Vorn_Open(0x378), 0);
        sim.setSubPageSwitch({0xF, 0xF0, 0x01, 0x00});
        faults.setSubPageSwitch({0xF, 0xF0, 0x01, 0x00});
    }

    // Builds a fresh AdjustmentRun on each call over the fixture's unit, host and clock. The
    // simulator's bytes and the clock's sleep total therefore carry over between runs in one test,
    // while the memories do not.
    AdjustmentResult run(const QList<SequenceStep> &steps)
    {
        AdjustmentRun r(steps, faults, host, writeEnable);
        // The same values the simulator and the fault layer were given. A Store of 01 at F:F0
        // matches them, as EndingTable uses.
        r.setModeSwitch(PageModeSwitch{0xF, 0xF0, 0x01, 0x00});
        return r.run();
    }

    // Members are built in declaration order, and faults and host take the clock, so the clock and
    // the simulator must be declared before them.
    FakeClock clock;
    SimulatedCamcorder sim;
    FaultInjectingUnit faults;
    AdjustmentTestHost host;
};

// ---- The actions, one attempt each ----

constexpr int Untouched = -2;

/// One step on the byte 3:10 (or, for 2ByteChk, the first two bytes of page 4).
struct ActionCase {
    const char *name;
    const char *action;
    const char *addr;
    const char *data;
    const char *mask;
    int before;       ///< byte 3:10 before the step (-1: no data); Untouched: as it is
    int first;        ///< bytes 4:00 and 4:01 before a 2ByteChk
    int second;
    // Whether the single attempt is judged OK. With one row and no targets, OK ends the run as
    // Ended and NG ends it as Ng.
    bool ok;
    int after;        ///< byte 3:10 after the step; Untouched: not checked
};

void PrintTo(const ActionCase &c, std::ostream *os)
{
    *os << c.name;
}

class ActionTable : public AdjustmentRunTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTable, JudgesAndWritesAsTheActionSays)
{
    const ActionCase c = GetParam();
    // A before of -1 gives the address no data; Untouched leaves the simulator's byte as it
    // starts.
    if (c.before != Untouched)
        sim.setByte(3, 0x10, c.before);
    sim.setByte(4, 0x00, c.first);
    sim.setByte(4, 0x01, c.second);
    // 2ByteChk reads page 4 and every other action reads page 3, whatever the row's addr is.
    const char *page = QByteArray(c.action) == "2ByteChk" ? "4" : "3";
    const AdjustmentResult result = run({makeStep(1, c.action, page, c.addr, c.data, c.mask)});

    EXPECT_EQ(result.end, c.ok ? AdjustmentEnd::Ended : AdjustmentEnd::Ng);
    ASSERT_EQ(result.report.steps().size(), 1);
    EXPECT_EQ(result.report.steps().at(0).verdict, c.ok ? Verdict::Ok : Verdict::Ng);
    if (c.after != Untouched) {
        EXPECT_EQ(sim.byteAt(3, 0x10), c.after);
    }
}

// Check takes data as the centre and mask as the distance: 80 and 05 accept 7B through 85, both
// edges included. WriteBit with data 01 sets the mask's bits (10 | 81 = 91), and with data 00
// clears them (91 becomes 10). CheckBit needs every mask bit to be one for data 01, or zero for
// data 00, and a mask of 00 is NG. For 2ByteChk, data 40 with mask 02 accepts a first byte of 3E
// through 42. Store writes like Write, Jump writes nothing, and an unknown or lower-case action is
// NG and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTable,
    ::testing::Values(
        ActionCase{"Write", "Write", "10", "55", "00", 0x00, 0, 0, true, 0x55},
        ActionCase{"WriteBitSets", "WriteBit", "10", "01", "81", 0x10, 0, 0, true, 0x91},
        ActionCase{"WriteBitClears", "WriteBit", "10", "00", "81", 0x91, 0, 0, true, 0x10},
        ActionCase{"WriteBitClearsNothingSet", "WriteBit", "10", "00", "81", 0x10, 0, 0, true,
                   0x10},
        ActionCase{"WriteBitNoByteWritesNothing", "WriteBit", "10", "01", "81", -1, 0, 0, false,
                   -1},
        ActionCase{"CheckLowEdge", "Check", "10", "80", "05", 0x7B, 0, 0, true, 0x7B},
        ActionCase{"CheckHighEdge", "Check", "10", "80", "05", 0x85, 0, 0, true, 0x85},
        ActionCase{"CheckBelow", "Check", "10", "80", "05", 0x7A, 0, 0, false, 0x7A},
        ActionCase{"CheckAbove", "Check", "10", "80", "05", 0x86, 0, 0, false, 0x86},
        ActionCase{"CheckEmptyMask", "Check", "10", "80", "", 0x80, 0, 0, true, Untouched},
        // An address without data is no value, even for the widest range.
        ActionCase{"CheckNoByte", "Check", "10", "FF", "FF", -1, 0, 0, false, Untouched},
        ActionCase{"CheckBitOnes", "CheckBit", "10", "01", "81", 0x91, 0, 0, true, Untouched},
        ActionCase{"CheckBitOneMissing", "CheckBit", "10", "01", "81", 0x90, 0, 0, false,
                   Untouched},
        ActionCase{"CheckBitZeros", "CheckBit", "10", "00", "81", 0x10, 0, 0, true, Untouched},
        ActionCase{"CheckBitMask00", "CheckBit", "10", "00", "00", 0x00, 0, 0, false,
                   Untouched},
        ActionCase{"CheckBitNoByte", "CheckBit", "10", "01", "100", -1, 0, 0, false,
                   Untouched},
        ActionCase{"TwoByteFirstLow", "2ByteChk", "--", "40", "02", Untouched, 0x3E, 0, true,
                   Untouched},
        ActionCase{"TwoByteFirstHigh", "2ByteChk", "--", "40", "02", Untouched, 0x42, 0, true,
                   Untouched},
        ActionCase{"TwoByteFirstBelow", "2ByteChk", "--", "40", "02", Untouched, 0x3D, 0,
                   false, Untouched},
        ActionCase{"TwoByteFirstAbove", "2ByteChk", "--", "40", "02", Untouched, 0x43, 0,
                   false, Untouched},
        ActionCase{"TwoByteFirstNoData", "2ByteChk", "--", "00", "02", Untouched, -1, 0,
                   false, Untouched},
        ActionCase{"TwoByteSecond", "2ByteChk", "30", "--", "03", Untouched, 0x00, 0x33, true,
                   Untouched},
        ActionCase{"TwoByteSecondAbove", "2ByteChk", "30", "--", "03", Untouched, 0x00, 0x34,
                   false, Untouched},
        ActionCase{"TwoByteBoth", "2ByteChk", "10", "20", "0102", Untouched, 0x12, 0x21, true,
                   Untouched},
        ActionCase{"TwoByteBothFirstOut", "2ByteChk", "10", "20", "0102", Untouched, 0x13,
                   0x21, false, Untouched},
        ActionCase{"TwoByteBothSecondOut", "2ByteChk", "10", "20", "0102", Untouched, 0x12,
                   0x22, false, Untouched},
        ActionCase{"Store", "Store", "10", "66", "00", 0x00, 0, 0, true, 0x66},
        ActionCase{"Jump", "Jump", "10", "66", "00", 0x00, 0, 0, true, 0x00},
        ActionCase{"UnknownAction", "Read", "10", "66", "00", 0x00, 0, 0, false, 0x00},
        ActionCase{"KeywordsAreExact", "write", "10", "66", "00", 0x00, 0, 0, false, 0x00}),
    [](const ::testing::TestParamInfo<ActionCase> &p) { return std::string(p.param.name); });

TEST_F(AdjustmentRunTest, StepRecordKeepsValueLimitsAndWhatWasWritten)
{
    sim.setByte(3, 0x10, 0x7B);
    SequenceStep check = makeStep(1, "Check", "3", "10", "80", "05");
    // The OK Check goes to No 3 and skips the Jump at No 2; the record's next field keeps that 3.
    check.Ok = 3;
    const AdjustmentResult result = run({check, makeStep(2, "Jump"),
                                         makeStep(3, "WriteBit", "3", "10", "01", "81")});

    ASSERT_EQ(executedNos(result), (QList<int>{1, 3}));
    const RunStep &first = result.report.steps().at(0);
    EXPECT_EQ(first.value, QStringLiteral("7B"));
    // The limits are data minus and plus mask: 80 - 5 = 7B and 80 + 5 = 85.
    EXPECT_EQ(first.limits, QStringLiteral("7B <= x <= 85"));
    EXPECT_EQ(first.attempts, 1);
    EXPECT_EQ(first.next, 3);
    EXPECT_EQ(first.time, clock.now());
    const RunStep &last = result.report.steps().at(1);
    EXPECT_EQ(last.value, QStringLiteral("7B"));
    // WriteBit with data 01 and mask 81 sets bits 0 and 7 of the byte it read: 7B | 81 = FB.
    EXPECT_EQ(last.written, QStringLiteral("FB"));
    // next is 0 on the last executed record because no step follows it.
    EXPECT_EQ(last.next, 0);
    EXPECT_EQ(first.No, 1);
    EXPECT_EQ(first.action, QStringLiteral("Check"));
    // number counts the records (1, then 2), while No stays the row's own 3.
    EXPECT_EQ(last.number, 2);
    EXPECT_EQ(result.report.verdict(), Verdict::Ok);
    // The maximum is the row count, 3, even though only two rows ran.
    EXPECT_EQ(host.progressMaximum, 3);
    EXPECT_EQ(host.progress, (QList<int>{1, 3}));
    EXPECT_EQ(host.statuses.value(0), QStringLiteral("Step 1 of 3: No 1 Check"));
}

// A unit error on a Write makes the attempt NG. With Ng = 2 the run goes on to the Jump and ends
// normally, so the error shows only in the step record and nothing is cleaned up.
TEST_F(AdjustmentRunTest, UnitFailureMakesTheAttemptNgAndNamesTheCall)
{
    faults.setFailingAddress(3, 0x10);
    SequenceStep write = makeStep(1, "Write", "3", "10", "55");
    write.Ng = 2;
    const AdjustmentResult result = run({write, makeStep(2, "Jump")});

    EXPECT_EQ(result.end, AdjustmentEnd::Ended);
    ASSERT_EQ(result.report.steps().size(), 2);
    EXPECT_EQ(result.report.steps().at(0).verdict, Verdict::Ng);
    // The record names the failing routine together with its return code.
    EXPECT_EQ(result.report.steps().at(0).unitError, QStringLiteral("SVorn_Write_Only = -3"));
    EXPECT_FALSE(result.report.cleanedUp());
}

// ---- Attempts, waits and intervals ----

struct RetryCase {
    const char *name;
    int times;
    int wait;
    int interval;
    int okAtAttempt;  ///< 0: never OK
    int attempts;
    qint64 slept;
    QList<qint64> attemptTimes;
};

void PrintTo(const RetryCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetryTable : public AdjustmentRunTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTable, TriesUpToTimesPlusOneWithTheIntervalAfterEach)
{
    const RetryCase c = GetParam();
    sim.setByte(3, 0x10, 0x00);
    // onAttempt runs before each attempt reads, with the attempt number counted from 1. Setting
    // the byte to 80 there lets the row choose the first attempt that is OK.
    host.onAttempt = [&](int, int attempt) {
        if (attempt == c.okAtAttempt)
            sim.setByte(3, 0x10, 0x80);
    };
    SequenceStep check = makeStep(1, "Check", "3", "10", "80", "05");
    // Times counts repeats, so the step is tried at most Times + 1 times.
    check.Times = c.times;
    check.Wait = c.wait;
    check.Interval = c.interval;
    const AdjustmentResult result = run({check});

    ASSERT_EQ(result.report.steps().size(), 1);
    EXPECT_EQ(result.report.steps().at(0).attempts, c.attempts);
    EXPECT_EQ(result.end, c.okAtAttempt > 0 ? AdjustmentEnd::Ended : AdjustmentEnd::Ng);
    EXPECT_EQ(clock.sleptMs(), c.slept);
    EXPECT_EQ(host.attemptTimes, c.attemptTimes);
}

// With Times 3, wait 100 and interval 30, attempts start at 100, 130, 160 and 190; the interval
// after the fourth brings the total sleep to 100 + 4 × 30 = 220. The interval follows a successful
// attempt too (2 × 30 = 60), and negative Times, Wait and Interval all act as 0.
INSTANTIATE_TEST_SUITE_P(
    Attempts, RetryTable,
    ::testing::Values(
        RetryCase{"TimesZeroOneAttempt", 0, 100, 30, 0, 1, 130, {100}},
        RetryCase{"TimesThreeFourAttempts", 3, 100, 30, 0, 4, 220, {100, 130, 160, 190}},
        RetryCase{"IntervalAlsoAfterTheSuccess", 3, 0, 30, 2, 2, 60, {0, 30}},
        RetryCase{"FirstAttemptOk", 3, 0, 0, 1, 1, 0, {0}},
        RetryCase{"NegativeCountsAsZero", -2, -7, -5, 0, 1, 0, {0}}),
    [](const ::testing::TestParamInfo<RetryCase> &p) { return std::string(p.param.name); });

// ---- Going on, jumps and the end ----

TEST_F(AdjustmentRunTest, NgWithoutATargetEndsWithTheNgMessage)
{
    sim.setByte(3, 0x10, 0x00);
    SequenceStep check = makeStep(1, "Check", "3", "10", "80", "05");
    check.Comment = QStringLiteral("Adjust the focus");
    const AdjustmentResult result = run({check, makeStep(2, "Write", "3", "10", "55")});

    EXPECT_EQ(result.end, AdjustmentEnd::Ng);
    // The step's Comment becomes the NG text and its action goes into the title.
    EXPECT_EQ(result.ngText, QStringLiteral("NG - ''Adjust the focus''"));
    EXPECT_EQ(result.ngTitle, QStringLiteral("Tavrel - Action:''Check''"));
    EXPECT_EQ(executedNos(result), QList<int>{1});
    // The Write after the NG never ran, so 3:10 still holds 00.
    EXPECT_EQ(sim.byteAt(3, 0x10), 0x00);
    EXPECT_EQ(result.report.verdict(), Verdict::Ng);
    // NG ends the run early too; nothing was switched on, so nothing is undone.
    EXPECT_TRUE(result.report.cleanedUp());
    EXPECT_TRUE(result.report.cleanup().isEmpty());
}

TEST_F(AdjustmentRunTest, EndsAfterItsLastRowWhateverTheNumbers)
{
    // Numbers above the row count must not end the run early.
    const AdjustmentResult result =
        run({makeStep(5, "Jump"), makeStep(6, "Jump"), makeStep(7, "Jump")});

    EXPECT_EQ(result.end, AdjustmentEnd::Ended);
    EXPECT_EQ(executedNos(result), (QList<int>{5, 6, 7}));
}

// Targets are step Nos, not rows: row 1 goes to No 3, whose NG goes back to No 2, whose OK goes on
// to No 4.
TEST_F(AdjustmentRunTest, OkAndNgTargetsChooseTheNextStep)
{
    sim.setByte(3, 0x10, 0x00);
    SequenceStep jump = makeStep(1, "Jump");
    jump.Ok = 3;
    SequenceStep check = makeStep(3, "Check", "3", "10", "80", "05");
    check.Ng = 2;
    SequenceStep back = makeStep(2, "Write", "3", "10", "80");
    back.Ok = 4;
    // The last Check has mask 00, so it passes only on exactly 80, the byte that No 2 wrote.
    const AdjustmentResult result =
        run({jump, back, check, makeStep(4, "Check", "3", "10", "80", "00")});

    EXPECT_EQ(result.end, AdjustmentEnd::Ended);
    EXPECT_EQ(executedNos(result), (QList<int>{1, 3, 2, 4}));
    // The second record, the failing Check, keeps its Ng target 2 as next.
    EXPECT_EQ(result.report.steps().at(1).next, 2);
}

TEST_F(AdjustmentRunTest, JumpLoopRunsUntilStopped)
{
    SequenceStep write = makeStep(1, "Write", "3", "10", "55");
    write.Wait = 100;
    SequenceStep jump = makeStep(2, "Jump");
    jump.Ok = 1;
    // The host raises Stop once the fake clock reaches 1000 ms.
    host.stopAtMs = 1000;
    const AdjustmentResult result = run({write, jump});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    // Nine rounds of 100 ms; the tenth stops in the wait of its first step.
    EXPECT_EQ(result.report.steps().size(), 18);
    EXPECT_EQ(host.elapsedMs(), 1000);
}

TEST_F(AdjustmentRunTest, JumpToAMissingStepFailsTheRunNamingIt)
{
    SequenceStep jump = makeStep(2, "Jump");
    // No row has No 9, so following this OK target fails the run instead of ending it.
    jump.Ok = 9;
    const AdjustmentResult result = run({makeStep(1, "Jump"), jump, makeStep(3, "Jump")});

    EXPECT_EQ(result.end, AdjustmentEnd::Failed);
    EXPECT_EQ(result.reason,
              QStringLiteral("Step No 2 goes to No 9, which this sequence does not have."));
    EXPECT_EQ(executedNos(result), (QList<int>{1, 2}));
    // A failed run's verdict is Error, and because the run ended early it is also cleaned up.
    EXPECT_EQ(result.report.verdict(), Verdict::Error);
    EXPECT_TRUE(result.report.cleanedUp());
}

TEST_F(AdjustmentRunTest, EmptySequenceStartsNoRun)
{
    const AdjustmentResult result = run({});

    EXPECT_EQ(result.end, AdjustmentEnd::NoData);
    // With no rows, the run produces no host event at all (no progress, status or question) and no
    // write to the unit.
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_EQ(faults.callCount(UnitRoutine::SVorn_Write), 0);
    EXPECT_EQ(faults.callCount(UnitRoutine::SVorn_Write_Only), 0);
}

// ---- Calcu and the memories ----

SequenceStep calcuStep(int no, const char *expression)
{
    // A Calcu step on 3:10 with its expression in the Comment; in these expressions D stands for
    // that byte.
    SequenceStep s = makeStep(no, "Calcu", "3", "10");
    s.Comment = QString::fromLatin1(expression);
    return s;
}

TEST_F(AdjustmentRunTest, CalcuWritesDOrFillsAMemoryThatCheckReads)
{
    sim.setByte(3, 0x10, 0x20);
    // D is 20, so M3 becomes 40. The Check on page 0 reads M3 instead of a byte, and D=&H10+1
    // writes 10 + 1 = 11 to 3:10.
    const AdjustmentResult result = run({calcuStep(1, "M3=D*2"),
                                         makeStep(2, "Check", "0", "M3", "40", "00"),
                                         calcuStep(3, "D=&H10+1")});

    EXPECT_EQ(result.end, AdjustmentEnd::Ended);
    // M1 sits at index 0, so M3 is memories[2].
    EXPECT_EQ(result.memories[2], 0x40);
    EXPECT_EQ(result.report.steps().at(1).value, QStringLiteral("40"));
    EXPECT_EQ(sim.byteAt(3, 0x10), 0x11);
    EXPECT_EQ(result.report.steps().at(2).written, QStringLiteral("11"));
}

TEST_F(AdjustmentRunTest, EveryRunStartsWithTheMemoriesAtZero)
{
    EXPECT_EQ(run({calcuStep(1, "M1=5")}).memories[0], 5);

    // The second run sees M1 as 0, not the 5 the first run stored, because a Check against 00 with
    // mask 00 passes only on 0.
    const AdjustmentResult second = run({makeStep(1, "Check", "0", "M1", "00", "00")});
    EXPECT_EQ(second.end, AdjustmentEnd::Ended);
}

struct CalcuCase {
    const char *name;
    const char *expression;
    bool failingAddress;  ///< reads and writes of 3:10 fail
    bool told;            ///< the technician gets a message
};

void PrintTo(const CalcuCase &c, std::ostream *os)
{
    *os << c.name;
}

class CalcuNgTable : public AdjustmentRunTest, public ::testing::WithParamInterface<CalcuCase> {
};

TEST_P(CalcuNgTable, JudgesNgAndWritesNothing)
{
    const CalcuCase c = GetParam();
    sim.setByte(3, 0x10, 0x20);
    if (c.failingAddress)
        faults.setFailingAddress(3, 0x10);
    SequenceStep step = calcuStep(1, c.expression);
    // Ng = 2 gives the NG a target, so each case records the NG and ends normally.
    step.Ng = 2;
    const AdjustmentResult result = run({step, makeStep(2, "Jump")});

    EXPECT_EQ(result.report.steps().at(0).verdict, Verdict::Ng);
    // Neither the byte nor the memories change, so an NG Calcu stores no partial result.
    EXPECT_EQ(sim.byteAt(3, 0x10), 0x20);
    EXPECT_EQ(result.memories, CalcMemory{});
    // Only an expression that cannot be evaluated is told to the technician; results out of range
    // and unit failures are NG without a message.
    EXPECT_EQ(!host.told.isEmpty(), c.told) << host.told.join(u'|').toStdString();
}

// D=255 gives FF and 0-1 gives a negative number, and both are NG. FailedRead fails reading D and
// FailedWrite fails writing it.
INSTANTIATE_TEST_SUITE_P(
    Calcu, CalcuNgTable,
    ::testing::Values(CalcuCase{"ResultFF", "D=255", false, false},
                      CalcuCase{"Negative", "M1=0-1", false, false},
                      CalcuCase{"ExpressionError", "D=(1+2", false, true},
                      CalcuCase{"FailedRead", "M1=D+1", true, false},
                      CalcuCase{"FailedWrite", "D=1", true, false}),
    [](const ::testing::TestParamInfo<CalcuCase> &p) { return std::string(p.param.name); });

// ---- InputKey ----

struct KeyCase {
    const char *name;
    KeyAnswer answer;
    AdjustmentEnd end;
    const char *written;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyTable : public AdjustmentRunTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, AsksOnceWithoutIntervalAndFollowsTheAnswer)
{
    const KeyCase c = GetParam();
    host.keys = {c.answer};
    SequenceStep key = makeStep(1, "InputKey");
    key.Comment = QStringLiteral("Press the shutter");
    // Times 3 and Interval 500 have no effect on InputKey: one question, one attempt and no sleep.
    key.Times = 3;
    key.Interval = 500;
    const AdjustmentResult result = run({key});

    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(host.keyQuestions, QStringList{QStringLiteral("Press the shutter")});
    EXPECT_EQ(clock.sleptMs(), 0);
    ASSERT_EQ(result.report.steps().size(), 1);
    EXPECT_EQ(result.report.steps().at(0).attempts, 1);
    // The answer is recorded as the written value: OK, NG or STOP.
    EXPECT_EQ(result.report.steps().at(0).written, QString::fromLatin1(c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeyTable,
    ::testing::Values(KeyCase{"Ok", KeyAnswer::Ok, AdjustmentEnd::Ended, "OK"},
                      KeyCase{"Ng", KeyAnswer::Ng, AdjustmentEnd::Ng, "NG"},
                      KeyCase{"Stop", KeyAnswer::Stop, AdjustmentEnd::Stopped, "STOP"}),
    [](const ::testing::TestParamInfo<KeyCase> &p) { return std::string(p.param.name); });

// ---- Stop ----

TEST_F(AdjustmentRunTest, StopBeforeTheRunSendsNothing)
{
    // A stop requested before the run records no step and sends no write, yet the report still
    // marks the run stopped.
    host.requestStop();
    const AdjustmentResult result = run({makeStep(1, "Write", "3", "10", "55")});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    EXPECT_TRUE(result.report.steps().isEmpty());
    EXPECT_EQ(faults.callCount(UnitRoutine::SVorn_Write_Only), 0);
    EXPECT_TRUE(result.report.stopped());
}

TEST_F(AdjustmentRunTest, StopDuringAWaitActsWithinOneSliceAndUndoesTheSteps)
{
    SequenceStep write = makeStep(2, "Write", "3", "10", "55");
    write.Wait = 5000;
    // The host stops once step No 2 begins, here inside its 5000 ms wait.
    host.stopAtStepNo = 2;
    sim.setByte(3, 0x10, 0x00);
    const AdjustmentResult result = run({makeStep(1, "Write", "1", "10", "55"), write});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    EXPECT_EQ(executedNos(result), QList<int>{1});
    // The stop takes effect within one wait slice, not after the whole 5000 ms.
    EXPECT_LE(host.elapsedMs(), AdjustmentRun::WaitSliceMs);
    EXPECT_EQ(sim.byteAt(3, 0x10), 0x00);
    EXPECT_EQ(result.report.failures(),
              QStringList{QStringLiteral("Stopped in the wait of step No 2 (Write).")});
    // Step 1 wrote 55 to 1:10, a write-enable byte, so the clean-up switches it off again, leaving
    // 00. No sub page mode was entered, so this is the only clean-up line.
    EXPECT_EQ(result.report.cleanup(),
              QStringList{QStringLiteral("Write-enable switched off: 1:10.")});
    EXPECT_EQ(sim.byteAt(1, 0x10), 0x00);
}

TEST_F(AdjustmentRunTest, StopDuringAnIntervalEndsBeforeTheNextAttempt)
{
    sim.setByte(3, 0x10, 0x00);
    SequenceStep check = makeStep(1, "Check", "3", "10", "80", "05");
    check.Times = 5;
    check.Interval = 1000;
    // The first attempt fails at 0 ms. The stop at 300 ms falls inside the 1000 ms interval, so no
    // second attempt starts and the clock ends at 300.
    host.stopAtMs = 300;
    const AdjustmentResult result = run({check, makeStep(2, "Jump")});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    ASSERT_EQ(result.report.steps().size(), 1);
    EXPECT_EQ(result.report.steps().at(0).attempts, 1);
    EXPECT_EQ(host.elapsedMs(), 300);
}

TEST_F(AdjustmentRunTest, StopIsSeenBeforeEachAttempt)
{
    sim.setByte(3, 0x10, 0x00);
    SequenceStep check = makeStep(1, "Check", "3", "10", "80", "05");
    check.Times = 5;
    // attempts reads 2: attempt 2 still counts, and the stop raised as it begins ends the step
    // before a third.
    host.onAttempt = [&](int, int attempt) {
        if (attempt == 2)
            host.requestStop();
    };
    const AdjustmentResult result = run({check});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    EXPECT_EQ(result.report.steps().at(0).attempts, 2);
}

TEST_F(AdjustmentRunTest, StopDuringTheLastAttemptIsNotLost)
{
    // Escape while the InputKey box is open, then OK: the run was stopped, though no wait
    // or attempt comes after the box to look at Stop.
    host.whileAsking = [&] { host.requestStop(); };
    const AdjustmentResult result = run({makeStep(1, "Jump"), makeStep(2, "InputKey")});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    ASSERT_EQ(result.report.steps().size(), 2);
    // The answer is still recorded as OK, but next is 0 because the stop ends the run there.
    EXPECT_EQ(result.report.steps().at(1).written, QStringLiteral("OK"));
    EXPECT_EQ(result.report.steps().at(1).next, 0);
    EXPECT_TRUE(result.report.stopped());
}

// ---- How a run leaves the camcorder ----

enum class Ending { Normal, Ng, Stop, KeyStop, MissingStep, UnitFailure };

struct EndingCase {
    const char *name;
    Ending ending;
    AdjustmentEnd end;
    bool cleanedUp;
};

void PrintTo(const EndingCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndingTable : public AdjustmentRunTest, public ::testing::WithParamInterface<EndingCase> {
};

TEST_P(EndingTable, EveryEndButTheNormalOneUndoesWhatTheStepsSwitchedOn)
{
    const EndingCase c = GetParam();
    // 1:10 is a write-enable byte that starts at 00, so only the run's own Write switches it on.
    sim.setByte(1, 0x10, 0x00);
    sim.setByte(2, 0x20, 0x77); // on before the run: not the run's to switch off
    sim.setByte(3, 0x10, 0x00);
    // Step 3 stores 01 at F:F0, the same values run() gives as the mode switch, and this leaves
    // the simulator in sub page mode on a normal end.
    QList<SequenceStep> steps{makeStep(1, "Write", "1", "10", "55"),
                              makeStep(2, "Write", "F", "FF", "A5"),
                              makeStep(3, "Store", "F", "F0", "01")};
    SequenceStep last = makeStep(4, "Jump");
    // Only the fourth step differs: a failing Check, a stop as No 4 begins, an InputKey answered
    // Stop, an OK target No 12 that no row has, or a Check whose read fails.
    switch (c.ending) {
    case Ending::Normal:
        break;
    case Ending::Ng:
        last = makeStep(4, "Check", "3", "10", "80", "05");
        break;
    case Ending::Stop:
        host.stopAtStepNo = 4;
        break;
    case Ending::KeyStop:
        last.Action = QStringLiteral("InputKey");
        host.keys = {KeyAnswer::Stop};
        break;
    case Ending::MissingStep:
        last.Ok = 12;
        break;
    case Ending::UnitFailure:
        last = makeStep(4, "Check", "3", "10", "80", "05");
        faults.setFailingAddress(0x13, 0x10); // page 3 in sub page mode
        break;
    }
    steps << last;
    const AdjustmentResult result = run(steps);

    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.report.cleanedUp(), c.cleanedUp);
    EXPECT_FALSE(result.report.unsafe());
    // A normal end leaves sub page mode and 1:10 on; every other end returns to normal mode and
    // switches 1:10 back to 00.
    EXPECT_EQ(sim.subPageMode(), !c.cleanedUp);
    EXPECT_EQ(sim.byteAt(1, 0x10), c.cleanedUp ? 0x00 : 0x55);
    EXPECT_EQ(sim.byteAt(2, 0x20), 0x77);
    const QStringList said{QStringLiteral("The camcorder was returned to normal mode."),
                           QStringLiteral("Write-enable switched off: 1:10.")};
    // The clean-up lines come in this order: normal mode first, then the write-enable bytes.
    EXPECT_EQ(result.report.cleanup(), c.cleanedUp ? said : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTable,
    ::testing::Values(
        EndingCase{"Normal", Ending::Normal, AdjustmentEnd::Ended, false},
        EndingCase{"Ng", Ending::Ng, AdjustmentEnd::Ng, true},
        EndingCase{"Stop", Ending::Stop, AdjustmentEnd::Stopped, true},
        EndingCase{"InputKeyStop", Ending::KeyStop, AdjustmentEnd::Stopped, true},
        EndingCase{"MissingStep", Ending::MissingStep, AdjustmentEnd::Failed, true},
        EndingCase{"UnitFailure", Ending::UnitFailure, AdjustmentEnd::Failed, true}),
    [](const ::testing::TestParamInfo<EndingCase> &p) { return std::string(p.param.name); });

TEST_F(AdjustmentRunTest, UnitFailureThatEndsTheRunKeepsItsNgMessage)
{
    // The Check has no Ng target, so the unit failure fails the run instead of moving on. The NG
    // text built from the Comment is kept next to the reason.
    faults.setFailingAddress(3, 0x10);
    const AdjustmentResult result = run({makeStep(1, "Check", "3", "10", "80", "05")});

    EXPECT_EQ(result.end, AdjustmentEnd::Failed);
    EXPECT_EQ(result.ngText, QStringLiteral("NG - ''step 1''"));
    EXPECT_EQ(result.reason,
              QStringLiteral("Step No 1 (Check) failed at the unit: SVorn_Read = -4."));
}

TEST_F(AdjustmentRunTest, WriteEnableTheRunSwitchedOffAgainIsLeftAlone)
{
    host.keys = {KeyAnswer::Stop};
    // The steps switch 1:10 on and then back to 00 themselves, so the stop at the InputKey finds
    // nothing to undo and makes no SVorn_Write or SVorn_Set call.
    const AdjustmentResult result = run({makeStep(1, "Write", "1", "10", "55"),
                                         makeStep(2, "Write", "1", "10", "00"),
                                         makeStep(3, "InputKey")});

    EXPECT_EQ(result.end, AdjustmentEnd::Stopped);
    EXPECT_TRUE(result.report.cleanup().isEmpty());
    EXPECT_EQ(faults.callCount(UnitRoutine::SVorn_Write), 0);
    EXPECT_EQ(faults.callCount(UnitRoutine::SVorn_Set), 0);
}

/// A run that switched write-enable on and ends early while the cable is out: its clean-up
/// fails. That is reported and makes the run unsafe, but never changes its verdict.
struct TeardownCase {
    const char *name;
    const char *action; ///< step 2, during which the cable comes out
    AdjustmentEnd end;
    Verdict verdict;
};

void PrintTo(const TeardownCase &c, std::ostream *os)
{
    *os << c.name;
}

class TeardownTable : public AdjustmentRunTest,
                      public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownTable, AFailedCleanUpIsReportedAndNeverChangesTheVerdict)
{
    const TeardownCase c = GetParam();
    sim.setByte(3, 0x10, 0x00);
    host.keys = {KeyAnswer::Stop};
    // The cable comes out during step 2, after the read a Check makes.
    host.onAttempt = [&](int no, int) {
        if (no == 2)
            faults.pullCableAfter(QByteArray(c.action) == "Check" ? 1 : 0);
    };
    const AdjustmentResult result = run({makeStep(1, "Write", "1", "10", "55"),
                                         makeStep(2, c.action, "3", "10", "80", "05")});

    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.report.verdict(), c.verdict);
    // The run is unsafe because 1:10 could not be switched off; it stays at 55.
    EXPECT_TRUE(result.report.unsafe());
    ASSERT_EQ(result.report.cleanup().size(), 2);
    EXPECT_EQ(result.report.cleanup().at(0),
              QStringLiteral("The camcorder is left write-enabled: switching write-enable off "
                             "failed."));
    EXPECT_TRUE(result.report.cleanup().at(1).startsWith(
        QStringLiteral("Write-enable entry 1:10:55 could not be switched off")));
    // Clean-up lines are kept apart from the failures, so a failed clean-up never reads as the
    // run's own failure.
    for (const QString &line : result.report.cleanup())
        EXPECT_FALSE(result.report.failures().contains(line));
    EXPECT_EQ(sim.byteAt(1, 0x10), 0x55);
}

// The cable-out Write is refused by the unit, and with no Ng target that ends the run as Failed.
INSTANTIATE_TEST_SUITE_P(
    Teardown, TeardownTable,
    ::testing::Values(
        TeardownCase{"Ng", "Check", AdjustmentEnd::Ng, Verdict::Ng},
        TeardownCase{"Stopped", "InputKey", AdjustmentEnd::Stopped, Verdict::Stopped},
        // The failure is the unit's, which the cable also took: the Error is its own.
        TeardownCase{"Failed", "Write", AdjustmentEnd::Failed, Verdict::Error}),
    [](const ::testing::TestParamInfo<TeardownCase> &p) { return std::string(p.param.name); });

TEST_F(AdjustmentRunTest, WriteEnableTheUnitRefusedMayBeLeftOn)
{
    // The unit refuses both the switch on and the switch off: the byte may have reached the
    // camcorder, but nobody knows it is on.
    faults.setFailingAddress(1, 0x10);
    const AdjustmentResult result = run({makeStep(1, "Write", "1", "10", "55")});

    // The refused Write has no Ng target, so it fails the run.
    EXPECT_EQ(result.end, AdjustmentEnd::Failed);
    EXPECT_TRUE(result.report.unsafe());
    // The switch on was refused as well, so the wording is "may be left", not "is left" as in
    // TeardownTable.
    EXPECT_EQ(result.report.cleanup().value(0),
              QStringLiteral("The camcorder may be left write-enabled: switching write-enable "
                             "off failed."));
}

} // namespace
} // namespace tavrel
