/*
 * Tests reading and writing the current selection in Tavrel.ini under a temporary home.
 * ReadCurrentSelection fills model, system, destination and port into a CurrentSelection and
 * reports 1 only when model, destination and port are all set. setSelectionPaths derives the model
 * folder, destination folder and settings file from those names, and portAddressValue reads the
 * port text as hex. Settings::saveSelection and saveModel write the keys back while keeping the
 * file's other sections.
 */
#include "core/app/currentselection.h"

#include "core/app/inifile.h"
#include "core/app/settings.h"

#include "support/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <tuple>

using namespace tavrel;

TEST(CurrentSelection, ReadIsCompleteWithModelDestinationAndPort)
{
    struct Case {
        QByteArray ini;
        int expected;
    };
    // Each case pairs an ini text with the result ReadCurrentSelection must give; an empty Dest
    // counts as missing, and so does an empty file.
    const Case cases[] = {
        // The system is not needed for a complete selection.
        {"[ModelName]\r\nModel=DCR-1\r\n[Destination]\r\nDest=EU\r\n"
         "[PortAddress]\r\nPort=378\r\n",
         1},
        {"[ModelName]\r\nModel=DCR-1\r\n[PortAddress]\r\nPort=378\r\n", 0},
        {"[ModelName]\r\nModel=DCR-1\r\n[Destination]\r\nDest=EU\r\n", 0},
        {"[Destination]\r\nDest=EU\r\n[PortAddress]\r\nPort=378\r\n", 0},
        {"[ModelName]\r\nModel=DCR-1\r\n[Destination]\r\nDest=\r\n"
         "[PortAddress]\r\nPort=378\r\n",
         0},
        {"", 0},
    };
    test::TempHome home;
    // One Settings object serves every case, and the file is rewritten before each read.
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    for (const Case &c : cases) {
        home.write(QStringLiteral("Tavrel.ini"), c.ini);
        CurrentSelection selection;
        EXPECT_EQ(ReadCurrentSelection(settings, selection), c.expected) << c.ini.toStdString();
    }
}

TEST(CurrentSelection, AHugeTavrelIniIsNoSelectionAndIsNotRead)
{
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=DCR-1\r\n");
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    QFile file(settings.iniPath());
    // qint64 keeps 3 shifted left by 30, which is three gibibytes, from overflowing int.
    ASSERT_TRUE(file.resize(qint64(3) << 30)); // sparse: zeros that take no room on the disk
    CurrentSelection selection;
    // The oversized file gives 0 and leaves ModelName empty, even though its first bytes name a
    // model.
    EXPECT_EQ(ReadCurrentSelection(settings, selection), 0);
    EXPECT_EQ(selection.ModelName, QString());
    file.remove();
}

TEST(CurrentSelection, ReadFillsTheFourFieldsAndOverwritesOldOnes)
{
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=DCR-1\r\n[NT/PAL]\r\nNP=PAL\r\n"
                                             "[Destination]\r\nDest=EU\r\n"
                                             "[PortAddress]\r\nPort=3BC\r\n");
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    CurrentSelection selection;
    selection.Language = 1;
    // Language is not stored in the file and keeps its value through the read.
    EXPECT_EQ(ReadCurrentSelection(settings, selection), 1);
    EXPECT_EQ(selection.ModelName, QStringLiteral("DCR-1"));
    EXPECT_EQ(selection.SystemName, QStringLiteral("PAL"));
    EXPECT_EQ(selection.Destination, QStringLiteral("EU"));
    EXPECT_EQ(selection.PortAddress, QStringLiteral("3BC"));
    EXPECT_EQ(selection.Language, 1);

    // A missing file empties the fields: no stale selection survives.
    QFile::remove(settings.iniPath());
    EXPECT_EQ(ReadCurrentSelection(settings, selection), 0);
    EXPECT_EQ(selection.ModelName, QString());
    EXPECT_EQ(selection.SystemName, QString());
    EXPECT_EQ(selection.PortAddress, QString());
}

TEST(CurrentSelection, PathsLieUnderTheModelFolder)
{
    test::TempHome home;
    CurrentSelection selection;
    selection.ModelName = QStringLiteral("DCR-1");
    selection.SystemName = QStringLiteral("NTSC");
    selection.Destination = QStringLiteral("US");
    // The model folder is the base followed by the model name. The destination folder adds the
    // system and destination below it, and the settings file inside it is named after the model
    // and destination joined by a dash, with .cfg.
    setSelectionPaths(selection, home.path() + QStringLiteral("/Model/"));
    const QString model = home.path() + QStringLiteral("/Model/DCR-1");
    EXPECT_EQ(selection.ModelFolder, model);
    EXPECT_EQ(selection.DestinationFolder, model + QStringLiteral("/NTSC/US"));
    EXPECT_EQ(selection.SettingFilePath, model + QStringLiteral("/NTSC/US/DCR-1-US.cfg"));
}

TEST(CurrentSelection, ANameTypedAsAPathHasNoPaths)
{
    test::TempHome home;
    // Each case puts ".." into one of the three names; every path then comes out empty, which also
    // clears the older SettingFilePath.
    for (const auto &[model, system, destination] :
         {std::tuple{"../Other", "NTSC", "US"}, std::tuple{"DCR-1", "../..", "US"},
          std::tuple{"DCR-1", "NTSC", "US/../../x"}, std::tuple{"..", "NTSC", "US"}}) {
        CurrentSelection selection;
        selection.SettingFilePath = QStringLiteral("old");
        selection.ModelName = QLatin1String(model);
        selection.SystemName = QLatin1String(system);
        selection.Destination = QLatin1String(destination);
        setSelectionPaths(selection, home.path() + QStringLiteral("/Model/"));
        EXPECT_TRUE(selection.ModelFolder.isEmpty()) << model << system << destination;
        EXPECT_TRUE(selection.DestinationFolder.isEmpty());
        EXPECT_TRUE(selection.SettingFilePath.isEmpty());
    }
}

TEST(CurrentSelection, PortTextIsReadAsHexadecimal)
{
    struct Case {
        const char *text;
        int port;
    };
    // The port text is trimmed and read as hex up to the first non-hex character, so 37G gives 37
    // and xyz gives 0. Upper and lower case both work and leading zeros are allowed, while FFFF
    // gives -1 and 10000 gives 0.
    const Case cases[] = {
        {"", 0},       {"378", 0x378}, {"3BC", 956},  {"3bc", 956},   {"278", 0x278},
        {" 378 ", 0x378}, {"37G", 0x37}, {"xyz", 0},  {"FFFF", -1},   {"10000", 0},
        {"0003BC", 956},
    };
    for (const Case &c : cases)
        EXPECT_EQ(portAddressValue(QString::fromUtf8(c.text)), c.port) << c.text;
}

TEST(CurrentSelection, SavingWritesTheKeysInOrderAndKeepsTheRest)
{
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), "[Printer]\r\npaper=A4\r\n");
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    // saveSelection appends the four sections below the existing Printer section in the order
    // ModelName, PortAddress, NT/PAL, Destination, each after a blank line and with CRLF line
    // ends.
    EXPECT_TRUE(settings
                    .saveSelection({QStringLiteral("DCR-1"), QStringLiteral("PAL"),
                                    QStringLiteral("EU"), QStringLiteral("3BC")})
                    .ok());
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")),
              "[Printer]\r\npaper=A4\r\n\r\n[ModelName]\r\nModel=DCR-1\r\n\r\n"
              "[PortAddress]\r\nPort=3BC\r\n\r\n[NT/PAL]\r\nNP=PAL\r\n\r\n"
              "[Destination]\r\nDest=EU\r\n");

    CurrentSelection selection;
    EXPECT_EQ(ReadCurrentSelection(settings, selection), 1);
    EXPECT_EQ(portAddressValue(selection.PortAddress), 956);

    // saveModel rewrites model, system and destination but leaves the port and the Printer key as
    // they were.
    EXPECT_TRUE(settings
                    .saveModel(QStringLiteral("HDR-2"), QStringLiteral("NTSC"),
                               QStringLiteral("US"))
                    .ok());
    EXPECT_EQ(ReadCurrentSelection(settings, selection), 1);
    EXPECT_EQ(selection.ModelName, QStringLiteral("HDR-2"));
    EXPECT_EQ(selection.SystemName, QStringLiteral("NTSC"));
    EXPECT_EQ(selection.Destination, QStringLiteral("US"));
    EXPECT_EQ(selection.PortAddress, QStringLiteral("3BC"));
    EXPECT_EQ(IniRead(QStringLiteral("Printer"), QStringLiteral("paper"), settings.iniPath()),
              QStringLiteral("A4"));
}
