/*
 * Checks that a sequence step counts as untouched only while every field but Action keeps its
 * default. A fresh step with just Action set stays untouched, and a non-default value in any one
 * of the other nine fields makes it touched.
 */
#include "core/adjust/sequencestep.h"

#include <gtest/gtest.h>

using tavrel::SequenceStep;

TEST(SequenceStep, UntouchedOnlyWhileEveryFieldKeepsItsDefault)
{
    SequenceStep step;
    step.Action = QStringLiteral("Write"); // the action is not looked at
    EXPECT_TRUE(step.isUntouched());

    // Builds a default step, applies one change to it and reports whether the step still counts as
    // untouched.
    const auto changed = [](auto change) {
        SequenceStep s;
        change(s);
        return s.isUntouched();
    };
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Page = QStringLiteral("1"); }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Addr = QStringLiteral("10"); }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Data = QStringLiteral("01"); }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Mask = QStringLiteral("FF"); }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Comment = QStringLiteral(" "); }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Wait = 1; }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Ok = 1; }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Ng = 1; }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Times = 1; }));
    EXPECT_FALSE(changed([](SequenceStep &s) { s.Interval = 1; }));
}
