// What the simulated camcorder takes from the model and keeps on disk.

#include "core/unit/simulatedcamcorder.h"

#include "core/app/currentselection.h"
#include "core/modelcfg/modelsession.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::TempHome;

namespace {

// Every open in this file is expected to return 0 on this port.
constexpr std::int16_t kPort = 0x378;

// An empty no5Line leaves the file without a sub page line.
QByteArray settingFile(const QByteArray &no4Block, const QByteArray &no5Line)
{
    return "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\n" + no4Block
        + no5Line + "No10,..\r\n";
}

// The simulator shares the fixture's selection and session, so what the tests load into the
// session is what the simulator sees at its next open.
class SimulatedModelTest : public ::testing::Test {
protected:
    SimulatedModelTest()
    {
        selection.ModelName = QStringLiteral("KQZ");
        selection.SettingFilePath = home.file(QStringLiteral("Model/KQZ/NTSC/US/KQZ-US.cfg"));
        sim.setSelection(&selection);
        sim.setModelSession(&session);
    }
    /// Writes the setting file; the session reads it again, as for a new selection.
    void writeSetting(const QByteArray &content)
    {
        home.write(QStringLiteral("Model/KQZ/NTSC/US/KQZ-US.cfg"), content);
        session.load(selection.SettingFilePath);
    }

    TempHome home;
    CurrentSelection selection;
    ModelSession session;
    SimulatedCamcorder sim;
};

TEST_F(SimulatedModelTest, OpenTakesWriteEnableListAndSubPageSwitchFromTheSession)
{
    // Four entries are counted, but "bad entry" has no ':' and "1:6G:01" has a non-hex digit, so
    // the two well-formed ones remain; No5 gives the switch 0E, 80, 01, 00.
    writeSetting(settingFile("No4,4\r\n0:50:3C\r\nbad entry\r\n1:6G:01\r\n1:60:01\r\n",
                             "No5,0E,80,01:00\r\n"));
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    // Only camcorder bytes gate the memory: the transfers never send the others.
    EXPECT_EQ(sim.writeEnableList(),
              (QList<WriteEnableEntry>{{"0", "50", "3C"}, {"1", "60", "01"}}));
    EXPECT_EQ(sim.subPageSwitch(), (SubPageSwitch{0x0E, 0x80, 0x01, 0x00}));

    // The session is taken again at each open: a file read again takes effect.
    writeSetting(settingFile("No4,1\r\n2:10:AA\r\n", ""));
    // The simulator takes the session again only when it opens, so it is closed and opened for the
    // new file to take effect; without a No5 line the switch becomes the default value.
    sim.Vorn_Close();
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"2", "10", "AA"}}));
    EXPECT_EQ(sim.subPageSwitch(), SubPageSwitch());

    // Another selection: the open has the session follow it.
    const QString other = QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg");
    home.write(other, settingFile("No4,1\r\n3:30:33\r\n", ""));
    // Only the path changes and the session is not loaded by the test; the open makes it load the
    // new file, which path() confirms.
    selection.SettingFilePath = home.file(other);
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"3", "30", "33"}}));
    EXPECT_EQ(session.path(), selection.SettingFilePath);
}

// No session is set, yet the open still reads the file; the write to 4:4 is refused because
// write-enable byte 2:10 has not been given AA.
TEST(SimulatedCamcorderAlone, WithoutTheProgramsSessionItFollowsTheFileThroughItsOwn)
{
    TempHome home;
    home.write(QStringLiteral("KQZ-US.cfg"), settingFile("No4,1\r\n2:10:AA\r\n", ""));
    CurrentSelection selection;
    selection.ModelName = QStringLiteral("KQZ");
    selection.SettingFilePath = home.file(QStringLiteral("KQZ-US.cfg"));
    SimulatedCamcorder sim;
    sim.setSelection(&selection);
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"2", "10", "AA"}}));
    EXPECT_EQ(sim.SVorn_Write(4, 4, 0x44), SimulatedCamcorder::ErrNotWritten);
}

// No No5 line leaves the switch all zeros; arming and then setting 0:0 to 0 must neither enter sub
// page mode nor change that byte.
TEST_F(SimulatedModelTest, WithoutSubPageLineTheNormalSwitchOfZerosIsHarmless)
{
    writeSetting(settingFile("No4,0\r\n", ""));
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    const int before = sim.byteAt(0, 0);
    sim.SVorn_Write_Only(kSubPageWriteEnable.page, kSubPageWriteEnable.address,
                         kSubPageWriteEnable.value);
    ASSERT_EQ(sim.SVorn_Set(0, 0, 0), 0);
    EXPECT_EQ(sim.SVorn_Store(), 0);
    EXPECT_FALSE(sim.subPageMode());
    EXPECT_EQ(sim.byteAt(0, 0), before);
}

// A list and switch given through the control calls win over the setting file at each open until
// followSettingFile() is called.
TEST_F(SimulatedModelTest, ControlApiSettingsOutliveTheSettingFileUntilReleased)
{
    writeSetting(settingFile("No4,1\r\n0:50:3C\r\n", "No5,0E,80,01:00\r\n"));
    sim.setWriteEnableList({{"3", "33", "01"}});
    sim.setSubPageSwitch({0x0D, 0x01, 0x02, 0x03});
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"3", "33", "01"}}));
    EXPECT_EQ(sim.subPageSwitch(), (SubPageSwitch{0x0D, 0x01, 0x02, 0x03}));

    sim.followSettingFile();
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"0", "50", "3C"}}));
}

// No setting file exists, so the list is empty and a write to any byte is taken.
TEST_F(SimulatedModelTest, UnreadableSettingFileLeavesTheMemoryUngated)
{
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_TRUE(sim.writeEnableList().isEmpty());
    EXPECT_EQ(sim.SVorn_Write(4, 4, 0x44), 0);
    EXPECT_EQ(sim.byteAt(4, 4), 0x44);
}

// 2:10 is set to no data, yet after reopening it reads 0 and takes AA, which write-enables the
// camcorder.
TEST_F(SimulatedModelTest, WriteEnableBytesExistEvenWhereTheImageHasNoData)
{
    writeSetting(settingFile("No4,1\r\n2:10:AA\r\n", ""));
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    sim.setByte(2, 0x10, -1);
    sim.Vorn_Close();
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.byteAt(2, 0x10), 0x00);
    EXPECT_EQ(sim.SVorn_Write(2, 0x10, 0xAA), 0);
    EXPECT_TRUE(sim.writeEnabled());
}

// The image file is named after the model in the folder; after close it is on disk with nothing
// left unsaved, and a fresh simulator reads both the byte and the title back.
TEST_F(SimulatedModelTest, EditsSurviveARestartInTheModelsImage)
{
    sim.setImageFolder(home.file(QStringLiteral("Simulator")));
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.imagePath(), home.file(QStringLiteral("Simulator/KQZ.dat")));
    ASSERT_EQ(sim.SVorn_Write(3, 0x21, 0xC3), 0);
    sim.Vorn_Close();
    EXPECT_TRUE(QFile::exists(sim.imagePath()));
    EXPECT_FALSE(sim.imageChanged());

    SimulatedCamcorder restarted;
    restarted.setImageFolder(home.file(QStringLiteral("Simulator")));
    restarted.setSelection(&selection);
    ASSERT_EQ(restarted.Vorn_Open(kPort), 0);
    EXPECT_EQ(restarted.byteAt(3, 0x21), 0xC3);
    EXPECT_EQ(restarted.image().title(), QStringLiteral("KQZ"));
    EXPECT_TRUE(restarted.imageError().isEmpty());
}

// A write, a pressed key and an armed mode switch are made on KQZ before switching to model ABC.
TEST_F(SimulatedModelTest, AnotherModelIsAnotherCamcorder)
{
    sim.setImageFolder(home.file(QStringLiteral("Simulator")));
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    ASSERT_EQ(sim.SVorn_Write(3, 0x21, 0xC3), 0);
    sim.pressKey(3, 0x22, 0x01);
    ASSERT_EQ(sim.SVorn_Write_Only(kSubPageWriteEnable.page, kSubPageWriteEnable.address,
                                   kSubPageWriteEnable.value), 0);

    selection.ModelName = QStringLiteral("ABC");
    // ABC starts from the default image with the switch disarmed; back on KQZ, the byte written
    // earlier is read from the saved file.
    ASSERT_EQ(sim.Vorn_Open(kPort), 0); // no close in between: the old image is still saved
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("Simulator/KQZ.dat"))));
    EXPECT_EQ(sim.byteAt(3, 0x21), SimulatedCamcorder::defaultImage().at(3, 0x21));
    EXPECT_FALSE(sim.modeSwitchArmed());
    EXPECT_EQ(sim.byteAt(3, 0x22), SimulatedCamcorder::defaultImage().at(3, 0x22));

    selection.ModelName = QStringLiteral("KQZ");
    ASSERT_EQ(sim.Vorn_Open(kPort), 0);
    EXPECT_EQ(sim.byteAt(3, 0x21), 0xC3);
}

TEST_F(SimulatedModelTest, ModelNamesThatLeaveTheImageFolderAreNotKept)
{
    sim.setImageFolder(home.file(QStringLiteral("Simulator")));
    // Names with "..", a '/' or no text give no image path; writes still succeed but nothing is
    // saved, not even the folder.
    for (const char *name : {"../KQZ", "a/b", "..", ""}) {
        SCOPED_TRACE(name);
        selection.ModelName = QString::fromLatin1(name);
        ASSERT_EQ(sim.Vorn_Open(kPort), 0);
        EXPECT_TRUE(sim.imagePath().isEmpty());
        sim.SVorn_Write(1, 1, 0x01);
        sim.Vorn_Close();
    }
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("KQZ.dat"))));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("Simulator"))));
}

// Pages 00 to 0F have data; among the others only some sub pages do, as the checked values show.
TEST(SimulatedCamcorder, DefaultCamcorderHasTheUsualSubPages)
{
    const CamcorderImage image = SimulatedCamcorder::defaultImage();
    for (int page = 0; page < 0x10; ++page)
        EXPECT_TRUE(image.pageHasData(page)) << page;
    for (int page : {0x10, 0x16, 0x19, 0x20})
        EXPECT_FALSE(image.pageHasData(page)) << page;
    for (int page : {0x17, 0x18, 0x1A, 0x1F})
        EXPECT_TRUE(image.pageHasData(page)) << page;
    // 0xEF ^ 0x70 is 0x9F; address F0 of page 17 has no data.
    EXPECT_EQ(image.at(0x17, 0xEF), 0xEF ^ 0x70);
    EXPECT_EQ(image.at(0x17, 0xF0), CamcorderImage::NoData);
    EXPECT_EQ(image.at(0x01, 0x05), 0x15);
}

// Without an image folder there is no path; saving still reports success and the home stays empty.
TEST(SimulatedCamcorder, WithoutAnImageFolderNothingIsWritten)
{
    TempHome home;
    {
        SimulatedCamcorder sim;
        ASSERT_EQ(sim.Vorn_Open(kPort), 0);
        ASSERT_EQ(sim.SVorn_Write(1, 1, 0x01), 0);
        sim.Vorn_Close();
        EXPECT_TRUE(sim.imagePath().isEmpty());
        EXPECT_TRUE(sim.saveImage().ok());
    }
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

} // namespace
