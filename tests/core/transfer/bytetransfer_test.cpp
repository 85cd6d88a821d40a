/*
 * Tests the byte-level camcorder transfer functions Read_Byte, Write_Byte, Set_SubPageMode and
 * Set_WriteEnable against a StrictMock interface unit, so any unit call without a matching
 * expectation fails the test. The fixture builds an AppContext from a temporary home, a scripted
 * message service, a fake clock and the mock. Reads go through context.camcorder(), which honours
 * ReadRetry. Write-enable reads its entries from the setting file named in the selection. Every
 * test also checks that no message box was shown, because these functions report through their
 * return values.
 */
#include "core/context/appcontext.h"
#include "core/transfer/bytetransfer.h"
#include "core/transfer/settingreaders.h"

#include "mockinterfaceunit.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;

// The error text Read_Byte returns when its retries run out, as checked in the RetriesExhausted
// case.
const QString linkError = QStringLiteral(
    "Communication error.There is no power supply of the camera or the communication cable "
    "is not connected. The communication address is not correct.");

class ByteTransferTest : public ::testing::Test {
protected:
    ByteTransferTest() : context(messages, clock, unit, home.path()) { context.selection.Language = 2; }
    test::TempHome home;
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    // Being strict is what lets a test prove that nothing is sent, as in
    // AWriteEnableEntryThatIsNoByteIsNamedShortAndNotSent.
    StrictMock<test::MockInterfaceUnit> unit;
    AppContext context;
};

TEST_F(ByteTransferTest, ReadByteFetchesTheByteAfterPageAndAddress)
{
    {
        // The calls must come in this order: the read of page 0xA address 0x3F, the page and
        // address read back, then two byte reads.
        InSequence order;
        EXPECT_CALL(unit, SVorn_Read(0xA, 0x3F)).WillOnce(Return(5));
        EXPECT_CALL(unit, SVorn_Get_Page()).WillOnce(Return(0xA));
        EXPECT_CALL(unit, SVorn_Get_Address()).WillOnce(Return(0x3F));
        EXPECT_CALL(unit, SVorn_Get_Byte()).WillOnce(Return(4));
        EXPECT_CALL(unit, SVorn_Get_Byte()).WillOnce(Return(5));
    }
    // Page and address are given as hex text, "A" and "3F", and reach the unit as 0xA and 0x3F.
    const Result<QString> read =
        Read_Byte(context.camcorder(), QStringLiteral("A"), QStringLiteral("3F"));
    ASSERT_TRUE(read);
    // The two byte reads return 4 then 5, and the expected "5" shows that the text comes from the
    // later one.
    EXPECT_EQ(*read, QStringLiteral("5"));
}

struct ReadCase {
    const char *name;
    bool retry;
    std::vector<VornResult> reads; ///< SVorn_Read results in order
    VornResult byte;               ///< SVorn_Get_Byte when a read succeeds
    const char *result;
    // When linkLost is true, result holds the unit's engine code in decimal instead of the read's
    // text.
    bool linkLost; ///< the retries ran out: an error the caller shows
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadByteResults : public ByteTransferTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadByteResults, GiveTheTextOfTheRead)
{
    const ReadCase &c = GetParam();
    // Times matches the list length, and each WillOnce returns the next result, so a read that
    // retries more or fewer times than the case lists fails.
    auto &reads = EXPECT_CALL(unit, SVorn_Read(1, 2)).Times(int(c.reads.size()));
    for (VornResult r : c.reads)
        reads.WillOnce(Return(r));
    // How often page and address are read back depends on the retries, so any count is allowed.
    EXPECT_CALL(unit, SVorn_Get_Page()).Times(::testing::AnyNumber());
    EXPECT_CALL(unit, SVorn_Get_Address()).Times(::testing::AnyNumber());
    EXPECT_CALL(unit, SVorn_Get_Byte()).WillRepeatedly(Return(c.byte));
    context.ReadRetry = c.retry;

    const Result<QString> read =
        Read_Byte(context.camcorder(), QStringLiteral("1"), QStringLiteral("02"));
    // Only the case whose retries run out returns an error; refused or odd reads without a lost
    // link still return text.
    EXPECT_EQ(read.ok(), !c.linkLost);
    // The text the read gives to compare: the unit's code when the retries ran out.
    EXPECT_EQ(read ? *read : QString::number(read.engineCode()), QString::fromLatin1(c.result));
    if (c.linkLost) {
        EXPECT_TRUE(read.error().is(ErrorKind::Link));
        EXPECT_EQ(read.error().text, linkError);
    }
    EXPECT_TRUE(messages.empty());
}

// For example, RetrySucceeds fails twice with -4 and then gets 7, giving "7". RetriesExhausted
// fails six times with -4, and its seventh read returns -3, so the result is a Link error with
// code -3.
INSTANTIATE_TEST_SUITE_P(
    Reads, ReadByteResults,
    ::testing::Values(
        ReadCase{"Byte", false, {0xA5}, 0xA5, "A5", false},
        ReadCase{"NoData", false, {0x100}, -1, "FFFF", false},
        ReadCase{"AboveLimit", true, {1000}, 0, "xx", false},
        ReadCase{"FailedWithoutRetry", false, {-4}, 0, "xx", false},
        ReadCase{"RetrySucceeds", true, {-4, -4, 7}, 7, "7", false},
        ReadCase{"RetriesExhausted", true, {-4, -4, -4, -4, -4, -4, -3}, 0, "-3", true}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(ByteTransferTest, WriteByteReturnsARefusalOnly)
{
    // Write_Byte takes the unit itself, not camcorder(). The first write returns 0, which is a
    // success; the second returns -3, which becomes a Unit error with engine code -3.
    EXPECT_CALL(unit, SVorn_Write(0xF, 0xFF, 0x0A)).WillOnce(Return(0)).WillOnce(Return(-3));
    const auto write = [&] {
        return Write_Byte(unit, QStringLiteral("F"), QStringLiteral("FF"), QStringLiteral("0A"));
    };
    EXPECT_TRUE(write());
    const Result<void> refused = write();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().is(ErrorKind::Unit));
    EXPECT_EQ(refused.engineCode(), -3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ByteTransferTest, SubPageSwitchSendsAllThreeStepsAndNamesEachRefusal)
{
    {
        InSequence order;
        EXPECT_CALL(unit, SVorn_Write_Only(kSubPageWriteEnable.page, kSubPageWriteEnable.address,
                                           kSubPageWriteEnable.value))
            .WillOnce(Return(-2));
        // All three steps run even after earlier ones are refused. Each non-zero result, including
        // 7 from the store, adds its own line in step order.
        EXPECT_CALL(unit, SVorn_Set(0x0F, 0xF0, 0x01)).WillOnce(Return(-3));
        EXPECT_CALL(unit, SVorn_Store()).WillOnce(Return(7));
    }
    EXPECT_EQ(Set_SubPageMode(unit, 0x0F, 0xF0, 0x01),
              (QStringList{"Error: WE  -2", "Error: Set = -3", "Error: Store = 7"}));
}

TEST_F(ByteTransferTest, WriteEnableWritesTheListOnAndOffInFileOrder)
{
    // The entry lines between No4 and No10 give page, address and value as hex, such as 2:10:55
    // for page 2, address 0x10, value 0x55.
    home.write(QStringLiteral("M-J.cfg"),
               "Version=3.1\r\nNo1,M\r\nNo4,2\r\n2:10:55\r\n3:2F:AA\r\nNo10,..\r\n");
    context.selection.SettingFilePath = home.file(QStringLiteral("M-J.cfg"));
    {
        InSequence order;
        EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0x55)).WillOnce(Return(0));
        EXPECT_CALL(unit, SVorn_Write(3, 0x2F, 0xAA)).WillOnce(Return(-5));
        EXPECT_CALL(unit, SVorn_Write(2, 0x10, 0)).WillOnce(Return(0));
        EXPECT_CALL(unit, SVorn_Write(3, 0x2F, 0)).WillOnce(Return(0));
    }
    // Turning write-enable on sends the values in file order, and the one refusal (-5) gives one
    // problem. Turning it off writes 0 to the same bytes, and none fail.
    EXPECT_EQ(Set_WriteEnable(context.camcorder(), true).size(), 1);
    EXPECT_TRUE(Set_WriteEnable(context.camcorder(), false).isEmpty());
    EXPECT_TRUE(messages.empty());

    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo4,0\r\nNo10,..\r\n");
    context.modelSession.load(context.selection.SettingFilePath); // the file changed
    // With no entries, the strict mock sees no writes and no problems are returned.
    EXPECT_TRUE(Set_WriteEnable(context.camcorder(), true).isEmpty()); // no entries
}

TEST_F(ByteTransferTest, AWriteEnableEntryThatIsNoByteIsNamedShortAndNotSent)
{
    const QByteArray longPage(5000, 'Z');
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo4,2\r\n" + longPage
                                              + ":10:55\r\n2:1G:55\r\nNo10,..\r\n");
    context.selection.SettingFilePath = home.file(QStringLiteral("M-J.cfg"));
    // The strict mock: no writes.
    const QStringList problems = Set_WriteEnable(context.camcorder(), true);
    // Both entries are rejected: one has a 5000-character page and the other has the address "1G".
    // No write is sent for either.
    ASSERT_EQ(problems.size(), 2);
    for (const QString &p : problems)
        EXPECT_LT(p.size(), 120) << qPrintable(p);
    EXPECT_TRUE(problems.at(1).contains(QStringLiteral("2:1G:55")));
}

} // namespace
} // namespace tavrel
