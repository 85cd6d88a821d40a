// The camcorder link check and the interface unit's version text.

#include "core/unit/checklink.h"

#include "core/context/appcontext.h"
#include "core/app/inifile.h"
#include "core/app/msglookup.h"
#include "core/app/texttable.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::FakeClock;
using tavrel::test::ScriptedMessageService;
using tavrel::test::TempHome;

namespace {

using Routine = SimulatedCamcorder::Routine;

// Relative to the temporary home; the fixture turns it into the absolute path the selection
// carries, and each test writes its own content there.
const QString kSettingFile = QStringLiteral("Model/KQZ/NTSC/US/KQZ-US.cfg");

// Everything but the No4 block is fixed, so each test decides only the write-enable list; the line
// ends are CRLF as in the files the program reads.
QByteArray settingFile(const QByteArray &no4Block)
{
    return "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\n" + no4Block
        + "No5,0E,80,01:00\r\nNo10,..\r\n";
}

// Members are built in declaration order, so clock and sim exist before faults wraps them, and ctx
// is built last on messages, clock and faults; moving a member above what it takes would hand it
// an unbuilt object.
class CheckLinkTest : public ::testing::Test {
protected:
    // The port is given as text; the tests expect sim.port() to be 0x3BC, so the check reads it as
    // hex.
    CheckLinkTest()
    {
        ctx.selection.ModelName = QStringLiteral("KQZ");
        ctx.selection.PortAddress = QStringLiteral("3BC");
        ctx.selection.SettingFilePath = home.file(kSettingFile);
    }

    TempHome home;
    FakeClock clock;
    ScriptedMessageService messages;
    SimulatedCamcorder sim;
    // ctx is given faults, not sim, so every unit call the check makes passes the fault layer
    // first and can be made to fail.
    FaultInjectingUnit faults{sim, clock};
    AppContext ctx{messages, clock, faults, home.path()};
};

// Three entries are listed, yet the check reads only the first, page 2 address 10, with exactly
// one read.
TEST_F(CheckLinkTest, ProbesTheFirstWriteEnableByteAndKeepsTheList)
{
    home.write(kSettingFile, settingFile("No4,3\r\n2:10:AA\r\n0:50:3C\r\n1:60:01\r\n"));
    sim.setByte(2, 0x10, -1); // no data is still an answer from the camcorder

    EXPECT_TRUE(CheckLink(ctx.camcorder()));
    EXPECT_TRUE(sim.isOpen());
    EXPECT_EQ(sim.port(), 0x3BC);
    // One close while the unit ends open: the check closes the unit and opens it again before
    // probing.
    EXPECT_EQ(sim.callCount(Routine::Vorn_Close), 1); // reopened
    EXPECT_EQ(sim.callCount(Routine::SVorn_Read), 1);
    EXPECT_EQ(sim.SVorn_Get_Page(), 2);
    EXPECT_EQ(sim.SVorn_Get_Address(), 0x10);

    // The list is the model session's: the check read the file into it.
    const QList<WriteEnableEntry> expected = {{QStringLiteral("2"), QStringLiteral("10"),
                                               QStringLiteral("AA")},
                                              {QStringLiteral("0"), QStringLiteral("50"),
                                               QStringLiteral("3C")},
                                              {QStringLiteral("1"), QStringLiteral("60"),
                                               QStringLiteral("01")}};
    // The entries keep the file's order and its text as written.
    EXPECT_EQ(ctx.modelSession.writeEnable(), expected);
    EXPECT_EQ(ctx.modelSession.path(), ctx.selection.SettingFilePath);
}

TEST_F(CheckLinkTest, WithoutAWriteEnableEntryTheCamcorderIsNotRead)
{
    // Each case leaves no usable entry: no No4 line, a count of 0, entries the check cannot split
    // on ':', or a count of 0 with an entry after it, so the count decides.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"no No4 line", "Version=3.1\r\nNo1,KQZ\r\nNo10,..\r\n"},
        {"count 0", settingFile("No4,0\r\n")},
        {"entries without ':'", settingFile("No4,2\r\n250AA\r\nxx\r\n")},
        {"count smaller than the list", settingFile("No4,0\r\n0:50:3C\r\n")},
    };
    // Every case must still succeed, without reading the camcorder and with the unit left open.
    for (const auto &[name, content] : cases) {
        SCOPED_TRACE(name);
        home.write(kSettingFile, content);
        // The selection's path is the same in every case, so the check is not relied on to read
        // the file again; loading here makes the case's content the one checked.
        ctx.modelSession.load(ctx.selection.SettingFilePath); // the file changed
        // Counts are cleared so the read count covers only this case's check.
        sim.resetCallCounts();
        EXPECT_TRUE(CheckLink(ctx.camcorder()));
        EXPECT_EQ(sim.callCount(Routine::SVorn_Read), 0);
        EXPECT_TRUE(sim.isOpen());
    }
}

// With the camcorder off the probe fails; whichever language is selected, the text must start with
// the looked-up message and must also start with the English wording.
TEST_F(CheckLinkTest, FailedProbeIsALinkFailureWordedUnderTheEnglishLinkError)
{
    home.write(kSettingFile, settingFile("No4,1\r\n0:50:3C\r\n"));
    faults.setCamcorderOn(false);
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        ctx.selection.Language = language;
        const Result<void> linked = CheckLink(ctx.camcorder());
        // ASSERT stops the case before error() is asked of a result that succeeded.
        ASSERT_FALSE(linked);
        EXPECT_TRUE(linked.error().is(ErrorKind::Link));
        EXPECT_EQ(linked.engineCode(), FaultInjectingUnit::ErrNoAnswer);
        const QString text = linkFailureText(linked.error());
        EXPECT_TRUE(text.startsWith(LoadText(5125) + QStringLiteral("\n\n"))) << qPrintable(text);
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Communication error:There is no power supply of the camera")));
        // A failed check leaves the unit closed.
        EXPECT_FALSE(sim.isOpen());
        // The setting file is read before the camcorder is probed, so its one entry is kept even
        // though the probe failed.
        EXPECT_EQ(ctx.modelSession.writeEnable().size(), 1); // read before the probe
    }
}

// One failed read is all the check knows: the failure says what failed, not more.
TEST_F(CheckLinkTest, AFailureSaysWhatFailedAsFarAsTheProgramKnows)
{
    // fault sets up one failure; code is the engine code expected; what is the first line of the
    // text; probed says whether the check got as far as its one read.
    struct Case {
        const char *name;
        std::function<void()> fault;
        VornResult code;
        const char *what;
        bool probed;
    };
    // Traced: an absent unit fails at the open (-2) and nothing is read; a pulled cable lets the
    // open through and fails the read with -2, worded as no answer like the camcorder that is off
    // (-5); one failing address (-4) is named as that address; an empty port is shown as port 0.
    const std::vector<Case> cases = {
        {"unit absent", [&] { faults.setUnitAbsent(true); }, FaultInjectingUnit::ErrNotConnected,
         "The interface unit did not open at port 3BC (error -2).", false},
        {"camcorder off", [&] { faults.setCamcorderOn(false); }, FaultInjectingUnit::ErrNoAnswer,
         "The camcorder did not answer: page 0, address 50 could not be read (error -5).", true},
        {"cable out after the open", [&] { faults.pullCableAfter(1); },
         FaultInjectingUnit::ErrNotConnected,
         "The camcorder did not answer: page 0, address 50 could not be read (error -2).", true},
        {"one address", [&] { faults.setFailingAddress(0, 0x50); }, FaultInjectingUnit::ErrRead,
         "The camcorder's page 0, address 50 could not be read (error -4).", true},
        {"no port", [&] { ctx.selection.PortAddress.clear(); },
         FaultInjectingUnit::ErrNotConnected,
         "The interface unit did not open at port 0 (error -2).", false},
    };
    home.write(kSettingFile, settingFile("No4,1\r\n0:50:3C\r\n"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no faults, a connected cable and the usual port, then adds its own
        // fault; counts are cleared after that so only the check's calls are counted.
        faults.setFaults({});
        faults.reconnectCable();
        ctx.selection.PortAddress = QStringLiteral("3BC");
        c.fault();
        faults.resetCallCounts();

        const Result<void> linked = CheckLink(ctx.camcorder());

        ASSERT_FALSE(linked);
        EXPECT_TRUE(linked.error().is(ErrorKind::Link));
        EXPECT_EQ(linked.engineCode(), c.code);
        // The first line is the check's own sentence and the second the unit's text for the code.
        const QStringList lines = linked.error().text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.first(), QString::fromUtf8(c.what));
        // Then the unit's own text for the code.
        EXPECT_EQ(lines.value(1), unitErrorText(2, c.code));
        EXPECT_EQ(faults.callCount(Routine::SVorn_Read), c.probed ? 1 : 0);
        EXPECT_FALSE(sim.isOpen());
    }
}

TEST_F(CheckLinkTest, FailedProbeSaysWhatTheUnitFoundWrong)
{
    home.write(kSettingFile, settingFile("No4,1\r\n0:50:3C\r\n"));
    home.write(QStringLiteral("Simulator/KQZ.dat"), "KQZ\r\n1ZZ\r\n@\r\n");
    sim.setImageFolder(home.file(QStringLiteral("Simulator")));
    // The selection gives the simulator the model name from which its image file name is made.
    sim.setSelection(&ctx.selection);

    const Result<void> linked = CheckLink(ctx.camcorder());
    ASSERT_FALSE(linked);
    const QString text = linkFailureText(linked.error());
    EXPECT_TRUE(text.startsWith(LoadText(5125) + QStringLiteral("\n\n"))) << qPrintable(text);
    // The text shows the path with the platform's separators.
    const QString image = QDir::toNativeSeparators(home.file(QStringLiteral("Simulator/KQZ.dat")));
    EXPECT_TRUE(text.contains(image + QStringLiteral(" cannot be used: line 2")))
        << qPrintable(text);
}

// No setting file is written, so the check stops at reading it: the error kind is FileMissing
// rather than Link, the camcorder is not read and the list stays empty.
TEST_F(CheckLinkTest, UnreadableSettingFileFailsWithoutALinkFailure)
{
    const Result<void> linked = CheckLink(ctx.camcorder());
    ASSERT_FALSE(linked);
    EXPECT_TRUE(linked.error().is(ErrorKind::FileMissing));
    EXPECT_EQ(sim.callCount(Routine::SVorn_Read), 0);
    EXPECT_TRUE(ctx.modelSession.writeEnable().isEmpty());
}

TEST_F(CheckLinkTest, TheListFollowsTheSelectionNotEveryCheck)
{
    home.write(kSettingFile, settingFile("No4,1\r\n0:50:3C\r\n"));
    EXPECT_TRUE(CheckLink(ctx.camcorder()));
    EXPECT_EQ(ctx.modelSession.writeEnable().size(), 1);

    // Another destination is another selection: its file is read at the next check.
    const QString other = QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg");
    home.write(other, settingFile("No4,0\r\n"));
    ctx.selection.SettingFilePath = home.file(other);
    // Counts are cleared once for the last two checks; the second one reads nothing, so the final
    // count of 1 comes from the third check alone.
    sim.resetCallCounts();
    EXPECT_TRUE(CheckLink(ctx.camcorder()));
    EXPECT_TRUE(ctx.modelSession.writeEnable().isEmpty());
    EXPECT_EQ(sim.callCount(Routine::SVorn_Read), 0);

    // The same selection again is read again, and its probe is back.
    ctx.selection.SettingFilePath = home.file(kSettingFile);
    EXPECT_TRUE(CheckLink(ctx.camcorder()));
    EXPECT_EQ(sim.callCount(Routine::SVorn_Read), 1);
}

// The selection's port is set to "0" so that sim.port() being 0x278 shows the value from
// Tavrel.ini was used.
class InterfaceVersionTest : public CheckLinkTest {
protected:
    InterfaceVersionTest()
    {
        // The version check reads the port from Tavrel.ini, not from the selection.
        ctx.selection.PortAddress = QStringLiteral("0");
        IniWrite(QStringLiteral("PortAddress"), QStringLiteral("Port"), ctx.iniPath(),
                 QStringLiteral("278"));
    }
};

// The high byte is the major number and the low byte is printed as two hex digits: 0x0312 gives
// "3.12" and 0x0105 gives "1.05".
TEST_F(InterfaceVersionTest, ShowsTheFirmwareWordAsMajorDotTwoDigits)
{
    const std::vector<std::pair<VornResult, QString>> cases = {
        {0x0202, QStringLiteral("2.02")},
        {0x0312, QStringLiteral("3.12")},
        {0x0105, QStringLiteral("1.05")},
    };
    for (const auto &[word, text] : cases) {
        SCOPED_TRACE(qPrintable(text));
        sim.setFirmwareVersion(word);
        EXPECT_EQ(ReadInterfaceVersion(faults, ctx.settings().port()), text);
        EXPECT_EQ(sim.port(), 0x278);
        // The version is read and the unit closed again.
        EXPECT_FALSE(sim.isOpen());
    }
}

// The open fails, so neither the version routine nor the close is called.
TEST_F(InterfaceVersionTest, UnitThatDoesNotOpenGivesNoVersionAndIsNotClosed)
{
    faults.setUnitAbsent(true);
    EXPECT_EQ(ReadInterfaceVersion(faults, ctx.settings().port()), QString());
    EXPECT_EQ(sim.callCount(Routine::SVorn_Version), 0);
    EXPECT_EQ(sim.callCount(Routine::Vorn_Close), 0);
}

TEST_F(InterfaceVersionTest, FailureCodeIsNotShownAsAVersion)
{
    // A negative answer from the version routine yields an empty string, and the unit is still
    // closed.
    sim.setFirmwareVersion(-4);
    EXPECT_EQ(ReadInterfaceVersion(faults, ctx.settings().port()), QString());
    EXPECT_FALSE(sim.isOpen());
}

} // namespace
