#include "core/app/runreport.h"
#include "core/app/runreportwriter.h"

#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

const QDateTime at(QDate(2026, 1, 5), QTime(10, 0, 1, 250));

/// The run's verdict is the largest of its steps', raised by a stop and by failure lines.
struct VerdictCase {
    const char *name;
    QList<Verdict> steps;
    bool stopped;
    bool failureLine;
    Verdict expected;
};

class RunVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(RunVerdict, IsTheMaximum)
{
    const VerdictCase &c = GetParam();
    RunReport report;
    for (Verdict v : c.steps)
        report.addStep(QStringLiteral("step"), v, at);
    if (c.stopped)
        report.setStopped();
    if (c.failureLine)
        report.add(QStringLiteral("the unit refused"));
    EXPECT_EQ(report.verdict(), c.expected);
    EXPECT_EQ(report.ok(), !c.stopped && !c.failureLine);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunVerdict,
    ::testing::Values(
        // A run that judged nothing is never OK.
        VerdictCase{"NothingJudged", {}, false, false, Verdict::NotSet},
        VerdictCase{"AllOk", {Verdict::Ok, Verdict::Ok}, false, false, Verdict::Ok},
        VerdictCase{"NotSetStepsDoNotHideOk", {Verdict::NotSet, Verdict::Ok}, false, false,
                    Verdict::Ok},
        VerdictCase{"OneNgAmongOk", {Verdict::Ok, Verdict::Ng, Verdict::Ok}, false, false,
                    Verdict::Ng},
        VerdictCase{"NgThenStopped", {Verdict::Ng}, true, false, Verdict::Stopped},
        VerdictCase{"StopBeforeAnyStep", {}, true, false, Verdict::Stopped},
        VerdictCase{"ErrorOutranksStop", {Verdict::Ok, Verdict::Error}, true, false,
                    Verdict::Error},
        VerdictCase{"AFailureLineIsAnError", {Verdict::Ok}, false, true, Verdict::Error},
        VerdictCase{"AGuardFailureAfterAStop", {Verdict::Ok}, true, true, Verdict::Error}),
    [](const ::testing::TestParamInfo<VerdictCase> &p) { return p.param.name; });

TEST(RunReportMerge, NumbersTheStepsOnAndKeepsTheStop)
{
    RunReport first;
    first.addStep(QStringLiteral("a"), Verdict::Ok, at);
    first.add(QStringLiteral("one"));
    RunReport second;
    second.addStep(QStringLiteral("b"), Verdict::Ng, at);
    second.setStopped();
    second.add(QStringLiteral("two"));
    first.merge(second);
    ASSERT_EQ(first.steps().size(), 2);
    EXPECT_EQ(first.steps().at(1).number, 2);
    EXPECT_EQ(first.steps().at(1).action, QStringLiteral("b"));
    EXPECT_EQ(first.failures(), (QStringList{"one", "two"}));
    EXPECT_TRUE(first.stopped());
}

/// Two steps, one with a text that needs quoting in CSV, one NG with limits.
RunReport smallReport()
{
    RunReport report;
    report.addStep(QStringLiteral("Read page 0"), Verdict::Ok, at, QStringLiteral("5A"));
    RunStep &check = report.addStep(QStringLiteral("Check \"IRIS\", page 1"), Verdict::Ng, at,
                                    QStringLiteral("12"), QStringLiteral("5 <= x <= 10"));
    check.attempts = 3;
    report.add(QStringLiteral("Page 1: out of limits."));
    return report;
}

TEST(RunReportWriter, Json)
{
    EXPECT_EQ(QString::fromUtf8(RunReportWriter::json(smallReport())),
              QStringLiteral(R"({
    "failures": [
        "Page 1: out of limits."
    ],
    "steps": [
        {
            "action": "Read page 0",
            "attempts": 1,
            "limits": "",
            "number": 1,
            "time": "2026-01-05T10:00:01.250",
            "value": "5A",
            "verdict": "OK"
        },
        {
            "action": "Check \"IRIS\", page 1",
            "attempts": 3,
            "limits": "5 <= x <= 10",
            "number": 2,
            "time": "2026-01-05T10:00:01.250",
            "value": "12",
            "verdict": "NG"
        }
    ],
    "stopped": false,
    "verdict": "Error"
}
)"));
}

TEST(RunReportWriter, Csv)
{
    EXPECT_EQ(QString::fromUtf8(RunReportWriter::csv(smallReport())),
              QStringLiteral("number,action,attempts,verdict,value,limits,time\r\n"
                             "1,Read page 0,1,OK,5A,,2026-01-05T10:00:01.250\r\n"
                             "2,\"Check \"\"IRIS\"\", page 1\",3,NG,12,5 <= x <= 10,"
                             "2026-01-05T10:00:01.250\r\n"));
}

TEST(RunReportWriter, AFailedWriteSaysWhyAndLeavesTheVerdict)
{
    test::TempHome home;
    const RunReport report = smallReport();
    // A folder where the file should go: the file cannot be written.
    const QString folder = home.file(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(RunReportWriter::write(report, folder).error().text.isEmpty());
    EXPECT_EQ(report.verdict(), Verdict::Error);

    const QString json = home.file(QStringLiteral("run.json"));
    EXPECT_TRUE(RunReportWriter::write(report, json));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), RunReportWriter::json(report));
}

} // namespace
} // namespace tavrel
