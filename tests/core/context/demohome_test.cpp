/*
 * DemoHome::create fills an empty home with a demonstration installation: per-model folders for
 * each TV system and destination, shared folders, help pages, Tavrel.ini and Language.dat. The
 * tests read that tree back through the program's own loaders: ModelSession, ReadCurrentSelection,
 * checkVersion and readUnitConfig. They then build the unit that the stored configuration names
 * and compare its answers with DemoHome::imageOf. A last test checks that create fails on a home
 * that already exists and leaves it untouched.
 */
#include "core/context/demohome.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/settings.h"
#include "core/app/languagefile.h"
#include "core/unit/camcorderimage.h"
#include "core/unit/checklink.h"
#include "core/unit/simulatedcamcorder.h"
#include "core/unit/unitfactory.h"
#include "core/modelcfg/modelsession.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;

TEST(DemoHome, EveryModelSystemAndDestinationIsComplete)
{
    test::TempHome home;
    ASSERT_TRUE(DemoHome::create(home.path()).ok());

    for (const QString &model : DemoHome::models()) {
        for (const QString &system : {QStringLiteral("NTSC"), QStringLiteral("PAL")}) {
            // Destinations depend on the system, and each system must have at least one, or the
            // inner checks would run zero times.
            const QStringList destinations = DemoHome::destinations(system);
            ASSERT_FALSE(destinations.isEmpty());
            for (const QString &destination : destinations) {
                // The layout is Model/<model>/<system>/<destination>, and the cfg file inside it
                // is named <model>-<destination>.cfg.
                const QString folder =
                    home.file(QStringLiteral("Model/%1/%2/%3").arg(model, system, destination));
                EXPECT_TRUE(QDir(folder + QStringLiteral("/Usr")).exists()) << qPrintable(folder);
                ModelSession session;
                const Result<void> read = session.load(
                    folder + QStringLiteral("/%1-%2.cfg").arg(model, destination));
                ASSERT_TRUE(read.ok()) << qPrintable(read.error().text);
                const ModelSetting &s = session.setting();
                EXPECT_EQ(s.ModelName, model);
                // tabPageTexts must list the sixteen hex digits from 0 to F.
                EXPECT_EQ(s.tabPageTexts(),
                          QStringLiteral("0 1 2 3 4 5 6 7 8 9 A B C D E F").split(' '));
                EXPECT_EQ(s.writeEnable.size(), 2);
                EXPECT_TRUE(s.subPage.has_value());
                EXPECT_FALSE(s.prohibition.page.isEmpty());
            }
        }
        // Language files sit directly in the model folder, one for each language number, 1 and 2.
        for (int language : {1, 2}) {
            EXPECT_TRUE(QFile::exists(home.file(
                QStringLiteral("Model/%1/%1-%2.dat").arg(model).arg(language))));
        }
    }
    for (const char *shared : {"AutoAdj", "Process", "Keychk", "SelfTest"}) {
        EXPECT_TRUE(QDir(home.file(QStringLiteral("Model/") + QLatin1String(shared))).exists())
            << shared;
    }
    for (const char *page : {"Readme.html", "EDReadme.html", "ReadmeE.html"})
        EXPECT_TRUE(home.read(QLatin1String(page)).contains("Tavrel")) << page;

    CurrentSelection selection;
    // The return value 1 is the result both tests expect from a stored selection.
    EXPECT_EQ(ReadCurrentSelection(Settings(home.file(QStringLiteral("Tavrel.ini"))), selection),
              1);
    // The demo Language.dat must report version 3.
    EXPECT_EQ(KAModelCopy::checkVersion(home.file(QStringLiteral("Language.dat"))), 3);
    EXPECT_EQ(readUnitConfig(home.file(QStringLiteral("Tavrel.ini"))).kind,
              UnitConfig::Kind::Simulated);
}

TEST(DemoHome, SimulatedCamcorderAnswersFromTheDemoImage)
{
    test::TempHome home;
    ASSERT_TRUE(DemoHome::create(home.path()).ok());
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    const UnitConfig config = readUnitConfig(home.file(QStringLiteral("Tavrel.ini")));

    // The context needs a unit when it is built. This placeholder is replaced through setUnit,
    // because createUnit needs the selection that only the context holds.
    SimulatedCamcorder placeholder;
    AppContext ctx(messages, clock, placeholder, home.path());
    ASSERT_EQ(ReadCurrentSelection(ctx.settings(), ctx.selection), 1);
    // The selection's paths are filled from the model root before the unit is created from it.
    setSelectionPaths(ctx.selection, ctx.modelRoot());
    const CreatedUnit created = createUnit(config, clock, &ctx.selection);
    // created.unit is dereferenced only after the error text is confirmed empty.
    ASSERT_TRUE(created.error.isEmpty()) << qPrintable(created.error);
    ctx.setUnit(*created.unit);

    // The link check of the stored selection passes against the demo camcorder.
    EXPECT_TRUE(CheckLink(ctx.camcorder()));
    // A passing link check must leave no message for the user.
    EXPECT_TRUE(messages.empty());

    InterfaceUnit &unit = ctx.unit();
    const CamcorderImage image = DemoHome::imageOf(ctx.selection.ModelName);
    EXPECT_EQ(unit.SVorn_Read(1, 0x20), image.at(1, 0x20));
    unit.SVorn_Page_Read(5);
    // After SVorn_Page_Read(5), SVorn_Get_Data is expected to answer -1 at 0xE0 and the image's
    // own byte at 0x10.
    EXPECT_EQ(unit.SVorn_Get_Data(5, 0xE0), -1);
    EXPECT_EQ(unit.SVorn_Get_Data(5, 0x10), image.at(5, 0x10));

    // The image holds bytes of every kind, not one repeated value.
    QSet<int> values;
    // Collects the distinct values over page 0's 256 addresses. More than 40 rules out a filled or
    // nearly uniform page.
    for (int address = 0; address < 256; ++address)
        values.insert(image.at(0, address));
    EXPECT_GT(values.size(), 40);
    EXPECT_TRUE(image.pageHasData(0x17));
    EXPECT_FALSE(image.pageHasData(0x11));
}

TEST(DemoHome, ExistingHomeIsNeverOverwritten)
{
    test::TempHome home;
    ASSERT_TRUE(DemoHome::create(home.path()).ok());
    // Any content written after creation counts as an existing home. The second create must fail
    // and leave the edited file byte for byte.
    home.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=Mine\r\n");
    EXPECT_FALSE(DemoHome::create(home.path()).ok());
    EXPECT_EQ(home.read(QStringLiteral("Tavrel.ini")), "[ModelName]\r\nModel=Mine\r\n");
}
