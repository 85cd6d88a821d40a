/*
 * Tests DataSelection. It reads the remembered model, video system and destination from
 * Tavrel.ini. It takes a choice into CurrentSelection together with its folder and setting-file
 * path, and writes a complete choice back to Tavrel.ini. It also finds a model's information text
 * in the selection's language. Each test builds its own DataSelectionHome in a temporary folder,
 * so no test sees what another one wrote.
 */
#include "core/datahandling/dataselection.h"

#include "core/app/currentselection.h"
#include "core/app/inifile.h"
#include "core/app/settings.h"
#include "support/temphome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

/// A home with model KQZ (information texts in English only) and Tavrel.ini remembering
/// KQZ/PAL/EU at port 3BC.
struct DataSelectionHome {
    // Only KQZ-2.dat exists, so language 2 finds text and language 1 finds none. The ini ends with
    // a comment line that keep must not lose.
    DataSelectionHome()
    {
        home.mkdir(QStringLiteral("Model/KQZ/NTSC/J"));
        home.mkdir(QStringLiteral("Model/KQZ/PAL/EU"));
        home.write(QStringLiteral("Model/KQZ/KQZ-2.dat"), "KQZ notes\r\nline two\r\n");
        home.write(QStringLiteral("Tavrel.ini"),
                   "[ModelName]\r\nModel=KQZ\r\n[PortAddress]\r\nPort=3BC\r\n"
                   "[NT/PAL]\r\nNP=PAL\r\n[Destination]\r\nDest=EU\r\n; kept\r\n");
    }
    QString ini() const { return home.file(QStringLiteral("Tavrel.ini")); }

    test::TempHome home;
    CurrentSelection selection;
    // home is declared first, so ini() already has a folder when settings is built. data refers to
    // selection and settings, which are both constructed before it.
    Settings settings{ini()};
    DataSelection data{selection, settings, home.file(QStringLiteral("Model"))};
};

} // namespace

TEST(DataSelection, StoredChoiceIsReadFromTavrelIni)
{
    DataSelectionHome h;
    const DataSelection::Choice stored = h.data.stored();
    EXPECT_EQ(stored.model, QStringLiteral("KQZ"));
    EXPECT_EQ(stored.system, QStringLiteral("PAL"));
    EXPECT_EQ(stored.destination, QStringLiteral("EU"));
    EXPECT_TRUE(stored.complete());

    // With the ini gone, stored() returns an empty choice instead of an error, and an empty choice
    // is not complete.
    QFile::remove(h.ini());
    const DataSelection::Choice none = h.data.stored();
    EXPECT_TRUE(none.model.isEmpty() && none.system.isEmpty() && none.destination.isEmpty());
    EXPECT_FALSE(none.complete());
}

TEST(DataSelection, TakingAChoiceSetsTheFoldersAndTheSettingFile)
{
    DataSelectionHome h;
    h.data.take({QStringLiteral("KQZ"), QStringLiteral("NTSC"), QStringLiteral("J")});
    EXPECT_EQ(h.selection.ModelName, QStringLiteral("KQZ"));
    EXPECT_EQ(h.selection.SystemName, QStringLiteral("NTSC"));
    EXPECT_EQ(h.selection.Destination, QStringLiteral("J"));
    // Compared as canonical paths, since the temporary folder can be spelled in more than one way.
    EXPECT_EQ(QDir(h.selection.DestinationFolder).canonicalPath(),
              QDir(h.home.file(QStringLiteral("Model/KQZ/NTSC/J"))).canonicalPath());
    // The setting file is the model and destination joined by a dash inside the destination
    // folder: KQZ and J give .../J/KQZ-J.cfg.
    EXPECT_TRUE(h.selection.SettingFilePath.endsWith(QStringLiteral("/J/KQZ-J.cfg")))
        << qPrintable(h.selection.SettingFilePath);
}

TEST(DataSelection, OnlyACompleteChoiceIsKept)
{
    struct Case {
        const char *name;
        DataSelection::Choice choice;
        bool kept;
    };
    // keep writes only when model, system and destination are all present. Each refused case must
    // leave the ini bytes and the selection as they were, which ModelName set to "before" lets the
    // test see.
    const Case cases[] = {
        {"complete", {"KQZ", "NTSC", "J"}, true},
        {"no destination (a system without destinations)", {"KQZ", "NTSC", ""}, false},
        {"nothing listed (the unit did not open)", {"", "", ""}, false},
        {"no system", {"KQZ", "", "J"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSelectionHome h;
        h.selection.ModelName = QStringLiteral("before");
        const QByteArray iniBefore = h.home.read(QStringLiteral("Tavrel.ini"));

        EXPECT_EQ(h.data.keep(c.choice), c.kept);

        if (!c.kept) {
            EXPECT_EQ(h.home.read(QStringLiteral("Tavrel.ini")), iniBefore);
            EXPECT_EQ(h.selection.ModelName, QStringLiteral("before"));
            continue;
        }
        // A kept choice rewrites just these three keys: the port entry and the comment line from
        // the fixture survive.
        EXPECT_EQ(IniRead("ModelName", "Model", h.ini()), c.choice.model);
        EXPECT_EQ(IniRead("NT/PAL", "NP", h.ini()), c.choice.system);
        EXPECT_EQ(IniRead("Destination", "Dest", h.ini()), c.choice.destination);
        EXPECT_EQ(IniRead("PortAddress", "Port", h.ini()), QStringLiteral("3BC"));
        EXPECT_TRUE(h.home.read(QStringLiteral("Tavrel.ini")).contains("; kept"));
        EXPECT_EQ(h.selection.Destination, c.choice.destination);
    }
}

TEST(DataSelection, InformationTextInTheSelectionsLanguage)
{
    struct Case {
        const char *name;
        const char *model;
        int language;
        QString text;
    };
    // The fallback text is compared exactly, spelling included, because the screens show this
    // string.
    const QString none = DataSelection::noInformationText();
    EXPECT_EQ(none, QStringLiteral("No Infomation"));
    // Only a model folder holding a file for the language gives text. AutoAdj has an AutoAdj-2.dat
    // but is not taken as a model. A name holding a path finds nothing, even though it would lead
    // to KQZ.
    const Case cases[] = {
        {"English text", "KQZ", 2, QStringLiteral("KQZ notes\r\nline two\r\n")},
        {"no Japanese text", "KQZ", 1, none},
        {"no model", "", 2, none},
        {"a path typed as model", "../Model/KQZ", 2, none},
        {"a shared folder", "AutoAdj", 2, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSelectionHome h;
        h.home.write(QStringLiteral("Model/AutoAdj/AutoAdj-2.dat"), "not a model\r\n");
        h.selection.ModelName = QString::fromLatin1(c.model);
        h.selection.Language = c.language;
        // Line endings are folded to line feeds on both sides, so the check does not depend on the
        // endings the text reader keeps.
        EXPECT_EQ(h.data.informationText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

TEST(DataSelection, TheOtherSystem)
{
    EXPECT_EQ(ModelCatalog::otherSystem(QStringLiteral("PAL")), QStringLiteral("NTSC"));
    EXPECT_EQ(ModelCatalog::otherSystem(QStringLiteral("NTSC")), QStringLiteral("PAL"));
    // Anything else is tried as PAL, as the screen always did.
    EXPECT_EQ(ModelCatalog::otherSystem(QString()), QStringLiteral("PAL"));
    // "pal" is not taken as PAL, which would give NTSC, so the match is case-sensitive and "pal"
    // falls to the PAL default.
    EXPECT_EQ(ModelCatalog::otherSystem(QStringLiteral("pal")), QStringLiteral("PAL"));
}
