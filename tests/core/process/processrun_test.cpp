/*
 * Runs ProcessRun against the fixture's simulated camcorder, which sits behind a fault-injecting
 * unit, with a fake clock and a test host that records what the run tells and shows and can ask it
 * to stop. Each test builds a button's steps with the helpers from processsteps.h and runs them.
 * It then checks the unit calls, the simulator's command log and bytes, the time slept, and the
 * result's end, verdict, reason, report and end messages. Parameterized suites cover every step
 * kind, judge reads and stop points; single tests cover holds, NG loops, the loop budget, step
 * order, an absent unit, a pulled cable, cleanup and the report file.
 */
#include "core/app/runreportwriter.h"
#include "core/process/processmessage.h"
#include "core/process/processreport.h"
#include "core/process/processrun.h"

#include "processrunfixture.h"
#include "processsteps.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using namespace test;
using R = UnitRoutine;
using Cmd = SimulatedCommand;

// Builders for the expected command log: a start or stop of a command with its group and code, and
// the Status command on group 3 that follows each held command three times.
constexpr Cmd start(int group, int code) { return {Cmd::Kind::Start, group, code}; }
constexpr Cmd stop(int group, int code) { return {Cmd::Kind::Stop, group, code}; }
constexpr Cmd status3{Cmd::Kind::Status, 3, 0};

// Mixes the gtest base with ProcessRunFixture, so each test reaches sim, faults, host and clock
// directly and gets a fresh set of them.
class ProcessRunTest : public ::testing::Test, public ProcessRunFixture {
protected:
    /// The camcorder calls of the run, Vorn_Open first.
    QList<UnitRoutine> recordedRun(const QList<ProcessStep> &steps, ProcessResult *out = nullptr)
    {
        // Recording is switched on only around the run, so the returned list holds only the calls
        // the run itself made.
        faults.recordCalls(true);
        const ProcessResult result = run(steps);
        faults.recordCalls(false);
        if (out)
            *out = result;
        return faults.recordedCalls();
    }

    // Reads the No of every report entry in order, so a loop shows as repeated Nos, such as {1, 2,
    // 1, 2, 1, 2, 3}.
    QList<int> executedNos(const ProcessResult &result) const
    {
        QList<int> nos;
        for (const RunStep &s : result.report.steps())
            nos << s.No;
        return nos;
    }
};

// ---- Every kind of step, with the unit calls it makes ----

struct KindCase {
    const char *name;
    ProcessStep step;
    bool writeEnabled; ///< write-enable on before the run
    // Expected unit routines in call order.
    QList<UnitRoutine> calls;
    // Expected simulator command log.
    QList<SimulatedCommand> commands;
    Verdict verdict;
    // Texts the host was told during the run.
    QStringList told;
    int testByteAfter; ///< 1:30 after the run
};

// gtest prints a parameter with this in failure output, so a failing case is named instead of
// dumped as bytes.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

class StepKinds : public ProcessRunTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StepKinds, MakeTheUnitCallsOfTheirKind)
{
    const KindCase &c = GetParam();
    // 5A and A5 are the values the model's write-enable list asks for; without them the Write case
    // below is refused (see WriteRefused).
    if (c.writeEnabled) {
        sim.setByte(WePage, WeF0, 0x5A);
        sim.setByte(WePage, WeF1, 0xA5);
    }
    ProcessResult result;
    // button() gives the single step No 1, so it is the only place in the run.
    const QList<UnitRoutine> calls = recordedRun(button({c.step}), &result);

    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(sim.commandLog(), c.commands);
    // Whatever the kind, no command may still be running when the run ends.
    EXPECT_TRUE(sim.runningCommands().isEmpty());
    EXPECT_EQ(result.verdict(), c.verdict);
    EXPECT_EQ(host.told, c.told);
    EXPECT_EQ(sim.byteAt(TestPage, TestAddress), c.testByteAfter);
    EXPECT_EQ(result.end, ProcessEnd::Ended);
    EXPECT_FALSE(sim.subPageMode());
}

// A command step opens the unit, starts the command, stops it after its hold, then makes three
// status calls.
const QList<UnitRoutine> heldCommand{R::Vorn_Open,       R::NVorn_Cmd_Start, R::NVorn_Cmd_Stop,
                                     R::NVorn_Status,    R::NVorn_Status,    R::NVorn_Status};

// Run set to "No" makes the run skip the step: the NotRun case sees only Vorn_Open and a NotSet
// verdict, and the test byte is unchanged even though write-enable was on.
ProcessStep notRun(ProcessStep s)
{
    s.Run = QStringLiteral("No");
    return s;
}

// A VCR-type command logs group 24, a camera command group 40. A write 1:30 = 3C with write-enable
// on turns the test byte from 11 to 3C. A judge against 11 passes on the byte's starting value,
// while 12 gives NG and tells "NG".
INSTANTIATE_TEST_SUITE_P(
    Kinds, StepKinds,
    ::testing::Values(
        KindCase{"VcrCommand", commandStep("VCR", "0A", "0"), false, heldCommand,
                 {start(24, 0x0A), stop(24, 0x0A), status3, status3, status3}, Verdict::Ok, {},
                 TestByteBefore},
        KindCase{"CameraCommand", commandStep("Cam", "21", "1"), false, heldCommand,
                 {start(40, 0x21), stop(40, 0x21), status3, status3, status3}, Verdict::Ok, {},
                 TestByteBefore},
        // An empty, an old "VTR" or any other Mode is a VCR command.
        KindCase{"EmptyModeIsVcr", commandStep("", "0B", "0"), false, heldCommand,
                 {start(24, 0x0B), stop(24, 0x0B), status3, status3, status3}, Verdict::Ok, {},
                 TestByteBefore},
        KindCase{"VtrIsVcr", commandStep("VTR", "0B", "0"), false, heldCommand,
                 {start(24, 0x0B), stop(24, 0x0B), status3, status3, status3}, Verdict::Ok, {},
                 TestByteBefore},
        KindCase{"Write", writeStep("1", "30", "3C"), true, {R::Vorn_Open, R::SVorn_Write}, {},
                 Verdict::Ok, {}, 0x3C},
        KindCase{"WriteRefused", writeStep("1", "30", "3C"), false,
                 {R::Vorn_Open, R::SVorn_Write}, {}, Verdict::Error, {"Execution error"},
                 TestByteBefore},
        // Every address is written, 10..FF too.
        KindCase{"WriteHighAddress", writeStep("0", "F0", "5A"), false,
                 {R::Vorn_Open, R::SVorn_Write}, {}, Verdict::Ok, {}, TestByteBefore},
        KindCase{"JudgePasses", judgeStep("1", "30", "11"), false, {R::Vorn_Open, R::SVorn_Read},
                 {}, Verdict::Ok, {}, TestByteBefore},
        KindCase{"JudgeFails", judgeStep("1", "30", "12"), false, {R::Vorn_Open, R::SVorn_Read},
                 {}, Verdict::Ng, {"NG"}, TestByteBefore},
        KindCase{"WaitForTime", waitStep("2"), false, {R::Vorn_Open}, {}, Verdict::Ok, {},
                 TestByteBefore},
        KindCase{"WaitForTheOperator", keyStep("Press OK"), false, {R::Vorn_Open}, {},
                 Verdict::Ok, {}, TestByteBefore},
        KindCase{"NotRun", notRun(writeStep("1", "30", "3C")), true, {R::Vorn_Open}, {},
                 Verdict::NotSet, {}, TestByteBefore},
        // A step that does not read sends nothing ("xx" is no address 00).
        KindCase{"AddressNotHex", writeStep("1", "xx", "3C"), true, {R::Vorn_Open}, {},
                 Verdict::Error, {"Execution error"}, TestByteBefore},
        KindCase{"UnknownModeNo",
                 [] {
                     // ModeNo 3 differs from the 0, 1 and 2 the helpers set, and the run answers
                     // it with an execution error and no call after Vorn_Open.
                     ProcessStep s = writeStep("1", "30", "3C");
                     s.ModeNo = 3;
                     return s;
                 }(),
                 true, {R::Vorn_Open}, {}, Verdict::Error, {"Execution error"},
                 TestByteBefore}),
    [](const ::testing::TestParamInfo<KindCase> &p) { return std::string(p.param.name); });

// Only the second command is preceded by a stop with its own group 40 and code 21; the first
// starts directly.
TEST_F(ProcessRunTest, ASecondCommandFirstStopsWithItsOwnGroupAndCode)
{
    run(button({commandStep("VCR", "0A", "0"), commandStep("Cam", "21", "0")}));
    EXPECT_EQ(sim.commandLog(),
              (QList<Cmd>{start(24, 0x0A), stop(24, 0x0A), status3, status3, status3,
                          stop(40, 0x21), start(40, 0x21), stop(40, 0x21), status3, status3,
                          status3}));
}

// A 75 s hold plus a 75 s wait sleeps 150000 ms and shows one time per second, 150 in all. The
// hold shows h:m:s unpadded, 75 s as 0:1:15. Entry 75 is the wait's first, 75 s left, whose
// seconds part is 15; entry 145 has 5 s left, shown as 05.
TEST_F(ProcessRunTest, AHoldLastsItsSecondsAndShowsTheTimeLeft)
{
    run(button({commandStep("VCR", "0A", "75"), waitStep("75")}));
    EXPECT_EQ(clock.sleptMs(), 150000);
    ASSERT_EQ(host.shownTimes.size(), 150);
    EXPECT_EQ(host.shownTimes.first(), QStringLiteral("0:1:15"));
    EXPECT_EQ(host.shownTimes.at(74), QStringLiteral("0:0:1"));
    // A wait shows the seconds part of what is left, as two digits.
    EXPECT_EQ(host.shownTimes.at(75), QStringLiteral("15"));
    EXPECT_EQ(host.shownTimes.at(145), QStringLiteral("05"));
    // 3725 s is 1 h, 2 min and 5 s.
    EXPECT_EQ(ProcessRun::holdTimeText(3725), QStringLiteral("1:2:5"));
    // Event 0 announces step 1, so event 1 is the second step.
    EXPECT_EQ(host.events.value(1), QStringLiteral("step 2 of 2: No 2"));
}

// The clock starts 30 s before midnight: 60 s of hold plus 45 s of wait moves it 105 s, and the
// wait starts 0:00:30 into the next day, yet each step keeps its full duration.
TEST_F(ProcessRunTest, AHoldAcrossMidnightLastsItsFullTime)
{
    const QDateTime before(QDate(2026, 12, 31), QTime(23, 59, 30));
    clock.set(before);
    ProcessResult result = run(button({commandStep("Cam", "21", "60"), waitStep("45")}));
    EXPECT_EQ(clock.now(), before.addSecs(105));
    ASSERT_EQ(result.report.steps().size(), 2);
    EXPECT_EQ(result.report.steps().at(0).durationMs, 60000);
    EXPECT_EQ(result.report.steps().at(1).time, QDateTime(QDate(2027, 1, 1), QTime(0, 0, 30)));
    EXPECT_EQ(result.report.steps().at(1).durationMs, 45000);
}

TEST_F(ProcessRunTest, ANgLoopRepeatsUntilTheJudgementPasses)
{
    // The camcorder takes the byte only after the second NG.
    host.onTell = [this](const QString &text) {
        // Once two NGs have been told, the byte becomes 3C, so the third pass of the judge passes.
        if (text == QLatin1String("NG") && host.told.count(text) == 2)
            sim.setByte(TestPage, TestAddress, 0x3C);
    };
    const ProcessResult result =
        run(button({waitStep("1"), judgeStep("1", "30", "3C", 1), enableF0(false)}));

    EXPECT_EQ(host.told, (QStringList{"NG", "NG"}));
    // Wait, NG back to 1, wait, NG back to 1, wait, pass, then step 3; three 1 s waits make the
    // 3000 ms slept.
    EXPECT_EQ(executedNos(result), (QList<int>{1, 2, 1, 2, 1, 2, 3}));
    EXPECT_EQ(result.report.steps().at(1).next, 1);
    EXPECT_EQ(result.report.steps().at(1).verdict, Verdict::Ng);
    // The first judge entry's NG is superseded by a later pass, and the overall verdict is Ok
    // because of that.
    EXPECT_TRUE(result.report.steps().at(1).superseded);
    EXPECT_FALSE(result.report.steps().at(5).superseded);
    EXPECT_EQ(result.verdict(), Verdict::Ok);
    EXPECT_EQ(clock.sleptMs(), 3000);
}

// Every pass adds two report entries and one NG, so the run gives up after MaxPasses passes; the
// wait at place 3 is never reached, hence nothing slept.
TEST_F(ProcessRunTest, ALoopThatCannotPassEndsAfterItsBudget)
{
    // Write-enable is off: the write is refused on every pass, and the judgement fails.
    const ProcessResult result = run(button({writeStep("1", "30", "3C"),
                                             judgeStep("1", "30", "3C", 1), waitStep("1")}));
    EXPECT_EQ(result.end, ProcessEnd::Failed);
    EXPECT_EQ(result.report.steps().size(), 2 * ProcessRun::MaxPasses);
    EXPECT_EQ(host.told.count(QStringLiteral("NG")), ProcessRun::MaxPasses);
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("Step No 1 (Write 1:30 = 3C) came "
                                                        "round 1000 times")));
    EXPECT_EQ(clock.sleptMs(), 0);
}

/// A judge step reads its byte back as a failed read, no data or a value.
struct ReadCase {
    const char *name;
    // Passed to setByte as it stands.
    int byte;            ///< 1:30 (-1: no data)
    bool addressFails;   ///< every read of 1:30 fails (-4)
    // Hex text the judge step expects.
    const char *expected;
    const char *value;   ///< what the report says was read
    // Verdict of the judge's report entry.
    Verdict verdict;
    // How the whole run ends.
    ProcessEnd end;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class JudgeReads : public ProcessRunTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(JudgeReads, CompareOnlyABytesValue)
{
    const ReadCase &c = GetParam();
    sim.setByte(TestPage, TestAddress, c.byte);
    // Marks the test byte's address as failing only when the case asks for it.
    faults.setFailingAddress(TestPage, TestAddress, c.addressFails);
    faults.recordCalls(true);
    const ProcessResult result = run(button({judgeStep("1", "30", c.expected), waitStep("1")}));

    ASSERT_FALSE(result.report.steps().isEmpty());
    const RunStep &judged = result.report.steps().first();
    EXPECT_EQ(judged.value, QString::fromLatin1(c.value));
    EXPECT_EQ(judged.verdict, c.verdict);
    EXPECT_EQ(result.end, c.end);
    // A failed read is tried again before it counts.
    EXPECT_EQ(faults.recordedCalls().count(R::SVorn_Read), c.addressFails ? 7 : 1);
    // A read that fails for good ends the run at the judge: one report entry, an Error verdict and
    // a reason naming page and address.
    if (c.end == ProcessEnd::Failed) {
        EXPECT_EQ(judged.unitError, QStringLiteral("SVorn_Read = -4"));
        EXPECT_EQ(result.report.steps().size(), 1);
        EXPECT_EQ(result.verdict(), Verdict::Error);
        EXPECT_TRUE(result.reason.contains(QStringLiteral("page 1 address 30 failed (error -4)")));
    }
}

// In the last case a read error of -4 has the low byte FC, yet the judgement must still be NG and
// the run Failed.
INSTANTIATE_TEST_SUITE_P(
    Reads, JudgeReads,
    ::testing::Values(
        // Compared as numbers: a read of "5" equals "05".
        ReadCase{"OneDigitEqualsTwo", 0x05, false, "05", "5", Verdict::Ok, ProcessEnd::Ended},
        ReadCase{"Different", 0x06, false, "05", "6", Verdict::Ng, ProcessEnd::Ended},
        // No data reads "FFFF": never a byte, even against an expected FF.
        ReadCase{"NoDataIsNg", -1, false, "FF", "FFFF", Verdict::Ng, ProcessEnd::Ended},
        // "-4" would read as -4; against FC (its low byte) it must not pass either.
        ReadCase{"FailedReadIsNgAndEndsTheRun", 0xFC, true, "FC", "-4", Verdict::Ng,
                 ProcessEnd::Failed}),
    [](const ::testing::TestParamInfo<ReadCase> &p) { return std::string(p.param.name); });

TEST_F(ProcessRunTest, ANextStepOutsideTheStepsGoesOnWithTheNextStep)
{
    // 0 is the default, 3 lies past the two steps and -1 below them; each must fall through to
    // place 2.
    for (const int nextStep : {0, 3, -1}) {
        // The host lives for the whole test, so its told list is cleared before each of the three
        // runs.
        host.told.clear();
        const ProcessResult result =
            run(button({judgeStep("1", "30", "3C", nextStep), waitStep("1")}));
        EXPECT_EQ(executedNos(result), (QList<int>{1, 2})) << nextStep;
        EXPECT_EQ(result.report.steps().at(0).next, 2);
        EXPECT_EQ(result.verdict(), Verdict::Ng);
        EXPECT_EQ(host.told, QStringList{"NG"});
    }
}

// Nos 30, 10 and 20 sort to judge, 2 s wait, 1 s wait, numbered 1..3; the judge's NextStep 1 is
// its own place. The test byte is 11, so the judge passes and the run goes on, sleeping 2000 +
// 1000 = 3000 ms.
TEST_F(ProcessRunTest, StepsRunInRisingNoAndNextStepCountsTheirPlaces)
{
    // Nos with gaps are numbered 1..n first, as the run numbers its working table.
    QList<ProcessStep> steps = button({waitStep("1"), judgeStep("1", "30", "11", 1),
                                       waitStep("2")});
    steps[0].No = 30;
    steps[1].No = 10;
    steps[2].No = 20;
    host.stopAfterNgs = 3; // a fault here would loop for ever
    const ProcessResult result = run(steps);
    EXPECT_EQ(host.events, (QStringList{"step 1 of 3: No 1", "step 2 of 3: No 2",
                                        "step 3 of 3: No 3"}));
    EXPECT_EQ(result.report.steps().at(0).action, QStringLiteral("Judge 1:30 = 11"));
    EXPECT_EQ(clock.sleptMs(), 3000);
}

// With no steps not even Vorn_Open is called.
TEST_F(ProcessRunTest, AButtonWithoutStepsEndsAtOnceWithoutTheUnit)
{
    faults.recordCalls(true);
    const ProcessResult result = run({});
    EXPECT_TRUE(faults.recordedCalls().isEmpty());
    EXPECT_EQ(result.end, ProcessEnd::Ended);
    EXPECT_EQ(result.verdict(), Verdict::NotSet);
}

// With the unit absent, the run stops after the failed open: no steps, nothing slept, an Error
// verdict and a reason giving the open's error -2.
TEST_F(ProcessRunTest, AUnitThatDoesNotOpenEndsTheRunBeforeAnyStep)
{
    faults.setUnitAbsent(true);
    faults.recordCalls(true);
    const ProcessResult result = run(button({enableF0(true), waitStep("5")}));
    EXPECT_EQ(faults.recordedCalls(), QList<UnitRoutine>{R::Vorn_Open});
    EXPECT_EQ(result.end, ProcessEnd::Failed);
    EXPECT_TRUE(result.unitNotOpened);
    EXPECT_TRUE(result.report.steps().isEmpty());
    EXPECT_EQ(result.verdict(), Verdict::Error);
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("The interface unit did not open at "
                                                        "port 378 (error -2).")));
    EXPECT_EQ(clock.sleptMs(), 0);
    // The end message has two boxes: first the fixed text checked here, then the end box titled
    // with the button title.
    const ProcessMessage m = processMessage(result, QStringLiteral("Test button"));
    ASSERT_EQ(m.boxes.size(), 2);
    EXPECT_EQ(m.boxes.first().text, QStringLiteral("電源をいれてください。"));
    EXPECT_TRUE(m.boxes.last().text.startsWith(QStringLiteral("     Execution End\nThe "
                                                              "interface unit did not open")));
    EXPECT_EQ(m.boxes.last().title, QStringLiteral("Test button"));
}

// ---- Stop, wherever it comes ----

struct StopCase {
    const char *name;
    // The host asks for Stop during the step with this number; -1 turns it off.
    int stopAtStepNo;
    // Fake clock time in ms at which the host asks for Stop; -1 turns it off.
    qint64 stopAtMs;
    // Number of NGs after which the host asks for Stop; -1 turns it off.
    int stopAfterNgs;
    // The operator answers the key prompt with Stop.
    bool operatorStops;
    // Nos of the report entries, in order.
    QList<int> executed;
    bool stopBox;     ///< "        Stop" before the end
    // Milliseconds the fake clock slept during the run.
    qint64 sleptMs;
};

void PrintTo(const StopCase &c, std::ostream *os)
{
    *os << c.name;
}

class StopPoints : public ProcessRunTest, public ::testing::WithParamInterface<StopCase> {};

/// Write-enable on, a held command, a wait, the operator, a judge that loops until stopped,
/// write-enable off.
QList<ProcessStep> stoppableButton()
{
    // Places: 1 and 2 switch write-enable on, 3 holds a command 2 s, 4 waits 3 s, 5 prompts, 6
    // judges 1:30 against 3C, which the byte 11 never meets, and loops to 4. Places 7 and 8 are
    // never reached, so switching write-enable off is left to the run's cleanup.
    return button({enableF0(true), enableF1(true), commandStep("VCR", "0A", "2"),
                   waitStep("3"), keyStep("Press OK"), judgeStep("1", "30", "3C", 4),
                   enableF0(false), enableF1(false)});
}

// Whatever the stop point, the run ends Stopped, and its cleanup writes both write-enable bytes
// back to 00 and records that in the report.
TEST_P(StopPoints, EndTheRunThereAndLeaveTheCamcorderSafe)
{
    const StopCase &c = GetParam();
    host.stopAtStepNo = c.stopAtStepNo;
    host.stopAtMs = c.stopAtMs;
    host.stopAfterNgs = c.stopAfterNgs;
    if (c.operatorStops)
        host.replies = {OperatorReply::Stop};
    const ProcessResult result = run(stoppableButton());

    EXPECT_EQ(result.end, ProcessEnd::Stopped);
    EXPECT_EQ(result.verdict(), Verdict::Stopped);
    EXPECT_EQ(executedNos(result), c.executed);
    EXPECT_EQ(result.stoppedInHold, c.stopBox);
    EXPECT_EQ(clock.sleptMs(), c.sleptMs);
    // No command left running, write-enable written back to 00, and the report says so.
    EXPECT_TRUE(sim.runningCommands().isEmpty());
    EXPECT_FALSE(writeEnabled());
    EXPECT_FALSE(sim.subPageMode());
    EXPECT_TRUE(result.report.cleanup().contains(
        QStringLiteral("Write-enable switched off: 0:F0, 0:F1.")));
    EXPECT_FALSE(result.report.unsafe());

    const ProcessMessage m = processMessage(result, QStringLiteral("Test button"));
    // A Stop box comes before the end box only when the stop came during a hold.
    ASSERT_EQ(m.boxes.size(), c.stopBox ? 2 : 1);
    if (c.stopBox) {
        EXPECT_EQ(m.boxes.first().text, QStringLiteral("        Stop"));
    }
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("     Execution End"));
    EXPECT_EQ(m.boxes.last().title, QStringLiteral("Test button"));
}

// Slept times trace the steps: the 2 s hold stopped at 1000 ms; 3500 ms is the 2 s hold plus 1.5 s
// of the 3 s wait; 5000 ms is hold plus wait before the prompt; 11000 ms is the hold plus three 3
// s waits, one per NG.
INSTANTIATE_TEST_SUITE_P(
    Stops, StopPoints,
    ::testing::Values(
        // Asked for during step 2, seen before step 3.
        StopCase{"BetweenSteps", 2, -1, -1, false, {1, 2}, false, 0},
        // The held command is stopped first (the command log shows the stop).
        StopCase{"DuringTheHold", -1, 1000, -1, false, {1, 2, 3}, true, 1000},
        StopCase{"DuringTheWait", -1, 3500, -1, false, {1, 2, 3, 4}, false, 3500},
        StopCase{"AtTheOperator", -1, -1, -1, true, {1, 2, 3, 4, 5}, false, 5000},
        // A judgement that never passes loops until Stop, seen between its steps.
        StopCase{"InAJudgeLoop", -1, -1, 3, false, {1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6}, false,
                 11000}),
    [](const ::testing::TestParamInfo<StopCase> &p) { return std::string(p.param.name); });

// Stopped 500 ms into a 5 s hold: the log holds only the start and its stop, with no status calls
// after them.
TEST_F(ProcessRunTest, StopDuringAHoldStopsTheHeldCommandBeforeTheRunEnds)
{
    host.stopAtMs = 500;
    run(button({commandStep("Cam", "22", "5"), waitStep("1")}));
    EXPECT_EQ(sim.commandLog(), (QList<Cmd>{start(40, 0x22), stop(40, 0x22)}));
}

// Steps 3, 4 and 5 each tell an execution error with unit error -2. The end message names the
// command left running by its group 24, written 18 in hex, and says write-enable stayed on.
TEST_F(ProcessRunTest, ACablePulledMidRunIsReportedAndTheCamcorderSaidUnsafe)
{
    // The cable comes out during the hold: its stop fails, every call after it too.
    clock.actAfter(1000, [this] { faults.pullCableAfter(0); });
    const ProcessResult result = run(button({enableF0(true), enableF1(true),
                                             commandStep("VCR", "0A", "2"), enableF0(false),
                                             enableF1(false)}));

    EXPECT_EQ(host.told, (QStringList{"Execution error", "Execution error", "Execution error"}));
    EXPECT_EQ(result.verdict(), Verdict::Error);
    ASSERT_EQ(result.report.steps().size(), 5);
    EXPECT_EQ(result.report.steps().at(2).unitError, QStringLiteral("NVorn_Cmd_Stop = -2"));
    EXPECT_EQ(result.report.steps().at(3).unitError, QStringLiteral("SVorn_Write = -2"));
    EXPECT_TRUE(result.report.unsafe());
    const QString end = processMessage(result, QStringLiteral("B")).boxes.last().text;
    EXPECT_TRUE(end.startsWith(QStringLiteral("     Execution End\n")));
    EXPECT_TRUE(end.contains(QStringLiteral("Command 18 is left running")));
    EXPECT_TRUE(end.contains(QStringLiteral("The camcorder is left write-enabled")));
    // Reconnected, the simulator shows the VCR command it never got a stop for is still running.
    faults.reconnectCable();
    EXPECT_EQ(sim.runningCommands(), (QList<std::pair<int, int>>{{24, 0x0A}}));
}

// A run that ends Ended with an Ok verdict does no cleanup, so write-enable stays on and only the
// end box is shown.
TEST_F(ProcessRunTest, ACleanEndLeavesTheCamcorderAsTheStepsMadeIt)
{
    const ProcessResult result = run(button({enableF0(true), enableF1(true)}));
    EXPECT_TRUE(writeEnabled());
    EXPECT_FALSE(result.report.cleanedUp());
    EXPECT_EQ(processMessage(result, QStringLiteral("B")).boxes.size(), 1);
}

// Data "zz" fails before anything is sent; the run still ends Ended, but its Error verdict makes
// the cleanup switch write-enable off again.
TEST_F(ProcessRunTest, AnExecutionErrorEndSwitchesOffWhatTheStepsSwitchedOn)
{
    // The run goes through, but a step failed: its write-enable does not stay on.
    const ProcessResult result =
        run(button({enableF0(true), enableF1(true), writeStep("1", "30", "zz")}));
    EXPECT_EQ(result.end, ProcessEnd::Ended);
    EXPECT_EQ(result.verdict(), Verdict::Error);
    EXPECT_FALSE(writeEnabled());
    EXPECT_EQ(result.report.failures().value(0),
              QStringLiteral("Step No 3 (Write 1:30 = zz): Data \"zz\" is not two hex digits. "
                             "Nothing was sent."));
}

// Write-enable is on, so the write passes and the judge reads back the 3C it wrote. Each entry's
// next is the following place, and 0 after the last step.
TEST_F(ProcessRunTest, TheReportKeepsEachPassOfEachStep)
{
    sim.setByte(WePage, WeF0, 0x5A);
    sim.setByte(WePage, WeF1, 0xA5);
    const ProcessResult result = run(button({writeStep("1", "30", "3C"), waitStep("2"),
                                             judgeStep("1", "30", "3C"),
                                             commandStep("Cam", "21", "1")}));
    ASSERT_EQ(result.report.steps().size(), 4);
    const RunStep &w = result.report.steps().at(0);
    EXPECT_EQ(w.kind, QStringLiteral("Write"));
    EXPECT_EQ(w.address, QStringLiteral("1:30"));
    EXPECT_EQ(w.written, QStringLiteral("3C"));
    EXPECT_EQ(w.verdict, Verdict::Ok);
    EXPECT_EQ(w.durationMs, 0);
    EXPECT_EQ(w.next, 2);
    const RunStep &wait = result.report.steps().at(1);
    EXPECT_EQ(wait.kind, QStringLiteral("Wait"));
    EXPECT_EQ(wait.durationMs, 2000);
    const RunStep &j = result.report.steps().at(2);
    EXPECT_EQ(j.kind, QStringLiteral("Judge"));
    EXPECT_EQ(j.value, QStringLiteral("3C"));
    EXPECT_EQ(j.limits, QStringLiteral("x = 3C"));
    // The judge starts exactly 2 s after the write, the length of the wait between them.
    EXPECT_EQ(j.time, w.time.addSecs(2));
    const RunStep &c = result.report.steps().at(3);
    EXPECT_EQ(c.kind, QStringLiteral("Command"));
    EXPECT_EQ(c.address, QStringLiteral("40"));
    EXPECT_EQ(c.written, QStringLiteral("21"));
    EXPECT_EQ(c.next, 0);
    EXPECT_EQ(result.verdict(), Verdict::Ok);
}

// The facts come from the source record and the result: database path, button, title and model,
// then outcome, an empty reason and the verdict. The step row's time is the fake clock's starting
// value.
TEST_F(ProcessRunTest, TheReportFileNamesTheRunAndEachStep)
{
    const ProcessResult result = run(button({judgeStep("1", "30", "3C"), waitStep("1")}));
    const ProcessReportSource source{QStringLiteral("/home/Model/Process/Demo.prs"), 13,
                                     QStringLiteral("Judge that fails (NG)"),
                                     QStringLiteral("PRC")};
    const QString csv =
        QString::fromUtf8(RunReportWriter::csv(result.report, processReportFacts(result, source)));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("database,/home/Model/Process/Demo.prs\r\n"
                                              "button,13\r\n"
                                              "title,Judge that fails (NG)\r\n"
                                              "model,PRC\r\n"
                                              "outcome,Ended\r\n"
                                              "reason,\r\n"
                                              "verdict,NG\r\n")))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n1,1,Judge 1:30 = 3C,1,NG,11,x = 3C,,,2,"
                                            "2026-01-05T10:00:00.000,Judge,1:30,0,no\r\n")))
        << csv.toStdString();
}

} // namespace
} // namespace tavrel
