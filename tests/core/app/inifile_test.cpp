#include "core/app/inifile.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// A hand-edited file: comment, odd spacing, quotes, a key without '=', blank lines.
const QByteArray kProfile = "; written by hand\r\n"
                            "[ModelName]\r\n"
                            "  Model = DCR-TRV9 \r\n"
                            "Models=wrong\r\n"
                            "\r\n"
                            "[NT/PAL]\r\n"
                            "NP=PAL\r\n"
                            "\r\n"
                            "[ destination ]\r\n"
                            "DEST=\t\"E U\" \r\n"
                            "[PortAddress]\r\n"
                            "Port\r\n"
                            "[Printer]\r\n"
                            "paper='A4'\r\n";

QString iniOf(const test::TempHome &home)
{
    return home.file(QStringLiteral("Tavrel.ini"));
}

} // namespace

TEST(IniFile, ReadsWithProfileSemantics)
{
    struct Case {
        const char *section;
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {"ModelName", "Model", "DCR-TRV9"},   // spaces around name and value trimmed
        {"MODELNAME", "model", "DCR-TRV9"},   // names matched without regard to case
        {"ModelName", "Mode", ""},            // no prefix matches
        {"NT/PAL", "NP", "PAL"},              // '/' is part of the section name
        {"Destination", "Dest", "E U"},       // surrounding quotes dropped
        {"Printer", "paper", "A4"},
        {"PortAddress", "Port", ""},          // a key without '=' holds nothing
        {"NT/PAL", "Model", ""},              // a key of another section is not seen
        {"Missing", "Model", ""},
        {"ModelName", "; written by hand", ""},
    };
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), kProfile);
    const IniFile snapshot(iniOf(home));
    for (const Case &c : cases) {
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(IniRead(section, key, iniOf(home)), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
        EXPECT_EQ(snapshot.value(section, key), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
        // A section read as a whole gives every key as the single reads do.
        EXPECT_EQ(snapshot.section(section).value(key), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(IniRead(QStringLiteral("ModelName"), QStringLiteral("Model"),
                      home.file(QStringLiteral("absent.ini"))),
              QString());
}

TEST(IniFile, ASnapshotReadsTheFileOnce)
{
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), kProfile);
    const IniFile snapshot(iniOf(home));
    home.write(QStringLiteral("Tavrel.ini"), "[NT/PAL]\r\nNP=NTSC\r\n");

    // Every key comes from the file as it was read, even after it changed.
    EXPECT_EQ(snapshot.value(QStringLiteral("NT/PAL"), QStringLiteral("NP")),
              QStringLiteral("PAL"));
    EXPECT_EQ(snapshot.value(QStringLiteral("ModelName"), QStringLiteral("Model")),
              QStringLiteral("DCR-TRV9"));
    EXPECT_EQ(IniRead(QStringLiteral("NT/PAL"), QStringLiteral("NP"), iniOf(home)),
              QStringLiteral("NTSC"));
    EXPECT_EQ(IniFile().value(QStringLiteral("NT/PAL"), QStringLiteral("NP")), QString());
}

TEST(IniFile, ValueIsCutTo254Characters)
{
    test::TempHome home;
    const QByteArray value(300, 'x');
    home.write(QStringLiteral("Tavrel.ini"), "[A]\r\nlong=" + value + "\r\nshort=" +
                                                 value.left(254) + "\r\n");
    EXPECT_EQ(IniRead(QStringLiteral("A"), QStringLiteral("long"), iniOf(home)),
              QString(254, QLatin1Char('x')));
    EXPECT_EQ(IniRead(QStringLiteral("A"), QStringLiteral("short"), iniOf(home)),
              QString(254, QLatin1Char('x')));
}

TEST(IniFile, ReadsLegacyCodePageFile)
{
    test::TempHome home;
    // "機種" in CP932.
    home.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=\x8B\x40\x8E\xED\r\n");
    EXPECT_EQ(IniRead(QStringLiteral("ModelName"), QStringLiteral("Model"), iniOf(home)),
              QStringLiteral(u"機種"));
}

TEST(IniFile, RewritingOneKeyKeepsEveryOtherLine)
{
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), kProfile);

    // Existing key, named in another case: only its line changes.
    EXPECT_TRUE(IniWrite(QStringLiteral("nt/pal"), QStringLiteral("np"), iniOf(home),
                         QStringLiteral("NTSC")));
    QByteArray expected = kProfile;
    expected.replace("NP=PAL\r\n", "NP=NTSC\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), expected);

    // A new key goes to the end of its section, before the blank line that ends it.
    EXPECT_TRUE(IniWrite(QStringLiteral("ModelName"), QStringLiteral("Old"), iniOf(home),
                         QStringLiteral("DCR-1")));
    expected.replace("Models=wrong\r\n", "Models=wrong\r\nOld=DCR-1\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), expected);

    // A key of the last section, then a new section at the end of the file.
    EXPECT_TRUE(IniWrite(QStringLiteral("Printer"), QStringLiteral("copies"), iniOf(home),
                         QStringLiteral("2")));
    EXPECT_TRUE(IniWrite(QStringLiteral("Extra"), QStringLiteral("k"), iniOf(home),
                         QStringLiteral(u"機種")));
    expected += "copies=2\r\n\r\n[Extra]\r\nk=\xE6\xA9\x9F\xE7\xA8\xAE\r\n";
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), expected);

    EXPECT_EQ(IniRead(QStringLiteral("Extra"), QStringLiteral("K"), iniOf(home)),
              QStringLiteral(u"機種"));
    EXPECT_EQ(IniRead(QStringLiteral("NT/PAL"), QStringLiteral("NP"), iniOf(home)),
              QStringLiteral("NTSC"));
}

TEST(IniFile, WritingMakesTheFile)
{
    test::TempHome home;
    EXPECT_TRUE(IniWrite(QStringLiteral("NT/PAL"), QStringLiteral("NP"), iniOf(home),
                         QStringLiteral("PAL")));
    EXPECT_TRUE(IniWrite(QStringLiteral("PortAddress"), QStringLiteral("Port"),
                         iniOf(home), QStringLiteral("3BC")));
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")),
              QByteArray("[NT/PAL]\r\nNP=PAL\r\n\r\n[PortAddress]\r\nPort=3BC\r\n"));
}

TEST(IniFile, RefusesEntriesThatWouldBreakTheFile)
{
    struct Case {
        QString section;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"ModelName", "Model", "DCR\r\n[PortAddress]\r\nPort=278"},
        {"ModelName", "Model", "DCR\nX"},
        {"Model\nName", "Model", "DCR"},
        {"ModelName", "Mo=del", "DCR"},
        {"ModelName", " ", "DCR"},
        {"ModelName", "[Port]", "DCR"},
        {"ModelName", "Model", QString(255, QLatin1Char('x'))}, // longer than a reader takes
    };
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), kProfile);
    for (const Case &c : cases) {
        EXPECT_FALSE(IniWrite(c.section, c.key, iniOf(home), c.value))
            << c.value.toStdString();
    }
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), kProfile);
}

TEST(IniFile, EveryStorableValueReadsBackAsWritten)
{
    // Blanks around a value and a pair of quotes of its own would be dropped by the reader:
    // such a value is stored in quotes.
    const QString values[] = {
        " spaced ", "\tTab", "end\x1A", "\"quoted\"", "'single'", "\"\"", "\"", "\"half",
        "half'", "a=b=c", "x ; y", "[Section]", "", QString(254, QLatin1Char('v')),
    };
    test::TempHome home;
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        home.write(QStringLiteral("Tavrel.ini"), kProfile);
        EXPECT_TRUE(IniWrite(QStringLiteral("NT/PAL"), QStringLiteral("NP"), iniOf(home), value));
        EXPECT_TRUE(IniWrite(QStringLiteral("New"), QStringLiteral("Key"), iniOf(home), value));
        const IniFile ini(iniOf(home));
        EXPECT_EQ(ini.value(QStringLiteral("NT/PAL"), QStringLiteral("NP")), value);
        EXPECT_EQ(ini.value(QStringLiteral("New"), QStringLiteral("Key")), value);
        EXPECT_EQ(ini.value(QStringLiteral("ModelName"), QStringLiteral("Model")),
                  QStringLiteral("DCR-TRV9"));
    }
    // A plain value is stored as it is.
    home.write(QStringLiteral("Tavrel.ini"), "[A]\r\n");
    EXPECT_TRUE(IniWrite(QStringLiteral("A"), QStringLiteral("k"), iniOf(home),
                         QStringLiteral("a b;c=d")));
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), QByteArray("[A]\r\nk=a b;c=d\r\n"));
}

TEST(IniFile, ASectionFindsTheKeysTheSingleReadsFind)
{
    // Names with characters that are blanks to Qt but not to a profile file: a key looked up
    // through its section is found as IniFile::value finds it.
    test::TempHome home;
    home.write(QStringLiteral("Tavrel.ini"), QStringLiteral(u"[Interface]\r\n\u00a0Unit=nbsp\r\n"
                                                          u"Unit\u3000=wide\r\nUnit=plain\r\n")
                                                 .toUtf8());
    const IniFile ini(iniOf(home));
    const IniSection section = ini.section(QStringLiteral("Interface"));
    for (const QString &key : {QStringLiteral(u"\u00a0Unit"), QStringLiteral(u"Unit\u3000"),
                              QStringLiteral("Unit"), QStringLiteral("\tunit ")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(section.value(key), ini.value(QStringLiteral("Interface"), key));
    }
    EXPECT_EQ(section.value(QStringLiteral(u"\u00a0Unit")), QStringLiteral("nbsp"));
}
