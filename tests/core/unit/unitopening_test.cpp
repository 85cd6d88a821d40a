// Opening the unit at a port: the result every front end tells from.

#include "core/unit/unitopening.h"

#include "core/app/msglookup.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/libraryunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "support/fakeclock.h"

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::FakeClock;

namespace {

// The port string is read as hex, so "3BC" opens the simulated unit at 0x3BC; a successful open
// uses no message text, so the language argument has no visible effect here.
TEST(UnitOpeningTest, OpensAtThePortReadAsHex)
{
    SimulatedCamcorder sim;
    EXPECT_TRUE(openUnitAt(sim, QStringLiteral("3BC"), 2));
    EXPECT_TRUE(sim.isOpen());
    EXPECT_EQ(sim.port(), 0x3BC);
}

// One failing open: name labels the instantiated case, code is the engine code the absent unit
// reports, and language selects which text unitErrorText gives for it.
struct OpenFailure {
    const char *name;
    VornResult code;
    int language;
};

class UnitOpeningFailureTest : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(UnitOpeningFailureTest, ReturnsTheCodeAndItsText)
{
    const OpenFailure &c = GetParam();
    SimulatedCamcorder sim;
    FakeClock clock;
    FaultInjectingUnit unit(sim, clock);
    // With the unit absent, the open fails with c.code, and the result must carry that same code
    // back as its engine code.
    unit.setUnitAbsent(true, c.code);

    const Result<void> opened = openUnitAt(unit, QStringLiteral("378"), c.language);

    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().is(ErrorKind::Unit));
    EXPECT_EQ(opened.engineCode(), c.code);
    // A code without a message is still a failure, with nothing to show.
    EXPECT_EQ(opened.error().text, unitErrorText(c.language, c.code));
    // A failed open must leave the underlying simulated camcorder closed.
    EXPECT_FALSE(sim.isOpen());
}

// The lambda names each instance after its name field, so the cases appear as NoUnitEnglish,
// LastCode and so on instead of numeric indexes.
INSTANTIATE_TEST_SUITE_P(Codes, UnitOpeningFailureTest,
                         ::testing::Values(OpenFailure{"NoUnitEnglish", -2, 2},
                                           OpenFailure{"NoUnitJapanese", -2, 1},
                                           OpenFailure{"LastCode", -10, 2},
                                           OpenFailure{"CodeWithoutText", -11, 2}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(UnitOpeningTest, AUnitThatCannotBeUsedSaysWhyAfterTheCodesText)
{
    // A library unit with an empty path, refused with a reason: the error text is the code's own
    // text, a blank line, then that reason.
    LibraryUnit missing{QString()};
    missing.refuse(QStringLiteral("The driver library unit/x.so cannot be loaded."));

    const Result<void> opened = openUnitAt(missing, QStringLiteral("378"), 2);

    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().text, unitErrorText(2, opened.engineCode())
                                       + QStringLiteral("\n\nThe driver library unit/x.so "
                                                        "cannot be loaded."));
}

} // namespace
