/*
 * Tests that a WRITE with verify reads back every byte it sends, lists each mismatch, and reports
 * it in the failure message. The fixture's READ first fills the grids from the simulated
 * camcorder. Each test then alters the camcorder or the grids and writes. The checks cover the
 * outcome, the differences, the message text, and that the camcorder ends out of sub page mode
 * with byte 1:10 back at 00. The last test checks PageImage::differences directly: its ordering,
 * its markers and its page filter.
 */
#include "core/transfer/pageimage.h"
#include "core/transfer/transfermessage.h"

#include "simulatedkqz.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrel {
namespace {

using Routine = SimulatedCamcorder::Routine;

/// A WRITE with verify against the simulated camcorder, after a READ filled the grids.
class WriteVerify : public ::testing::Test, public test::SimulatedKqz {};

// One row of the table: the test instance whose parameter is this row's index sets the tab,
// arranges, writes, and compares against these expectations.
struct VerifyCase {
    const char *name;
    TransferScope scope;
    int tab; ///< current tab for one page
    /// What happens to the camcorder or the grids between the READ and the WRITE.
    std::function<void(WriteVerify &)> arrange;
    CommandOutcome outcome;
    /// The differences: page, address, sent, read back ("" for nothing read).
    std::vector<std::tuple<int, int, QString, QString>> differences;
    const char *line; ///< a part of the failure line, or nullptr
};

class WriteVerifyCases : public WriteVerify, public ::testing::WithParamInterface<int> {};

// The table is rebuilt on each call, both for its size at instantiation and for the row each test
// copies, so no row keeps state between tests.
std::vector<VerifyCase> verifyCases()
{
    return {
        {"every page reads back as sent", TransferScope::AllPages, 0, [](WriteVerify &) {},
         CommandOutcome::Done, {}, nullptr},
        {"a byte the camcorder changes on its own", TransferScope::AllPages, 0,
         [](WriteVerify &f) {
             // The grid now sends 5A, while the pressed key makes page 0 address 20 read back 99
             // whatever is written, until releaseAllKeys.
             f.tabs.grid(0).setCell(0x20, StoreCell::byte(0x5A));
             f.unit.pressKey(0, 0x20, 0x99);
         },
         CommandOutcome::Failed,
         {{0, 0x20, "5A", "99"}},
         "Page 0 did not verify: address 20 sent 5A, read back 99."},
        {"a sub page written alone verifies in sub page mode", TransferScope::OnePage, 3,
         [](WriteVerify &f) { f.unit.pressKey(0x17, 0x05, 0x42); }, CommandOutcome::Failed,
         {{0x17, 0x05, "75", "42"}},
         "Page 17 did not verify: address 05 sent 75, read back 42."},
        {"an address the camcorder refuses", TransferScope::AllPages, 0,
         [](WriteVerify &f) {
             // The fault wrapper refuses address 3F of page 1, so nothing is read back there and
             // the difference carries an empty string.
             f.tabs.grid(1).setCell(0x3F, StoreCell::byte(0x01));
             f.faults.setFailingAddress(1, 0x3F);
         },
         CommandOutcome::Failed,
         {{1, 0x3F, "01", ""}},
         "Page 1 did not verify: address 3F sent 01, read back nothing."},
        {"an address sent without data is not compared", TransferScope::AllPages, 0,
         [](WriteVerify &f) {
             // Neither an empty cell nor a no-data cell is compared, so the pressed keys under
             // them cause no difference and the write is Done.
             f.tabs.grid(0).setCell(0x05, StoreCell());
             f.tabs.grid(0).setCell(0x06, StoreCell::noData());
             f.unit.pressKey(0, 0x05, 0x99);
             f.unit.pressKey(0, 0x06, 0x98);
         },
         CommandOutcome::Done, {}, nullptr},
        {"a byte that reads back as no data", TransferScope::OnePage, 2,
         [](WriteVerify &f) { f.unit.setByte(0x0A, 0x80, -1); }, CommandOutcome::Failed,
         {{0x0A, 0x80, "20", "xx"}},
         "Page A did not verify: address 80 sent 20, read back xx."},
    };
}

TEST_P(WriteVerifyCases, ReadsBackWhatWasWritten)
{
    // Copied out of the temporary table, so the row outlives the vector it came from.
    const VerifyCase c = verifyCases()[std::size_t(GetParam())];
    SCOPED_TRACE(c.name);
    // Tabs 0 to 3 hold pages 0, 1, A and 17. So tab 3 writes sub page 17 alone, and tab 2 writes
    // page A; their sent values are what the READ put in the grid.
    tabs.setCurrentTab(c.tab);
    c.arrange(*this);
    const CommandOutcome outcome = transfer.writeCommand(c.scope, {});
    EXPECT_EQ(outcome, c.outcome);
    std::vector<std::tuple<int, int, QString, QString>> got;
    for (const CellDifference &d : transfer.verifyDifferences())
        got.emplace_back(d.page, d.address, d.thisSide.text(), d.thatSide.text());
    EXPECT_EQ(got, c.differences);
    const TransferMessage m = transferMessage(true, outcome, transfer.lastReport(), faults);
    EXPECT_TRUE(m.show);
    if (c.line) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Data Write Failed.\n")))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromLatin1(c.line))) << m.text.toStdString();
    } else {
        EXPECT_EQ(m.text, QStringLiteral("Data Write Completed."));
    }
    // Whatever the verify found, the camcorder is left safe.
    EXPECT_FALSE(unit.subPageMode());
    // The setting's write-enable byte 1:10 ends at 00 on success and failure alike.
    EXPECT_EQ(unit.byteAt(1, 0x10), 0x00);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteVerifyCases,
                         ::testing::Range(0, int(verifyCases().size())));

// Pressed keys on page 0 addresses 00 to 0B give 12 differences but one failure line. That line
// names the first eight, ending at address 07, and counts 12 − 8 = 4 more.
TEST_F(WriteVerify, ManyDifferencesOnAPageMakeOneLineThatCountsTheRest)
{
    for (int a = 0; a < 12; ++a)
        unit.pressKey(0, a, 0xEE);
    EXPECT_EQ(transfer.writeCommand(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(transfer.verifyDifferences().size(), 12u);
    ASSERT_EQ(transfer.lastReport().failures().size(), 1);
    EXPECT_TRUE(transfer.lastReport().failures().first().endsWith(
        QStringLiteral("07 sent 07, read back EE and 4 more.")))
        << transfer.lastReport().failures().first().toStdString();
}

TEST_F(WriteVerify, OneByteReadsBackWhatWasWritten)
{
    unit.pressKey(0, 0x20, 0x99);
    // OneData takes page, address and value as hex text and verifies that one byte the same way a
    // page write does.
    EXPECT_EQ(transfer.writeCommand(TransferScope::OneData, {"0", "20", "5A"}),
              CommandOutcome::Failed);
    ASSERT_EQ(transfer.verifyDifferences().size(), 1u);
    EXPECT_EQ(transfer.verifyDifferences().front().thatSide.text(), QStringLiteral("99"));
    const TransferMessage m =
        transferMessage(true, CommandOutcome::Failed, transfer.lastReport(), faults);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Data Write Failed.\n"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(
        QStringLiteral("Page 0 did not verify: address 20 sent 5A, read back 99.")))
        << m.text.toStdString();
    EXPECT_FALSE(unit.subPageMode());

    // The key is released, so this write to sub page 17 verifies, and its SVorn_Read count is the
    // baseline with verify on.
    unit.releaseAllKeys();
    faults.resetCallCounts();
    EXPECT_EQ(transfer.writeCommand(TransferScope::OneData, {"17", "05", "42"}),
              CommandOutcome::Done);
    EXPECT_TRUE(transfer.verifyDifferences().empty());
    const int readsVerified = faults.callCount(Routine::SVorn_Read);

    // Verify off: no read back.
    unit.pressKey(0, 0x20, 0x99);
    transfer.setVerify(false);
    faults.resetCallCounts();
    EXPECT_EQ(transfer.writeCommand(TransferScope::OneData, {"0", "20", "5A"}),
              CommandOutcome::Done);
    // With verify off, the same one-byte write makes exactly one SVorn_Read fewer. The pressed key
    // at 20 no longer fails it, since nothing is read back.
    EXPECT_EQ(faults.callCount(Routine::SVorn_Read), readsVerified - 1);
}

TEST_F(WriteVerify, VerifyOffWritesWithoutReadingBack)
{
    unit.pressKey(0, 0x20, 0x99);
    transfer.setVerify(false);
    faults.resetCallCounts();
    EXPECT_EQ(transfer.writeCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    // With verify off, no page is read back at all, even though the pressed key would have made a
    // difference.
    EXPECT_EQ(faults.callCount(Routine::SVorn_Page_Read), 0);
    EXPECT_TRUE(transfer.verifyDifferences().empty());
}

TEST_F(WriteVerify, VerifyReadsEachPageOnceAndAGoodWriteForgetsTheLastDifferences)
{
    unit.pressKey(0, 0x20, 0x99);
    EXPECT_EQ(transfer.writeCommand(TransferScope::AllPages, {}), CommandOutcome::Failed);
    unit.releaseAllKeys();
    faults.resetCallCounts();
    // The second write is Done and clears the differences left by the first, failed one.
    EXPECT_EQ(transfer.writeCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    EXPECT_TRUE(transfer.verifyDifferences().empty());
    // As many page reads as pages written: no more than a READ costs.
    EXPECT_EQ(faults.callCount(Routine::SVorn_Page_Read), tabs.TabCount());
}

TEST_F(WriteVerify, CameraLostWhileReadingBackEndsTheWrite)
{
    // The switch to normal mode (three calls), write-enable on, the switch to normal mode of
    // the write itself and the first page's write go through; the cable comes out before its
    // read back.
    transfer.setLinkCheck([] { return Result<void>(); });
    // The link check is replaced by one that returns Result<void>() each time, so the failure
    // comes only from the cable the wrapper pulls.
    faults.pullCableAfter(8);
    EXPECT_EQ(transfer.writeCommand(TransferScope::AllPages, {}), CommandOutcome::Failed);
    const QStringList lines = transfer.lastReport().failures();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("could not be read back to verify")))
        << lines.join('\n').toStdString();
    // Only the first page was written: once its read back is lost, no later page is sent.
    EXPECT_EQ(faults.callCount(Routine::SVorn_PWrite), 1);
}

// ---- Differences of two images ----

TEST(PageImageDifferences, CellsThatDifferByPageThenAddress)
{
    // The two images are filled so that the test covers a no-data cell, an equal cell, a cell
    // present on one side only, and a page out of range.
    PageImage a;
    PageImage b;
    a.set(0x17, 0xF0, StoreCell::noData());
    b.set(0x17, 0xF0, StoreCell::byte(0x5A));
    a.set(0, 0x3F, StoreCell::byte(0x12));
    b.set(0, 0x3F, StoreCell::byte(0x12)); // equal: no line
    a.set(0, 0x40, StoreCell::byte(0x01));
    b.set(0, 0x01, StoreCell::byte(0x02)); // a page of a has nothing here
    a.set(300, 1, StoreCell::byte(1));     // outside the image: ignored

    const auto all = PageImage::differences(a, b);
    QStringList lines;
    for (const CellDifference &d : all)
        lines << differenceLine(d);
    // The lines are ordered by page, then address. "-" marks a cell one image does not hold, and
    // "xx" marks no data.
    EXPECT_EQ(lines, (QStringList{"0 01 - 02", "0 40 01 -", "17 F0 xx 5A"}));

    // The page range {0, 0} keeps only page 0's two differences and drops page 17's.
    const auto onlyPage0 = PageImage::differences(a, b, {0, 0});
    EXPECT_EQ(onlyPage0.size(), 2u);
    EXPECT_TRUE(PageImage::differences(a, a).empty());
}

} // namespace
} // namespace tavrel
