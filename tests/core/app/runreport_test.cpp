/*
 * Checks RunReport and RunReportWriter. RunReport collects numbered steps with verdicts, failure
 * lines, a stop flag and clean-up lines. RunReportWriter renders a report plus an engine's facts
 * as JSON or CSV and writes it to a file. The verdict is the highest verdict among steps not
 * marked superseded, raised to Stopped by a stop and to Error by any failure line; clean-up never
 * changes it. Merging appends the other report's steps with numbers that continue on, and it keeps
 * that report's failures, clean-up, stop and unsafe flag.
 */
#include "core/app/runreport.h"
#include "core/app/runreportwriter.h"

#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A fixed time lets the outputs be compared as exact strings; its milliseconds appear as ".250".
const QDateTime at(QDate(2026, 1, 5), QTime(10, 0, 1, 250));

/// The run's verdict is the largest of its steps', raised by a stop and by failure lines.
struct VerdictCase {
    const char *name;
    QList<Verdict> steps;
    bool stopped;
    // When set, the test adds one failure line with add().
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
    // ok() depends only on the stop and failure lines, not on step verdicts, so NothingJudged and
    // OneNgAmongOk expect true.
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

// A superseded step is left out of the verdict.
TEST(RunVerdict, LeavesOutAPassALaterPassReplaced)
{
    RunReport report;
    // A judgement that failed, then passed on the next pass of its loop.
    report.addStep(QStringLiteral("Judge"), Verdict::Ng, at).superseded = true;
    report.addStep(QStringLiteral("Judge"), Verdict::Ok, at);
    EXPECT_EQ(report.verdict(), Verdict::Ok);
    // A third step that is not superseded brings NG back, which shows that the flag on each step
    // decides, not the step's name.
    report.addStep(QStringLiteral("Judge"), Verdict::Ng, at);
    EXPECT_EQ(report.verdict(), Verdict::Ng);
}

TEST(RunReportMerge, NumbersTheStepsOnAndKeepsTheStopAndTheCleanUp)
{
    RunReport first;
    first.addStep(QStringLiteral("a"), Verdict::Ok, at);
    first.add(QStringLiteral("one"));
    first.addCleanup({QStringLiteral("off")}, false);
    RunReport second;
    second.addStep(QStringLiteral("b"), Verdict::Ng, at);
    second.setStopped();
    second.add(QStringLiteral("two"));
    second.addCleanup({QStringLiteral("left on")}, true);
    first.merge(second);
    ASSERT_EQ(first.steps().size(), 2);
    // The merged step is numbered after the first report's steps, so "b" becomes 2.
    EXPECT_EQ(first.steps().at(1).number, 2);
    EXPECT_EQ(first.steps().at(1).action, QStringLiteral("b"));
    // Failure lines keep their order: the first report's, then the other's.
    EXPECT_EQ(first.failures(), (QStringList{"one", "two"}));
    EXPECT_TRUE(first.stopped());
    EXPECT_EQ(first.cleanup(), (QStringList{"off", "left on"}));
    // The other report's clean-up was flagged unsafe, and that flag carries over into the merge.
    EXPECT_TRUE(first.unsafe());
}

TEST(RunReportCleanUp, NeverChangesTheVerdict)
{
    RunReport report;
    report.addStep(QStringLiteral("Check"), Verdict::Ng, at);
    report.setStopped();
    EXPECT_FALSE(report.cleanedUp());
    // The second argument marks this clean-up as leaving the unit unsafe.
    report.addCleanup({QStringLiteral("The camcorder is left write-enabled.")}, true);
    EXPECT_TRUE(report.cleanedUp());
    EXPECT_TRUE(report.unsafe());
    EXPECT_EQ(report.verdict(), Verdict::Stopped);
    // Clean-up lines are not failure lines.
    EXPECT_TRUE(report.failures().isEmpty());
}

/// Two steps, one with a text that needs quoting in CSV, one NG with limits from a sequence,
/// and a clean-up.
RunReport smallReport()
{
    RunReport report;
    report.addStep(QStringLiteral("Read page 0"), Verdict::Ok, at, QStringLiteral("5A"));
    RunStep check;
    // "No" is stored as it is given and is separate from "number", which addStep assigns by
    // position; it shows as 2 in the outputs.
    check.No = 7;
    check.action = QStringLiteral("Check \"IRIS\", page 1");
    check.attempts = 3;
    check.verdict = Verdict::Ng;
    check.value = QStringLiteral("12");
    check.limits = QStringLiteral("5 <= x <= 10");
    check.written = QStringLiteral("91");
    check.unitError = QStringLiteral("SVorn_Read = -5");
    check.next = 9;
    check.time = at;
    check.kind = QStringLiteral("Judge");
    check.address = QStringLiteral("1:20");
    check.durationMs = 125;
    // Although this NG step is superseded, the failure line added below still makes the report's
    // verdict Error.
    check.superseded = true;
    report.addStep(check);
    report.add(QStringLiteral("Page 1: out of limits."));
    report.addCleanup({QStringLiteral("Write-enable switched off: 1:10.")}, false);
    return report;
}

/// What an engine adds: a text, a number and a list of numbers.
const RunReportFacts facts{{QStringLiteral("title"), QStringLiteral("Focus, near"), {}},
                           {QStringLiteral("button"), 3, {}},
                           {QStringLiteral("memories"), QVariantList{5, 0}, QStringLiteral("M")}};

TEST(RunReportWriter, Json)
{
    // Keys come out sorted, with the facts mixed in at the top level. A step added without a
    // duration shows null, and its attempts default to 1.
    EXPECT_EQ(QString::fromUtf8(RunReportWriter::json(smallReport(), facts)),
              QStringLiteral(R"({
    "button": 3,
    "cleanup": {
        "lines": [
            "Write-enable switched off: 1:10."
        ],
        "ran": true,
        "unsafe": false
    },
    "failures": [
        "Page 1: out of limits."
    ],
    "memories": [
        5,
        0
    ],
    "steps": [
        {
            "action": "Read page 0",
            "address": "",
            "attempts": 1,
            "durationMs": null,
            "kind": "",
            "limits": "",
            "next": 0,
            "no": 0,
            "number": 1,
            "superseded": false,
            "time": "2026-01-05T10:00:01.250",
            "unitError": "",
            "value": "5A",
            "verdict": "OK",
            "written": ""
        },
        {
            "action": "Check \"IRIS\", page 1",
            "address": "1:20",
            "attempts": 3,
            "durationMs": 125,
            "kind": "Judge",
            "limits": "5 <= x <= 10",
            "next": 9,
            "no": 7,
            "number": 2,
            "superseded": true,
            "time": "2026-01-05T10:00:01.250",
            "unitError": "SVorn_Read = -5",
            "value": "12",
            "verdict": "NG",
            "written": "91"
        }
    ],
    "stopped": false,
    "title": "Focus, near",
    "verdict": "Error"
}
)"));
}

TEST(RunReportWriter, Csv)
{
    // Facts come first, and a list fact is expanded into one row per element, named by its prefix
    // and 1-based index (M1, M2). Summary rows and failures follow, then a blank line, the header
    // and one row per step. Every line ends in CRLF. A field with a comma is wrapped in quotes and
    // its own quotes are doubled.
    EXPECT_EQ(QString::fromUtf8(RunReportWriter::csv(smallReport(), facts)),
              QStringLiteral("title,\"Focus, near\"\r\n"
                             "button,3\r\n"
                             "M1,5\r\n"
                             "M2,0\r\n"
                             "verdict,Error\r\n"
                             "stopped,no\r\n"
                             "cleanup,yes\r\n"
                             "unsafe,no\r\n"
                             "failure,Page 1: out of limits.\r\n"
                             "\r\n"
                             "number,no,action,attempts,verdict,value,limits,written,unitError,"
                             "next,time,kind,address,durationMs,superseded\r\n"
                             "1,0,Read page 0,1,OK,5A,,,,0,2026-01-05T10:00:01.250,,,,no\r\n"
                             "2,7,\"Check \"\"IRIS\"\", page 1\",3,NG,12,5 <= x <= 10,91,"
                             "SVorn_Read = -5,9,2026-01-05T10:00:01.250,Judge,1:20,125,yes"
                             "\r\n"));
}

TEST(RunReportWriter, AFailedWriteSaysWhyAndLeavesTheVerdict)
{
    test::TempHome home;
    const RunReport report = smallReport();
    // A folder where the file should go: the file cannot be written.
    const QString folder = home.file(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder already stands at the target path, so writing fails. The failure must explain
    // itself and must not change the report.
    EXPECT_FALSE(RunReportWriter::write(report, folder).error().text.isEmpty());
    EXPECT_EQ(report.verdict(), Verdict::Error);

    const QString json = home.file(QStringLiteral("run.json"));
    EXPECT_TRUE(RunReportWriter::write(report, json));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file written at a .json path holds exactly what json() gives without facts.
    EXPECT_EQ(file.readAll(), RunReportWriter::json(report));
}

} // namespace
} // namespace tavrel
