// The end of an adjustment run as the run screen and tavrelctl both word it.

#include "core/adjust/adjustmentmessage.h"
#include "core/adjust/adjustmentresult.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A clean-up that left the camcorder safe. In the Ng and Stopped cases these lines go to the
// terminal and stay out of the screen's text.
const QStringList safeCleanup{QStringLiteral("The camcorder was returned to normal mode."),
                              QStringLiteral("Write-enable switched off: 1:10.")};
// A clean-up added with unsafe = true. The cases expect these lines appended to the message text,
// one per line, and no terminal lines.
const QStringList unsafeCleanup{
    QStringLiteral("The camcorder is left write-enabled: switching write-enable off failed."),
    QStringLiteral("Write-enable entry 1:10:55 could not be switched off (-2).")};

// Builds a result with the given end. Ng and Failed get the NG text and title, and Failed also
// gets a unit reason. Every end but Ended and NoData gets the clean-up, so only the ends that stop
// early carry one.
AdjustmentResult ended(AdjustmentEnd end, const QStringList &cleanup = {}, bool unsafe = false)
{
    AdjustmentResult r;
    r.end = end;
    if (end == AdjustmentEnd::Ng || end == AdjustmentEnd::Failed) {
        r.ngText = QStringLiteral("NG - ''Adjust the focus''");
        r.ngTitle = QStringLiteral("Tavrel - Action:''Check''");
    }
    if (end == AdjustmentEnd::Failed)
        r.reason = QStringLiteral("Step No 1 (Check) failed at the unit: SVorn_Read = -4.");
    if (end != AdjustmentEnd::Ended && end != AdjustmentEnd::NoData)
        r.report.addCleanup(cleanup, unsafe);
    return r;
}

// One table row: the result handed to adjustmentMessage, and the text, title, icon and terminal
// lines it must produce.
struct MessageCase {
    const char *name;
    AdjustmentResult result;
    QString text;
    QString title;
    MsgIcon icon;
    QStringList terminalLines;
};

// Prints only the case name, so a failing row is reported by its name instead of by its raw
// fields.
void PrintTo(const MessageCase &c, std::ostream *os)
{
    *os << c.name;
}

class MessageTable : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageTable, WordsTheEnd)
{
    const MessageCase &c = GetParam();
    // The button title Focus comes out as the title only in the Ended case; the other rows expect
    // Tavrel or the NG title.
    const AdjustmentMessage m = adjustmentMessage(c.result, QStringLiteral("Focus"), 2);
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.terminalLines, c.terminalLines);
}

// A failure with no NG text or title. Its clean-up is empty and adds no lines, so the expected
// text is the reason alone and the title falls back to Tavrel.
AdjustmentResult failedWithoutStep()
{
    AdjustmentResult r;
    r.end = AdjustmentEnd::Failed;
    r.reason = QStringLiteral("Step No 2 goes to No 9, which this sequence does not have.");
    r.report.addCleanup({}, false);
    return r;
}

// The last argument names each row after its name field, giving tests such as
// Ends/MessageTable.WordsTheEnd/Failed.
INSTANTIATE_TEST_SUITE_P(
    Ends, MessageTable,
    ::testing::Values(
        // The screen's icon: none.
        MessageCase{"NoData", ended(AdjustmentEnd::NoData), "Data is not set.", "Tavrel",
                    MsgIcon::None, {}},
        MessageCase{"Ended", ended(AdjustmentEnd::Ended), "     Execution End", "Focus",
                    MsgIcon::None, {}},
        // A safe clean-up is for a terminal only; the screen shows the end alone.
        MessageCase{"Ng", ended(AdjustmentEnd::Ng, safeCleanup), "NG - ''Adjust the focus''",
                    "Tavrel - Action:''Check''", MsgIcon::Critical, safeCleanup},
        MessageCase{"Stopped", ended(AdjustmentEnd::Stopped, safeCleanup), "        Stop",
                    "Tavrel", MsgIcon::None, safeCleanup},
        // A camcorder that may be unsafe is said in the message itself.
        MessageCase{"NgUnsafe", ended(AdjustmentEnd::Ng, unsafeCleanup, true),
                    "NG - ''Adjust the focus''\n" + unsafeCleanup.join('\n'),
                    "Tavrel - Action:''Check''", MsgIcon::Critical, {}},
        MessageCase{"StoppedUnsafe", ended(AdjustmentEnd::Stopped, unsafeCleanup, true),
                    "        Stop\n" + unsafeCleanup.join('\n'), "Tavrel",
                    MsgIcon::Exclamation, {}},
        // A failure names itself before the clean-up, all in the one last message.
        MessageCase{"Failed", ended(AdjustmentEnd::Failed, safeCleanup),
                    "NG - ''Adjust the focus''\nStep No 1 (Check) failed at the unit: "
                    "SVorn_Read = -4.\n" + safeCleanup.join('\n'),
                    "Tavrel - Action:''Check''", MsgIcon::Critical, {}},
        MessageCase{"FailedWithoutAStep", failedWithoutStep(),
                    "Step No 2 goes to No 9, which this sequence does not have.", "Tavrel",
                    MsgIcon::Exclamation, {}}),
    [](const ::testing::TestParamInfo<MessageCase> &p) { return std::string(p.param.name); });

} // namespace
} // namespace tavrel
