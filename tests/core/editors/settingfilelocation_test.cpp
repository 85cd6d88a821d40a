#include "core/editors/settingfilelocation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tavrel;

namespace {

struct PathCase {
    const char *path;
    SettingFileLocation expected;
};

// A failing case names its path.
void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.path;
}

class SettingFileLocationSplit : public testing::TestWithParam<PathCase> {};

} // namespace

TEST_P(SettingFileLocationSplit, TakesThePathApart)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(SettingFileLocation::fromPath(QString::fromUtf8(c.path)), c.expected) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SettingFileLocationSplit,
    testing::Values(
        // The model name holds "-": the split uses the last one.
        PathCase{"/h/Model/KQZ-WE9/PAL/E32/KQZ-WE9-E32.cfg",
                 {"/h/Model/KQZ-WE9/PAL/E32", "PAL", "KQZ-WE9", "E32"}},
        // A destination with "-" is the folder's name, not the text after the last "-".
        PathCase{"/h/Model/KQZ/NTSC/E-2/KQZ-E-2.cfg",
                 {"/h/Model/KQZ/NTSC/E-2", "NTSC", "KQZ", "E-2"}},
        PathCase{"/h/Model/VC-A100/PAL/U-2/VC-A100-U-2.cfg",
                 {"/h/Model/VC-A100/PAL/U-2", "PAL", "VC-A100", "U-2"}},
        // The folder's name in another letter case: the file's own spelling counts.
        PathCase{"/h/Model/KQZ/NTSC/E-2/KQZ-e-2.cfg",
                 {"/h/Model/KQZ/NTSC/E-2", "NTSC", "KQZ", "e-2"}},
        // A file named for no destination of its folder: split at the last "-".
        PathCase{"/h/Model/KQZ/NTSC/Old/KQZ-J.cfg", {"/h/Model/KQZ/NTSC/Old", "NTSC", "KQZ", "J"}},
        // The whole name is "-" and the folder's name: no model before it.
        PathCase{"/h/Model/X/NTSC/J/-J.cfg", {"/h/Model/X/NTSC/J", "NTSC", "", "J"}},
        PathCase{"/h/Model/KQZ/NTSC/J/KQZ.cfg", {"/h/Model/KQZ/NTSC/J", "NTSC", "KQZ", ""}}));

TEST(SettingFileLocation, SaveWritesTheModelUnderTheOpenedDestination)
{
    const auto at = SettingFileLocation::fromPath(QStringLiteral("/h/M/NTSC/E-2/KQZ-E-2.cfg"));
    EXPECT_EQ(at.filePathFor(QStringLiteral("KQZ")), QStringLiteral("/h/M/NTSC/E-2/KQZ-E-2.cfg"));
}
