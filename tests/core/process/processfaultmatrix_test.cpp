// The fault matrix of the process run: every demo button on the simulated camcorder behind the
// fault wrapper, with the cable pulled after each camcorder call of its healthy run and each
// single call failing in turn. Whatever happens, the run reports once and clearly, claims
// nothing it did not do, leaves no command running, and leaves the camcorder in normal mode
// with write-enable off, or its end message says it could not.

#include "core/process/processdemodata.h"
#include "core/process/processmessage.h"

#include "processrunfixture.h"

#include <gtest/gtest.h>

#include <QMap>

namespace tavrel {
namespace {

using namespace test;

/// The demo buttons' numbers, in order.
QList<int> demoButtons()
{
    QList<int> buttons;
    for (const ProcessStep &s : processdemo::buttonSteps()) {
        if (!buttons.contains(s.ButtonNo))
            buttons << s.ButtonNo;
    }
    return buttons;
}

QList<ProcessStep> stepsOf(int buttonNo)
{
    QList<ProcessStep> steps;
    for (const ProcessStep &s : processdemo::buttonSteps()) {
        if (s.ButtonNo == buttonNo)
            steps << s;
    }
    return steps;
}

enum class Fault { None, CableOut, CallFails };

struct MatrixCase {
    std::string name;
    int button = 0;
    Fault fault = Fault::None;
    int call = 0; ///< calls that go through before the fault
};

void PrintTo(const MatrixCase &c, std::ostream *os)
{
    *os << c.name;
}

/// What a run of a button showed: its result, the boxes told during it and at its end.
struct Shown {
    ProcessResult result;
    QStringList told;
    ProcessMessage end;
};

Shown runButton(ProcessRunFixture &f, int buttonNo)
{
    const QList<ProcessStep> steps = stepsOf(buttonNo);
    Shown shown;
    shown.result = f.run(steps);
    shown.told = f.host.told;
    shown.end = processMessage(shown.result, steps.first().ButtonTitle);
    return shown;
}

QList<UnitRoutine> healthyCalls(int buttonNo)
{
    ProcessRunFixture healthy;
    healthy.faults.recordCalls(true);
    runButton(healthy, buttonNo);
    healthy.faults.recordCalls(false);
    return healthy.faults.recordedCalls();
}

std::string buttonName(int buttonNo)
{
    return QStringLiteral("Button%1").arg(buttonNo, 2, 10, QLatin1Char('0')).toStdString();
}

std::vector<MatrixCase> matrixCases()
{
    std::vector<MatrixCase> cases;
    for (const int b : demoButtons()) {
        cases.push_back({buttonName(b) + "_Healthy", b});
        const QList<UnitRoutine> calls = healthyCalls(b);
        for (int n = 0; n < calls.size(); ++n) {
            const std::string at = QStringLiteral("%1_%2")
                                       .arg(n + 1, 2, 10, QLatin1Char('0'))
                                       .arg(QLatin1String(routineName(calls.at(n))))
                                       .toStdString();
            cases.push_back({buttonName(b) + "_CableOutAtCall" + at, b, Fault::CableOut, n});
            cases.push_back({buttonName(b) + "_FailCall" + at, b, Fault::CallFails, n});
        }
    }
    return cases;
}

class ProcessFaultMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(ProcessFaultMatrix, ReportsOnceClaimsNothingUndoneAndEndsSafe)
{
    const MatrixCase &mc = GetParam();
    ProcessRunFixture f;
    switch (mc.fault) {
    case Fault::None:
        break;
    case Fault::CableOut:
        f.faults.pullCableAfter(mc.call);
        break;
    case Fault::CallFails:
        f.faults.failCallAfter(mc.call);
        break;
    }
    const Shown shown = runButton(f, mc.button);
    const RunReport &report = shown.result.report;
    QStringList boxes;
    for (const ProcessMessageBox &b : shown.end.boxes)
        boxes << b.text;
    SCOPED_TRACE((shown.told + boxes).join(QStringLiteral("\n---\n")).toStdString());

    // A healthy run ends as its title says.
    const QString title = stepsOf(mc.button).first().ButtonTitle;
    if (mc.fault == Fault::None) {
        EXPECT_EQ(report.verdict(), title.endsWith(QStringLiteral("(NG)")) ? Verdict::Ng
                                                                            : Verdict::Ok);
        EXPECT_TRUE(report.failures().isEmpty());
    }

    // One clear report: a box told during the run for each step that failed or judged NG,
    // one end message titled with the button, a failed run saying why.
    int errors = 0;
    int ngs = 0;
    for (const RunStep &s : report.steps()) {
        errors += s.verdict == Verdict::Error ? 1 : 0;
        ngs += s.verdict == Verdict::Ng ? 1 : 0;
    }
    EXPECT_EQ(shown.told.count(QStringLiteral("Execution error")), errors);
    EXPECT_EQ(shown.told.count(QStringLiteral("NG")), ngs);
    ASSERT_FALSE(shown.end.boxes.isEmpty());
    ASSERT_LE(shown.end.boxes.size(), 2);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("     Execution End")));
    EXPECT_EQ(shown.end.boxes.last().title, title);
    if (shown.result.end == ProcessEnd::Failed) {
        EXPECT_FALSE(shown.result.reason.isEmpty());
        EXPECT_TRUE(boxes.last().contains(shown.result.reason));
    }
    if (report.verdict() == Verdict::Error) {
        ASSERT_FALSE(report.failures().isEmpty());
        for (const QString &line : report.failures())
            EXPECT_FALSE(line.trimmed().isEmpty());
    }
    // Nothing goes wrong without a fault.
    if (mc.fault == Fault::None) {
        EXPECT_NE(report.verdict(), Verdict::Error);
    }

    // Nothing claimed that was not done: a write the report calls OK reached the camcorder,
    // a command it calls OK was started and stopped there, a judgement it calls OK read the
    // byte it expected.
    f.faults.setFaults(UnitFaults{});
    QMap<QString, QString> lastWritten;
    for (const RunStep &s : report.steps()) {
        if (s.verdict != Verdict::Ok)
            continue;
        if (s.kind == QLatin1String("Write"))
            lastWritten[s.address] = s.written;
        if (s.kind == QLatin1String("Judge")) {
            EXPECT_EQ(s.limits, QStringLiteral("x = ") + s.value.rightJustified(2, u'0'));
        }
        if (s.kind == QLatin1String("Command")) {
            const int code = s.written.toInt(nullptr, 16);
            const int group = s.address.toInt();
            EXPECT_TRUE(f.sim.commandLog().contains(
                SimulatedCommand{SimulatedCommand::Kind::Start, group, code}));
            EXPECT_TRUE(f.sim.commandLog().contains(
                SimulatedCommand{SimulatedCommand::Kind::Stop, group, code}));
        }
    }
    // The test byte is written by the buttons alone, and only with write-enable on.
    if (lastWritten.contains(QStringLiteral("1:30"))) {
        EXPECT_EQ(f.sim.byteAt(TestPage, TestAddress),
                  lastWritten.value(QStringLiteral("1:30")).toInt(nullptr, 16));
    }

    // No command left running, normal mode, write-enable off: or the end says otherwise.
    const QString end = boxes.last();
    if (!f.sim.runningCommands().isEmpty()) {
        EXPECT_TRUE(end.contains(QStringLiteral("left running")));
    }
    EXPECT_FALSE(f.sim.subPageMode());
    if (f.writeEnabled()) {
        EXPECT_TRUE(end.contains(QStringLiteral("write-enabled")));
    }
    if (report.unsafe()) {
        EXPECT_TRUE(end.contains(QStringLiteral(" left ")));
    }
}

INSTANTIATE_TEST_SUITE_P(DemoButtons, ProcessFaultMatrix, ::testing::ValuesIn(matrixCases()),
                         [](const ::testing::TestParamInfo<MatrixCase> &p) {
                             return p.param.name;
                         });

} // namespace
} // namespace tavrel
