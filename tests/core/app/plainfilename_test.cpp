/*
 * Checks isPlainFileName and plainFileNameError together. A name passes only when it is one
 * non-empty path component, and the error text is empty exactly when the name passes.
 */
#include "core/app/plainfilename.h"

#include <gtest/gtest.h>

using namespace tavrel;

TEST(PlainFileName, SingleNamesPassPathsAreRefused)
{
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"KQZ-WE9", true},   {"U2", true},          {"A..B", true},
        {"model name", true}, {"", false},           {".", false},
        {"..", false},        {"../etc", false},     {"a/b", false},
        {"a\\b", false},      {"C:evil", false},     {"/abs", false},
        {"tab\there", false},
    };
    // Dots inside a name, spaces and non-ASCII letters pass. Empty, "." and "..", any slash or
    // backslash, a drive colon and a tab are refused.
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(isPlainFileName(name), c.plain) << c.name;
        EXPECT_EQ(plainFileNameError(name).isEmpty(), c.plain) << c.name;
    }
    EXPECT_TRUE(isPlainFileName(QStringLiteral("機種A")));
    // The error quotes the name it refused.
    EXPECT_TRUE(plainFileNameError(QStringLiteral("../x")).contains(QStringLiteral("../x")));
}
