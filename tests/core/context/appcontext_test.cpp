/*
 * AppContext ties a message service, a clock and a unit to one home folder and derives every file
 * path from that home. The tests check that the home ends in exactly one separator. They also
 * check that each context reads the Tavrel.ini of its own home even when two contexts exist at
 * once. Finally, building a context sets the process-wide legacy code page from that home's
 * settings.
 */
#include "core/context/appcontext.h"

#include "core/app/textfile.h"
#include "core/unit/simulatedcamcorder.h"

#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// Groups the fakes that a context needs. Declaring them before the contexts means they are built
// first and destroyed last.
struct Services {
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    SimulatedCamcorder unit;
};

} // namespace

TEST(AppContext, PathsLieInTheHomeWithOneSeparator)
{
    Services s;
    // With or without a trailing slash, home() ends in exactly one, and every path is joined to it
    // without doubling the separator.
    for (const QString &home : {QStringLiteral("/srv/tavrel"), QStringLiteral("/srv/tavrel/")}) {
        const AppContext ctx(s.messages, s.clock, s.unit, home);
        EXPECT_EQ(ctx.home(), QStringLiteral("/srv/tavrel/")) << home.toStdString();
        EXPECT_EQ(ctx.modelRoot(), QStringLiteral("/srv/tavrel/Model/"));
        EXPECT_EQ(ctx.iniPath(), QStringLiteral("/srv/tavrel/Tavrel.ini"));
        EXPECT_EQ(ctx.languageFilePath(), QStringLiteral("/srv/tavrel/Language.dat"));
        EXPECT_EQ(ctx.lockFilePath(), QStringLiteral("/srv/tavrel/Tavrel.lock"));
        EXPECT_EQ(ctx.simulatorFolder(), QStringLiteral("/srv/tavrel/Simulator"));
        EXPECT_EQ(ctx.settings().iniPath(), ctx.iniPath());
    }
}

TEST(AppContext, EachContextReadsTheSettingsOfItsOwnHome)
{
    // Two homes at once (the program and a test, or two tools): neither sees the other's
    // Tavrel.ini, whichever home was made last.
    test::TempHome first;
    test::TempHome second;
    first.write(QStringLiteral("Tavrel.ini"), "[ModelName]\r\nModel=KQZ\r\n");
    second.write(QStringLiteral("Tavrel.ini"),
                 "[ModelName]\r\nModel=LMN\r\n[Database]\r\nPassword=s3cret\r\n");
    Services s;
    // The second context is built after the first, yet the first still reports its own model.
    const AppContext one(s.messages, s.clock, s.unit, first.path());
    const AppContext two(s.messages, s.clock, s.unit, second.path());
    EXPECT_EQ(one.settings().selection().model, QStringLiteral("KQZ"));
    // The first home has no Password key, so this is the value Settings supplies when the key is
    // absent.
    EXPECT_EQ(one.settings().databasePassword(), QStringLiteral("7139"));
    EXPECT_EQ(two.settings().selection().model, QStringLiteral("LMN"));
    EXPECT_EQ(two.settings().databasePassword(), QStringLiteral("s3cret"));
}

TEST(AppContext, TheHomesCodePageReadsItsLegacyFiles)
{
    Services s;
    test::TempHome home;
    const QString file = home.file(QStringLiteral("legacy.txt"));
    home.write(QStringLiteral("legacy.txt"), QByteArray("caf\xe9"));
    home.write(QStringLiteral("Tavrel.ini"), "[Text]\r\nCodePage=windows-1252\r\n");
    {
        // The code page is taken from the [Text] CodePage key when the context is built. Because
        // it is process-wide, readTextFile uses it without being given the context.
        const AppContext ctx(s.messages, s.clock, s.unit, home.path());
        EXPECT_EQ(readTextFile(file).value_or(QString()), QStringLiteral("caf\u00e9"));
    }
    // A home without the key reads them in the default code page again.
    test::TempHome plain;
    // Building a context on a home without the key puts CP932 back, so one home's setting does not
    // leak into the next.
    const AppContext ctx(s.messages, s.clock, s.unit, plain.path());
    EXPECT_EQ(legacyCodePage(), QStringLiteral("CP932"));
}
