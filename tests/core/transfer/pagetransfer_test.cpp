/*
 * Runs PageTransfer's READ and WRITE commands end to end in two fixtures and checks what a user
 * would meet: the grids, the PageStore layers, the RunReport steps, the one summary message, and a
 * camcorder left in normal mode with write-enable off. SimulatedTransfer drives a
 * SimulatedCamcorder through a FaultInjectingUnit, with tabs, write-enable list and sub page
 * switch loaded from a model setting file, so pulled cables, absent units and failing addresses
 * can be staged. ScriptedTransfer drives the gMock unit of MockedContext, logs every Set and Write
 * call, and pins the exact calls made when one of them fails. Both fixtures go through runCommand,
 * which shows messages in the data screen's order.
 */
#include "core/context/appcontext.h"
#include "core/app/recordingrunhost.h"
#include "core/unit/devicecommands.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"
#include "core/transfer/transfermessage.h"
#include "core/unit/checklink.h"

#include "mockedcontext.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrel {
namespace {

using ::testing::_;
using ::testing::AnyNumber;
using ::testing::Return;

// Appended to the summary in the tests below where a read call answered -2.
const QString linkError = QStringLiteral(
    "Communication error.There is no power supply of the camera or the communication cable "
    "is not connected. The communication address is not correct.");

/// Runs a READ or WRITE and shows its messages as the data screen and tavrelctl do: a failed
/// link check, then the end of the command.
CommandOutcome runCommand(PageTransfer &transfer, AppContext &context, bool writing,
                          TransferScope scope, const CellEntry &entry)
{
    // The command runs to its end before any message is shown; then a link failure comes first and
    // the summary second, so a test sees them in that order.
    const CommandOutcome outcome = writing ? transfer.writeCommand(scope, entry)
                                           : transfer.readCommand(scope, entry);
    // Only a failure of kind Link gets this message; a missing setting file fails the check with
    // no message at all.
    if (transfer.linkFailure().is(ErrorKind::Link)) {
        context.messages().message(linkFailureText(transfer.linkFailure()), programTitle(),
                                   MsgIcon::Critical);
    }
    // transferMessage decides whether a summary is shown; after a failed link check, the tests
    // below see no summary.
    const TransferMessage m =
        transferMessage(writing, outcome, transfer.lastReport(), context.unit());
    if (m.show)
        context.messages().message(m.text, m.title, m.icon);
    return outcome;
}

/// The actions and verdicts of the last command's steps, "Read page 0 OK".
QStringList stepLines(const RunReport &report)
{
    QStringList lines;
    for (const RunStep &s : report.steps())
        lines << s.action + QLatin1Char(' ') + verdictText(s.verdict);
    return lines;
}

/// A model with the pages 0, 1, A and sub page 17, the write-enable byte 1:10:55 on a page
/// with a tab (a page written back as read must not lock the camcorder) and a sub page switch
/// at F:F0.
const char *const setting = "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\n"
                            "No3,0A.17\r\n0A:00-FF\r\n17:00-FF\r\nNo4,1\r\n1:10:55\r\n"
                            "No5,0F,F0,01:00\r\nNo10,..\r\n";

class SimulatedTransfer : public ::testing::Test {
protected:
    // Members are built in declaration order, so home, clock and unit exist when faults and
    // context need them. context reaches the unit only through faults, and transfer uses context's
    // camcorder together with this fixture's store, tabs and view.
    SimulatedTransfer()
        : faults(unit, clock), context(messages, clock, faults, home.path()),
          transfer(context.camcorder(), store, tabs, view)
    {
        useSetting(setting);
        context.selection.ModelName = QStringLiteral("KQZ");
        context.selection.Destination = QStringLiteral("J");
        context.selection.PortAddress = QStringLiteral("378");
        context.selection.Language = 2;
        // The simulated camcorder is given the context's selection and session before any command
        // runs.
        unit.setSelection(&context.selection);
        unit.setModelSession(&context.modelSession);
        // Port 0x378 matches PortAddress "378"; every command below runs on this open unit.
        EXPECT_EQ(faults.Vorn_Open(0x378), 0);
    }

    void useSetting(const char *text)
    {
        home.write(QStringLiteral("KQZ-J.cfg"), text);
        context.selection.SettingFilePath = home.file(QStringLiteral("KQZ-J.cfg"));
        // The transfer takes the sub page switch from the session, as the data screen does.
        ASSERT_TRUE(context.modelSession.load(context.selection.SettingFilePath).ok());
        // With the fixture's setting this gives tabs 0, 1, A and 17, in the order of the No2 and
        // No3 lines.
        tabs.setTabPages(context.modelSession.tabPageTexts());
    }

    /// The text the camcorder holds at page/address, as a grid shows it.
    QString camcorderText(int page, int address) const
    {
        const int b = unit.byteAt(page, address);
        // A negative byteAt means the camcorder holds no byte there, shown as "xx" like a no-data
        // cell; a byte prints with two digits.
        return b < 0 ? QStringLiteral("xx") : StoreCell::byte(b).text();
    }

    CommandOutcome read(TransferScope scope, const CellEntry &entry)
    {
        return runCommand(transfer, context, false, scope, entry);
    }
    CommandOutcome write(TransferScope scope, const CellEntry &entry)
    {
        return runCommand(transfer, context, true, scope, entry);
    }

    void expectCamcorderSafe() const
    {
        EXPECT_FALSE(unit.subPageMode());
        // 0x00 is the off value of the setting's write-enable entry 1:10:55.
        EXPECT_EQ(unit.byteAt(1, 0x10), 0x00) << "write-enable left on";
    }

    test::TempHome home;
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults;
    AppContext context;
    PageStore store;
    PageTabs tabs;
    RecordingRunHost view{clock};
    PageTransfer transfer;
};

TEST_F(SimulatedTransfer, ReadAllPagesFillsGridsAndStoreAndEndsSafe)
{
    tabs.setCurrentTab(3); // a sub page tab is current: normal pages still read normally
    ASSERT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Done);

    // Each of the four tabs must match the camcorder in its grid and in layer 0 of both store
    // tables, and an address counts as present exactly where the camcorder has a byte.
    for (int t = 0; t < 4; ++t) {
        const int page = tabs.tabPageNumber(t);
        for (int a = 0; a < 256; ++a) {
            ASSERT_EQ(tabs.grid(t).cellText(a), camcorderText(page, a)) << page << " " << a;
            ASSERT_EQ(store.WorkData.text(0, a, page), camcorderText(page, a));
            ASSERT_EQ(store.ReadData.text(0, a, page), camcorderText(page, a));
            ASSERT_EQ(store.isPresent(a, page), unit.byteAt(page, a) >= 0);
        }
    }
    EXPECT_EQ(unit.byteAt(0x17, 0xF0), -1); // the default camcorder has no data there
    EXPECT_EQ(store.WorkData.text(0, 0xF0, 0x17), QStringLiteral("xx"));
    // Page 0x07 stays empty: sub page 0x17's bytes are kept under 0x17 only.
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x07));
    EXPECT_EQ(stepLines(transfer.lastReport()),
              (QStringList{"Read page 0 OK", "Read page 1 OK", "Read page A OK",
                           "Read page 17 OK"}));
    EXPECT_EQ(transfer.lastReport().verdict(), Verdict::Ok);
    // One status per page, then an empty status at the end; progress counts pages, so it ends at 4
    // of 4.
    EXPECT_EQ(view.statuses, (QStringList{"Reading: 0", "Reading: 1", "Reading: A",
                                          "Reading: 17", ""}));
    EXPECT_EQ(view.progressMaximum, 4);
    EXPECT_EQ(view.progress.last(), 4);
    // A successful read shows no message, unlike a successful write.
    EXPECT_TRUE(messages.empty());
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, NormalPagesAfterASubPageAreReadInNormalMode)
{
    unit.setByte(0x1A, 0x22, 0x5A); // sub page 1A differs from page A here
    // This setting lists sub page 17 before page A, so the read must go back to normal mode after
    // 17; otherwise page A would come from sub page 1A, which differs at 0x22.
    useSetting("Version=3.1\r\nNo1,KQZ\r\nNo3,17.0A\r\n17:00-FF\r\n0A:00-FF\r\nNo4,1\r\n"
               "1:10:55\r\nNo5,0F,F0,01:00\r\nNo10,..\r\n");
    ASSERT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Done);
    EXPECT_EQ(tabs.grid(1).cellText(0x22), camcorderText(0x0A, 0x22));
    EXPECT_NE(camcorderText(0x0A, 0x22), camcorderText(0x1A, 0x22));
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, ReadOnePageOfASubPageTab)
{
    tabs.setCurrentTab(3);
    // OnePage reads only the current tab's page, 17 here; grid 0 stays empty.
    ASSERT_EQ(read(TransferScope::OnePage, {}), CommandOutcome::Done);
    EXPECT_EQ(tabs.grid(3).cellText(0x05), camcorderText(0x17, 0x05));
    EXPECT_EQ(store.WorkData.text(0, 0x05, 0x17), camcorderText(0x17, 0x05));
    EXPECT_FALSE(tabs.grid(0).cellText(0x05).size());
    EXPECT_EQ(view.statuses.first(), QStringLiteral("Reading: 17"));
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, ReadOneDataStoresUnderThePageAsShownWithTwoDigits)
{
    unit.setByte(0x17, 0x42, 0x05);
    tabs.setCurrentTab(3);
    // CellEntry holds page, address and data texts; "17" stores under 0x17, and the current cell
    // moves to the read address.
    ASSERT_EQ(read(TransferScope::OneData, {"17", "42", ""}), CommandOutcome::Done);
    EXPECT_EQ(store.WorkData.text(0, 0x42, 0x17), QStringLiteral("05"));
    EXPECT_TRUE(store.isPresent(0x42, 0x17));
    EXPECT_EQ(tabs.grid(3).cellText(0x42), QStringLiteral("05"));
    EXPECT_EQ(tabs.Get_CellAddress(), QStringLiteral("42"));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0x07));

    // A byte the camcorder lacks reads as no data: "xx" in the store and the grid, and not
    // present.
    unit.setByte(0x01, 0x43, -1);
    ASSERT_EQ(read(TransferScope::OneData, {"1", "43", ""}), CommandOutcome::Done);
    EXPECT_EQ(store.WorkData.text(0, 0x43, 0x01), QStringLiteral("xx"));
    EXPECT_FALSE(store.isPresent(0x43, 0x01));
    EXPECT_EQ(tabs.grid(1).cellText(0x43), QStringLiteral("xx"));
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, WriteAllPagesSendsEditedCellsAndLeavesNoDataAlone)
{
    ASSERT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Done);
    tabs.grid(0).setCell(0x20, StoreCell::byte(0xEE));
    tabs.grid(3).setCell(0x21, StoreCell::byte(0xDD));
    tabs.grid(2).setCell(0x22, StoreCell()); // an empty cell leaves the camcorder byte alone
    // Bytes to compare after the write: page A at 0x22 behind the emptied cell, and normal page 7
    // under the edited cell of sub page 17.
    const int before = unit.byteAt(0x0A, 0x22);
    const int normalPage7 = unit.byteAt(0x07, 0x21);
    unit.setByte(0x17, 0xF0, 0x99); // the grid shows "xx" here: the byte must stay

    ASSERT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Done);

    EXPECT_EQ(unit.byteAt(0x00, 0x20), 0xEE);
    EXPECT_EQ(unit.byteAt(0x17, 0x21), 0xDD);
    EXPECT_EQ(unit.byteAt(0x07, 0x21), normalPage7); // sub page 17 did not land on page 7
    EXPECT_EQ(unit.byteAt(0x0A, 0x22), before);
    EXPECT_EQ(unit.byteAt(0x17, 0xF0), 0x99);
    // A successful write shows exactly one message, titled Data Write.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Write Completed.")});
    EXPECT_EQ(messages.calls().last().title, QStringLiteral("Data Write"));
    // One step per page: 0, 1, A and 17.
    EXPECT_EQ(transfer.lastReport().steps().size(), 4);
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, WriteOnePageOfASubPageAndOneByte)
{
    tabs.setCurrentTab(3);
    ASSERT_EQ(read(TransferScope::OnePage, {}), CommandOutcome::Done);
    for (int a = 0; a < 0xF0; ++a)
        tabs.grid(3).setCell(a, StoreCell::byte(0x11));
    const int normalPage7 = unit.byteAt(0x07, 0x30);
    // The write lands on sub page 17, not on normal page 7.
    ASSERT_EQ(write(TransferScope::OnePage, {"17", "00", ""}), CommandOutcome::Done);
    EXPECT_EQ(unit.byteAt(0x17, 0x30), 0x11);
    EXPECT_EQ(unit.byteAt(0x07, 0x30), normalPage7);
    expectCamcorderSafe();

    // A one-digit data text is written as 0x07; the data text "xx" then writes nothing, leaves the
    // byte at 0x07 and still ends Done.
    ASSERT_EQ(write(TransferScope::OneData, {"1", "0C", "7"}), CommandOutcome::Done);
    EXPECT_EQ(unit.byteAt(0x01, 0x0C), 0x07);
    ASSERT_EQ(write(TransferScope::OneData, {"1", "0C", "xx"}), CommandOutcome::Done);
    EXPECT_EQ(unit.byteAt(0x01, 0x0C), 0x07);
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, LinkCheckFailuresStopBeforeAnyTransfer)
{
    // A setting file that does not exist fails the link check with no message and no transfer.
    context.selection.SettingFilePath = home.file(QStringLiteral("missing.cfg"));
    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::LinkFailed);
    EXPECT_TRUE(messages.empty());

    useSetting(setting);
    faults.setCamcorderOn(false);
    // Counts start here, so the zero below covers only the WRITE.
    faults.resetCallCounts();
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::LinkFailed);
    EXPECT_EQ(messages.texts().size(), 1);
    // No page reached the camcorder: PWrite was never called.
    EXPECT_EQ(faults.callCount(SimulatedCamcorder::Routine::SVorn_PWrite), 0);
}

TEST_F(SimulatedTransfer, ACommandThatFailsItsLinkCheckReportsNothingOfTheOneBefore)
{
    ASSERT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Done);
    // setLinkCheck replaces the check; this one always fails with kind Link.
    transfer.setLinkCheck([] { return Result<void>(Error{QString(), ErrorKind::Link}); });
    for (const bool writing : {false, true}) {
        EXPECT_EQ(writing ? transfer.writeCommand(TransferScope::AllPages, {})
                          : transfer.readCommand(TransferScope::AllPages, {}),
                  CommandOutcome::LinkFailed);
        // A LinkFailed command leaves an empty report that counts as ok, not the steps of the READ
        // before it.
        EXPECT_TRUE(transfer.lastReport().steps().isEmpty());
        EXPECT_TRUE(transfer.lastReport().ok());
    }
}

TEST_F(SimulatedTransfer, ACamcorderLeftInSubPageModeTakesWriteEnableInNormalMode)
{
    // A cable pulled before a command took the camcorder back leaves it in sub page mode,
    // where page 1 is sub page 11: write-enable 1:10 must not go there.
    transfer.setLinkCheck([] { return Result<void>(); });
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "WRITE" : "READ");
        // Puts the camcorder in sub page mode with the setting's switch, 0F:F0 value 01, before
        // each command; an empty result means the switch went through.
        ASSERT_TRUE(switchPageMode(faults, 0x0F, 0xF0, 0x01).isEmpty());
        ASSERT_TRUE(unit.subPageMode());
        const CommandOutcome outcome = writing ? write(TransferScope::OneData, {"1", "3F", "77"})
                                               : read(TransferScope::OneData, {"1", "3F", ""});
        EXPECT_EQ(outcome, CommandOutcome::Done) << qPrintable(messages.texts().join('\n'));
        if (writing) {
            // The byte reached normal page 1, not sub page 11.
            EXPECT_EQ(unit.byteAt(0x01, 0x3F), 0x77);
        } else {
            EXPECT_EQ(store.WorkData.text(0, 0x3F, 0x01), camcorderText(0x01, 0x3F));
        }
        expectCamcorderSafe();
    }
}

TEST_F(SimulatedTransfer, OneDataReadThatLosesTheCameraStoresNothing)
{
    transfer.setLinkCheck([] { return Result<void>(); });
    context.ReadRetry = true;
    // A byte from an earlier read, which the failed read must not overwrite.
    store.storeRead(0x10, 0x01, StoreCell::byte(0x42));
    // The switch to normal mode, write-enable on and off, the switch to normal mode of the
    // read itself: then the cable comes out.
    faults.pullCableAfter(8);

    EXPECT_EQ(read(TransferScope::OneData, {"1", "10", ""}), CommandOutcome::Failed);

    // Still 42: the failed OneData read stored nothing, not even no data.
    EXPECT_EQ(store.WorkData.text(0, 0x10, 0x01), QStringLiteral("42"));
    // One fault, one report: the summary names the byte and the lost link; the camcorder was
    // never sent to sub page mode, so the failed return to normal mode adds nothing.
    EXPECT_EQ(messages.texts(), QStringList{"Data Read Failed.\nPage 1 address 10 could not be "
                                            "read (-2).\n" + linkError});
    faults.reconnectCable();
}

TEST_F(SimulatedTransfer, ReadRetryGivesUpOnAFailingAddress)
{
    transfer.setLinkCheck([] { return Result<void>(); });
    context.ReadRetry = true;
    // Every read at page 1 address 11 fails; with ReadRetry on, faults counts seven SVorn_Read
    // calls before the command gives up.
    faults.setFailingAddress(0x01, 0x11);
    EXPECT_EQ(read(TransferScope::OneData, {"1", "11", ""}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Read Failed.\nPage 1 address 11 could not be read (-4)."});
    EXPECT_EQ(faults.callCount(SimulatedCamcorder::Routine::SVorn_Read), 7);
    // An unread byte leaves the store empty, not "xx".
    EXPECT_EQ(store.WorkData.text(0, 0x11, 0x01), QString());
}

TEST_F(SimulatedTransfer, APageThatFailsToReadIsReadByteByByteWhenAsked)
{
    transfer.setLinkCheck([] { return Result<void>(); });
    // With setByteFallback(true), a page whose read fails is read again byte by byte, so only the
    // failing address is lost.
    transfer.setByteFallback(true);
    context.ReadRetry = true;
    faults.setFailingAddress(0x01, 0x3F);
    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Read Failed.\nPage 1: address 3F could not be read."});
    // Page 1 address 3F stays empty and not present, every other byte of page 1 is read, and page
    // A after it is read too.
    for (int a = 0; a < 256; ++a) {
        ASSERT_EQ(store.WorkData.text(0, a, 0x01), a == 0x3F ? QString() : camcorderText(1, a))
            << a;
    }
    EXPECT_FALSE(store.isPresent(0x3F, 0x01));
    EXPECT_EQ(tabs.grid(2).cellText(0x00), camcorderText(0x0A, 0x00)); // the pages after it
    expectCamcorderSafe();
}

TEST_F(SimulatedTransfer, APageWriteRefusedAtOneAddressIsReportedPartlyWritten)
{
    transfer.setLinkCheck([] { return Result<void>(); });
    // All of page 1 is set to 0x21, so every address is sent.
    for (int a = 0; a < 256; ++a)
        tabs.grid(1).setCell(a, StoreCell::byte(0x21));
    faults.setFailingAddress(0x01, 0x3F);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    ASSERT_EQ(messages.texts().size(), 1);
    // The summary counts the bytes that arrived, 255 of 256, and names the one that did not.
    EXPECT_TRUE(messages.texts().first().contains(
        "Page 1 (-3): the page was partly written: 255 of 256 bytes arrived; not at address "
        "3F."))
        << qPrintable(messages.texts().first());
    // The neighbour of the refused address was written.
    EXPECT_EQ(unit.byteAt(0x01, 0x40), 0x21);
    expectCamcorderSafe();
}

/// One fault gives one message: the command's summary, whatever failed on the way.
struct FaultCase {
    const char *name;
    bool writing;
    bool unitAbsent;  ///< otherwise the cable comes out after the first call
};

class OneFaultOneReport : public SimulatedTransfer,
                          public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OneFaultOneReport, EndsWithTheSummaryAlone)
{
    const FaultCase &f = GetParam();
    if (f.unitAbsent) {
        // No write-enable list: the link check has nothing to probe and lets the command go.
        useSetting("Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\nNo3,0A.17\r\nNo4,0\r\n"
                   "No5,0F,F0,01:00\r\nNo10,..\r\n");
        faults.setUnitAbsent(true);
    } else {
        transfer.setLinkCheck([] { return Result<void>(); });
        // The link check passes, and the cable comes out after the first unit call, inside the
        // command.
        faults.pullCableAfter(1);
    }
    const CommandOutcome outcome = f.writing
                                       ? write(TransferScope::AllPages, {})
                                       : read(TransferScope::AllPages, {});
    EXPECT_EQ(outcome, CommandOutcome::Failed);
    ASSERT_EQ(messages.texts().size(), 1) << qPrintable(messages.texts().join("\n---\n"));
    EXPECT_TRUE(messages.texts().first().startsWith(f.writing ? "Data Write Failed.\n"
                                                              : "Data Read Failed.\n"));
    EXPECT_LE(messages.texts().first().count("Error: WE"), 2); // start, and end if needed
    faults.setUnitAbsent(false);
    faults.reconnectCable();
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, OneFaultOneReport,
    ::testing::Values(FaultCase{"ReadWithoutUnit", false, true},
                      FaultCase{"WriteWithoutUnit", true, true},
                      FaultCase{"ReadCablePulled", false, false},
                      FaultCase{"WriteCablePulled", true, false}),
    [](const ::testing::TestParamInfo<FaultCase> &p) { return p.param.name; });

TEST_F(SimulatedTransfer, CablePulledDuringWriteIsReportedAndNotCompleted)
{
    transfer.setLinkCheck([] { return Result<void>(); });
    // The cable comes out after six unit calls, inside the WRITE.
    faults.pullCableAfter(6);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    ASSERT_FALSE(messages.texts().isEmpty());
    // No success message slips out before the failure; the failure summary comes last, with the
    // Critical icon.
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Data Write Completed.")));
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("Data Write Failed.\n")));
    EXPECT_EQ(messages.calls().last().icon, MsgIcon::Critical);
    faults.reconnectCable();
}

// ---- Exact failure handling against a scripted unit ----

class ScriptedTransfer : public ::testing::Test, protected test::MockedContext {
protected:
    // Every ScriptedTransfer test uses model M with pages 0 and 1, sub page 17, the single
    // write-enable entry 2:10:55, and the switch 0F:F0, set to 01 for sub page mode and 00 for
    // normal mode. The switch is fixed with setSubPageSwitch, the tabs are set by hand, and the
    // link check always passes, so each test starts straight at the transfer.
    ScriptedTransfer() : transfer(context.camcorder(), store, tabs, view)
    {
        home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo2,00.01\r\n"
                                              "No3,17\r\nNo4,1\r\n2:10:55\r\n"
                                              "No5,0F,F0,01:00\r\nNo10,..\r\n");
        context.selection.SettingFilePath = home.file(QStringLiteral("M-J.cfg"));
        context.selection.Language = 2;
        tabs.setTabPages({"0", "1", "17"});
        transfer.setSubPageSwitch({0x0F, 0xF0, 0x01, 0x00});
        transfer.setLinkCheck([] { return Result<void>(); });
        // Each routine answers 0 by default; SVorn_Set and SVorn_Write also append a line to log,
        // which expectEndedSafe reads.
        ON_CALL(unit, SVorn_Write_Only(_, _, _)).WillByDefault(Return(0));
        ON_CALL(unit, SVorn_Set(_, _, _))
            .WillByDefault([this](std::int16_t, std::int16_t, std::int16_t value) {
                log << QStringLiteral("Set %1").arg(value);
                return VornResult(0);
            });
        ON_CALL(unit, SVorn_Store()).WillByDefault(Return(0));
        ON_CALL(unit, SVorn_Write(_, _, _))
            .WillByDefault([this](std::int16_t page, std::int16_t address, std::int16_t data) {
                // Page and data print in decimal and the address in hex: Write(2, 0x10, 0) logs
                // "Write 2:10:0".
                log << QStringLiteral("Write %1:%2:%3").arg(page).arg(address, 0, 16).arg(data);
                return VornResult(0);
            });
        ON_CALL(unit, SVorn_Set_Data(_, _, _)).WillByDefault(Return(0));
        ON_CALL(unit, SVorn_PWrite(_)).WillByDefault(Return(0));
        ON_CALL(unit, SVorn_Page_Read(_)).WillByDefault(Return(0));
        // Every page-buffer byte reads back as 0x12, the value the read tests find in the store.
        ON_CALL(unit, SVorn_Get_Data(_, _)).WillByDefault(Return(0x12));
        // Tests add expectations for particular calls; every other call is allowed.
        EXPECT_CALL(unit, SVorn_Set(_, _, _)).Times(AnyNumber());
        EXPECT_CALL(unit, SVorn_Write(_, _, _)).Times(AnyNumber());
        EXPECT_CALL(unit, SVorn_Set_Data(_, _, _)).Times(AnyNumber());
        EXPECT_CALL(unit, SVorn_PWrite(_)).Times(AnyNumber());
        EXPECT_CALL(unit, SVorn_Page_Read(_)).Times(AnyNumber());
        EXPECT_CALL(unit, SVorn_Get_Data(_, _)).Times(AnyNumber());
    }

    CommandOutcome read(TransferScope scope, const CellEntry &entry)
    {
        return runCommand(transfer, context, false, scope, entry);
    }
    CommandOutcome write(TransferScope scope, const CellEntry &entry)
    {
        return runCommand(transfer, context, true, scope, entry);
    }

    /// The last switch and byte writes left the camcorder in normal mode with write-enable off.
    void expectEndedSafe() const
    {
        ASSERT_GE(log.size(), 2);
        // The last two logged calls must be the switch to normal mode, Set 0, followed by
        // write-enable entry 2:10 set to 0.
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"Set 0", "Write 2:10:0"}));
    }

    QStringList log;

    test::TempHome home;
    PageStore store;
    PageTabs tabs;
    RecordingRunHost view{clock};
    PageTransfer transfer;
};

TEST_F(ScriptedTransfer, ARefusedPageBufferSkipsThatPageAndGoesOn)
{
    EXPECT_CALL(unit, SVorn_Set_Data(_, _, _)).Times(AnyNumber());
    // The page buffer refuses page 1 address 05, so page 1 is never sent with PWrite, while page 0
    // and sub page 17 (PWrite(7), after one switch to sub page mode) still are.
    EXPECT_CALL(unit, SVorn_Set_Data(1, 0x05, _)).WillOnce(Return(-3));
    EXPECT_CALL(unit, SVorn_PWrite(0)).Times(1);
    EXPECT_CALL(unit, SVorn_PWrite(1)).Times(0);
    EXPECT_CALL(unit, SVorn_PWrite(7)).Times(1); // sub page 17
    EXPECT_CALL(unit, SVorn_Set(0x0F, 0xF0, 0x01)).Times(1);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    expectEndedSafe();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "Data Write Failed.\nPage 1 was not written: address 05 "
                                    "was refused (-3).")});
}

TEST_F(ScriptedTransfer, AFailedPageWriteIsReadBackToSayWhatArrivedAndGoesOn)
{
    // The camcorder holds 12 everywhere after the refused write: all but 3F arrived.
    for (int a = 0; a < 256; ++a)
        tabs.grid(0).setCell(a, StoreCell::byte(a == 0x3F ? 0x34 : 0x12));
    // PWrite of page 0 fails; the page is read back and compared, and then pages 1 and 17 are
    // still written.
    EXPECT_CALL(unit, SVorn_PWrite(0)).WillOnce(Return(-5));
    EXPECT_CALL(unit, SVorn_PWrite(1)).Times(1);
    EXPECT_CALL(unit, SVorn_PWrite(7)).Times(1);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    expectEndedSafe();
    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_EQ(messages.calls().at(0).text,
              QStringLiteral("Data Write Failed.\nCommunication Failed. Page 0 (-5): the page "
                             "was partly written: 255 of 256 bytes arrived; not at address 3F.\n"
                             "Page 0 did not verify: address 3F sent 34, read back 12."));
    EXPECT_EQ(messages.calls().at(0).title, QStringLiteral("Data Write"));
    EXPECT_EQ(messages.calls().at(0).icon, MsgIcon::Critical);
}

TEST_F(ScriptedTransfer, APageWriteThatLosesTheCamcorderEndsTheWrite)
{
    tabs.grid(0).setCell(0x10, StoreCell::byte(0x01));
    // The page write fails and its read-back loses the camcorder: no page after 0 is written, yet
    // the cleanup still runs.
    EXPECT_CALL(unit, SVorn_PWrite(0)).WillOnce(Return(-3));
    EXPECT_CALL(unit, SVorn_Page_Read(0)).WillOnce(Return(-2));
    EXPECT_CALL(unit, SVorn_PWrite(1)).Times(0);
    EXPECT_CALL(unit, SVorn_PWrite(7)).Times(0);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    expectEndedSafe();
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nCommunication Failed. Page 0 (-3): it may be "
                          "partly written; it cannot be read back (-2).\n" + linkError});
}

TEST_F(ScriptedTransfer, ACamcorderThatRefusesWriteEnableIsSentNothing)
{
    // The write-enable entry is refused, so no page data is sent at all.
    EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0x55)).WillOnce(Return(-3));
    EXPECT_CALL(unit, SVorn_Set_Data(_, _, _)).Times(0);
    EXPECT_CALL(unit, SVorn_PWrite(_)).Times(0);
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nWrite-enable entry 2:10:55 could not be switched "
                          "on (-3).\nNothing was written: the camcorder did not take "
                          "write-enable."});
}

TEST_F(ScriptedTransfer, WriteEnableTheUnitRefusedMayBeLeftOn)
{
    // A refused write may still have reached the camcorder: when switching it off fails too,
    // the camcorder may be write-enabled, though nobody knows it is.
    EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0x55)).WillOnce(Return(-3));
    EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0)).Times(2).WillRepeatedly(Return(-3));
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    // Here the summary says "may be left", since the switch on was refused; the next test, where
    // the switch on was taken, says "is left".
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nWrite-enable entry 2:10:55 could not be switched "
                          "on (-3).\nNothing was written: the camcorder did not take "
                          "write-enable.\nThe camcorder may be left write-enabled: switching "
                          "write-enable off failed.\nWrite-enable entry 2:10:55 could not be "
                          "switched off (-3)."});
}

TEST_F(ScriptedTransfer, ACamcorderLeftWriteEnabledOrInSubPageModeIsSaid)
{
    // Switching off is tried twice before the camcorder is reported left write-enabled.
    EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0)).Times(2).WillRepeatedly(Return(-3));
    EXPECT_CALL(unit, SVorn_Get_Byte()).WillRepeatedly(Return(0x07)); // reads back as sent
    // The byte write goes through, so only the failed switch-off makes the command fail.
    EXPECT_EQ(write(TransferScope::OneData, {"1", "0C", "07"}),
              CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nThe camcorder is left write-enabled: switching "
                          "write-enable off failed.\nWrite-enable entry 2:10:55 could not be "
                          "switched off (-3)."});

    messages.clear();
    tabs.setCurrentTab(2); // sub page 17
    // Write-enable now switches off cleanly, so only the mode switch fails.
    EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0)).WillRepeatedly(Return(0));
    // The command's start in normal mode goes through; both switches back fail.
    EXPECT_CALL(unit, SVorn_Set(0x0F, 0xF0, 0x00))
        .Times(3)
        .WillOnce(Return(0))
        .WillRepeatedly(Return(-4));
    EXPECT_EQ(read(TransferScope::OnePage, {}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Read Failed.\nThe camcorder is left in sub page mode: the "
                          "switch back to normal mode failed.\nError: Set = -4"});
}

TEST_F(ScriptedTransfer, AFailedSwitchToSubPageModeSkipsTheSubPages)
{
    // The switch to sub page mode fails: pages 0 and 1 are written, and sub page 17 is not.
    EXPECT_CALL(unit, SVorn_Set(0x0F, 0xF0, 0x01)).WillOnce(Return(-4));
    EXPECT_CALL(unit, SVorn_PWrite(0)).Times(1);
    EXPECT_CALL(unit, SVorn_PWrite(1)).Times(1);
    EXPECT_CALL(unit, SVorn_PWrite(7)).Times(0); // would land on normal page 7
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    expectEndedSafe();
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nError: Set = -4\nThe camcorder did not switch "
                          "to sub page mode: page 17 and the pages after it were not "
                          "written."});
}

TEST_F(ScriptedTransfer, ARefusedByteWriteIsNotCompleted)
{
    // Write-enable goes through, but the byte write itself is refused.
    EXPECT_CALL(unit, SVorn_Write(1, 0x0C, 0x07)).WillOnce(Return(-3));
    EXPECT_EQ(write(TransferScope::OneData, {"1", "0C", "07"}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(),
              QStringList{"Data Write Failed.\nPage 1 address 0C was not written (-3)."});
}

TEST_F(ScriptedTransfer, AFailedPageReadLeavesThePageUnreadAndIsReported)
{
    // An earlier byte on page 1, which the failed page read must clear.
    store.storeRead(0x33, 1, StoreCell::byte(0x44));
    EXPECT_CALL(unit, SVorn_Page_Read(1)).WillOnce(Return(-4));
    EXPECT_CALL(unit, SVorn_Get_Data(1, _)).Times(0);

    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Failed);
    // Page 1's old byte is gone, not kept: the page is left unread.
    EXPECT_EQ(store.WorkData.text(0, 0x33, 1), QString());
    EXPECT_EQ(store.WorkData.text(0, 0x33, 0), QStringLiteral("12"));
    EXPECT_EQ(store.WorkData.text(0, 0x33, 0x17), QStringLiteral("12")); // the read goes on
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Data Read Failed.\nPage 1 could not be read (-4).")});
}

TEST_F(ScriptedTransfer, APageReadThatLosesTheCamcorderEndsTheRead)
{
    EXPECT_CALL(unit, SVorn_Page_Read(1)).WillOnce(Return(-2));
    // After -2 no further page is tried, so sub page 17 is never read.
    EXPECT_CALL(unit, SVorn_Page_Read(7)).Times(0);
    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(messages.texts(), QStringList{"Data Read Failed.\nPage 1 could not be read "
                                            "(-2).\n" + linkError});
}

TEST_F(ScriptedTransfer, AnErrorCodeFromThePageBufferIsNoByte)
{
    // A negative answer from SVorn_Get_Data is stored as an empty cell, neither a byte nor "xx",
    // and the command fails.
    EXPECT_CALL(unit, SVorn_Get_Data(0, _)).WillRepeatedly(Return(-5));
    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(tabs.grid(0).cellText(0), QString());
    EXPECT_EQ(store.WorkData.text(0, 0, 0), QString());
    EXPECT_FALSE(store.isPresent(0, 0));
}

TEST_F(ScriptedTransfer, AUnitThatThrowsStillLeavesTheCamcorderSafe)
{
    EXPECT_CALL(unit, SVorn_Set_Data(_, _, _)).WillOnce(::testing::Throw(std::runtime_error("x")));
    // The exception leaves runCommand, yet the log shows the camcorder was switched to normal mode
    // and write-enable switched off on the way out.
    EXPECT_THROW(write(TransferScope::AllPages, {}), std::runtime_error);
    expectEndedSafe();
}

TEST_F(ScriptedTransfer, WithoutASubPageLineTheNormalSwitchIsStillSent)
{
    // An empty switch: the normal-mode call SVorn_Set(0, 0, 0) is still made, and no call has a
    // nonzero first argument.
    transfer.setSubPageSwitch({});
    tabs.setTabPages({"0"});
    EXPECT_CALL(unit, SVorn_Set(0, 0, 0)).Times(::testing::AtLeast(1));
    EXPECT_CALL(unit, SVorn_Set(::testing::Ne(0), _, _)).Times(0);
    EXPECT_EQ(read(TransferScope::OnePage, {}), CommandOutcome::Done);
}

TEST_F(ScriptedTransfer, TheSwitchIsTheModelSessionsUnlessFixed)
{
    const QString path = context.selection.SettingFilePath;
    // Built without setSubPageSwitch, so it follows the model session as it is now, reloads
    // included.
    PageTransfer fromSession(context.camcorder(), store, tabs, view);
    EXPECT_EQ(fromSession.subPageSwitch(), (SubPageSwitch{0x0F, 0xF0, 0x01, 0x00}));

    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo2,00\r\nNo4,0\r\n"
                                          "No10,..\r\n");
    ASSERT_TRUE(context.modelSession.load(path).ok());
    // A file without a No5 line gives an empty switch.
    EXPECT_EQ(fromSession.subPageSwitch(), SubPageSwitch{});

    // A file whose pages the data screen cannot show leaves it without tabs and without a
    // switch, as a missing file does.
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo2,00.ZZ\r\nNo4,0\r\n"
                                          "No5,0F,F0,01:00\r\nNo10,..\r\n");
    ASSERT_FALSE(context.modelSession.load(path).ok());
    EXPECT_EQ(fromSession.subPageSwitch(), SubPageSwitch{});
    EXPECT_EQ(transfer.subPageSwitch(), (SubPageSwitch{0x0F, 0xF0, 0x01, 0x00})); // fixed
}

TEST_F(ScriptedTransfer, AFailedPageIsAnErrorStepAndTheOthersStayOk)
{
    EXPECT_CALL(unit, SVorn_Page_Read(1)).WillOnce(Return(-4));
    EXPECT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Failed);
    EXPECT_EQ(stepLines(transfer.lastReport()),
              (QStringList{"Read page 0 OK", "Read page 1 Error", "Read page 17 OK"}));
    // One failed page makes the whole report's verdict Error.
    EXPECT_EQ(transfer.lastReport().verdict(), Verdict::Error);
}

TEST_F(ScriptedTransfer, AnInvalidWriteEnableEntryIsNoCamcorderLeftWriteEnabled)
{
    // The unit takes every byte: only the setting file's entry is wrong, so write-enable is
    // off again at the end and nothing may claim otherwise.
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo2,00.01\r\n"
                                          "No3,17\r\nNo4,2\r\n2:10:55\r\nZ:10:55\r\n"
                                          "No5,0F,F0,01:00\r\nNo10,..\r\n");
    // Entry Z:10:55 is not valid hex, so the write fails with nothing written; the valid entry
    // 2:10 is still switched off at the end.
    EXPECT_EQ(write(TransferScope::AllPages, {}), CommandOutcome::Failed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("Nothing was written"));
    EXPECT_FALSE(messages.texts().first().contains("left write-enabled"))
        << qPrintable(messages.texts().first());
    EXPECT_EQ(log.last(), QStringLiteral("Write 2:10:0"));
}

/// Stop is looked at before each page: a stopped command reads or writes no page after it
/// and still ends in normal mode with write-enable off.
struct StopCase {
    const char *name;
    bool writing;
    // How many stop checks pass before the view reports stop: 0 stops before page 0, and 2 lets
    // page 0 finish.
    int looksBeforeStop;
    QStringList steps;
};

class StopBeforeAPage : public SimulatedTransfer,
                        public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopBeforeAPage, EndsSafeAndSaysWhereItStopped)
{
    const StopCase &c = GetParam();
    ASSERT_EQ(read(TransferScope::AllPages, {}), CommandOutcome::Done);
    tabs.grid(1).setCell(0x20, StoreCell::byte(0x5A));
    // When reading, the camcorder's page 1 address 20 is set to 0x77, so reading page 1 would show
    // 77; when writing, it keeps its byte while the grid holds 5A, so writing page 1 would change
    // it.
    const int page1Before = c.writing ? unit.byteAt(0x01, 0x20) : 0x77;
    unit.setByte(0x01, 0x20, page1Before);
    // Drops any message of the READ above, so only the stopped command's message is counted.
    messages.clear();
    view.stopAfter(c.looksBeforeStop);

    EXPECT_EQ(runCommand(transfer, context, c.writing, TransferScope::AllPages, {}),
              CommandOutcome::Stopped);

    const RunReport &report = transfer.lastReport();
    EXPECT_TRUE(report.stopped());
    EXPECT_EQ(report.verdict(), Verdict::Stopped);
    EXPECT_EQ(stepLines(report), c.steps);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(c.writing ? "Data Write Failed.\nStopped: "
                                                              : "Data Read Failed.\nStopped: "))
        << qPrintable(messages.texts().first());
    EXPECT_EQ(messages.calls().first().icon, MsgIcon::Critical);
    if (c.writing)
        EXPECT_EQ(unit.byteAt(0x01, 0x20), page1Before); // page 1 was not written
    else
        EXPECT_NE(tabs.grid(1).cellText(0x20), QStringLiteral("77")); // page 1 was not read
    expectCamcorderSafe();
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, StopBeforeAPage,
    ::testing::Values(StopCase{"ReadBeforeAnyPage", false, 0, {}},
                      StopCase{"ReadAfterTheFirstPage", false, 2, {"Read page 0 OK"}},
                      StopCase{"WriteBeforeAnyPage", true, 0, {}},
                      StopCase{"WriteAfterTheFirstPage", true, 2, {"Write page 0 OK"}}),
    [](const ::testing::TestParamInfo<StopCase> &p) { return p.param.name; });

} // namespace
} // namespace tavrel
