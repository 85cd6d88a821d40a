// Loading the unit's driver library: what is said when it cannot be used.

#include "core/unit/libraryunit.h"

#include "support/temphome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::TempHome;

namespace {

/// Every routine of an unusable unit fails as a missing unit does.
void expectMissingUnit(LibraryUnit &unit)
{
    // Vorn_Close returns nothing and is only called; every other routine returns -2 except
    // SVorn_Get_Byte, which returns -1.
    EXPECT_FALSE(unit.isLoaded());
    EXPECT_EQ(unit.Vorn_Open(0x378), -2);
    unit.Vorn_Close();
    EXPECT_EQ(unit.SVorn_Read(0, 0), -2);
    EXPECT_EQ(unit.SVorn_Write(0, 0, 0), -2);
    EXPECT_EQ(unit.SVorn_Store(), -2);
    EXPECT_EQ(unit.SVorn_PWrite(0), -2);
    EXPECT_EQ(unit.SVorn_Version(), -2);
    EXPECT_EQ(unit.NVorn_Cmd_Start(0x18, 1, 0, 0), -2);
    EXPECT_EQ(unit.SVorn_Get_Byte(), -1);
}

// The library path comes from the build; the library loads and can be loaded a second time.
TEST(LibraryUnit, LoadsALibraryThatExportsEveryRoutine)
{
    LibraryUnit unit(QStringLiteral(TAVREL_TEST_UNITLIB));
    EXPECT_TRUE(unit.load());
    EXPECT_TRUE(unit.isLoaded());
    EXPECT_TRUE(unit.load()); // a second load is harmless
    // Nothing attached behind this library: it answers as a missing unit.
    EXPECT_EQ(unit.Vorn_Open(0x378), -2);
}

// The partial library lacks SVorn_Version but exports SVorn_Read, so only the missing routine may
// be named; errorText() must keep the same text the load returned.
TEST(LibraryUnit, NamesTheFileAndEveryMissingRoutine)
{
    const QString path = QStringLiteral(TAVREL_TEST_UNITLIB_PARTIAL);
    LibraryUnit unit(path);
    const QString error = unit.load().error().text;
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("SVorn_Version"))) << qPrintable(error);
    EXPECT_FALSE(error.contains(QStringLiteral("SVorn_Read"))) << qPrintable(error);
    EXPECT_EQ(unit.errorText(), error);
    expectMissingUnit(unit);
}

// Covers a file that is absent and a file that exists but is plain text; both messages name the
// path.
TEST(LibraryUnit, NamesTheFileThatCannotBeLoaded)
{
    TempHome home;
    home.write(QStringLiteral("notalibrary.so"), "just text\n");
    for (const QString &path : {home.file(QStringLiteral("missing.so")),
                                home.file(QStringLiteral("notalibrary.so"))}) {
        SCOPED_TRACE(qPrintable(path));
        LibraryUnit unit(path);
        const QString error = unit.load().error().text;
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << qPrintable(error);
        expectMissingUnit(unit);
    }
}

// With an empty path there is no file to name, so the message points to Tavrel.ini instead.
TEST(LibraryUnit, WithoutAPathSaysWhereToConfigureIt)
{
    LibraryUnit unit{QString()};
    EXPECT_TRUE(unit.load().error().text.contains(QStringLiteral("Tavrel.ini")));
    expectMissingUnit(unit);
}

} // namespace
