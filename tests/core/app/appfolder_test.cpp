/*
 * Checks how resolveHome picks the home folder. A --home option, given as a separate value or
 * after "=", wins and loses its trailing slash. Otherwise the environment value is used, and when
 * that is empty, defaultHome().
 */
#include "core/app/appfolder.h"

#include <gtest/gtest.h>

using namespace tavrel;

TEST(AppFolder, HomeChosenByOptionThenEnvironmentThenDefault)
{
    const QString env = QStringLiteral("/srv/env-home");
    EXPECT_EQ(resolveHome({QStringLiteral("tavrel"), QStringLiteral("--home"),
                           QStringLiteral("/a/b/")}, env),
              QStringLiteral("/a/b"));
    EXPECT_EQ(resolveHome({QStringLiteral("tavrel"), QStringLiteral("--home=/c")}, env),
              QStringLiteral("/c"));
    EXPECT_EQ(resolveHome({QStringLiteral("tavrel")}, env), env);
    EXPECT_EQ(resolveHome({QStringLiteral("tavrel")}, QString()), defaultHome());
    // A trailing --home without a folder is not a choice.
    EXPECT_EQ(resolveHome({QStringLiteral("tavrel"), QStringLiteral("--home")}, env), env);
}
