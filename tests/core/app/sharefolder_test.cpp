/*
 * Tests two free functions: shareFolder maps the folder of the running program to its installed
 * data folder, which is the program folder's parent plus share/tavrel, and helpPagePath picks
 * where a help page is read from. The second test builds a temporary home and share tree. It
 * checks that a page in the home wins, that the share folder's help/ subfolder is the fallback,
 * and that the home path is returned when neither place holds the page.
 */
#include "core/app/sharefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrel;

TEST(ShareFolder, FollowsTheProgramFolderUnderAnyPrefix)
{
    // Each case pairs a program folder with the share folder expected for it. The trailing-slash
    // case shows that "/opt/tavrel/bin/" still yields "/opt/tavrel/share/tavrel", so a separator
    // at the end adds no level.
    const struct {
        const char *program;
        const char *share;
    } cases[] = {
        {"/usr/bin", "/usr/share/tavrel"},
        {"/opt/tavrel/bin/", "/opt/tavrel/share/tavrel"},
        {"/tmp/stage/usr/local/bin", "/tmp/stage/usr/local/share/tavrel"},
        {"C:/Program Files/Tavrel/bin", "C:/Program Files/Tavrel/share/tavrel"},
    };
    // The program path streamed after the check names the failing case in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(shareFolder(QString::fromUtf8(c.program)), QString::fromUtf8(c.share))
            << c.program;
}

namespace {

// Creates any missing parent folders first, so callers can name pages deep in a tree that does not
// exist yet. The content only needs to make the file exist.
void writePage(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion inside a void helper returns only from the helper, not from the calling
    // test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
}

} // namespace

TEST(ShareFolder, HelpPageOfTheHomeComesFirstThenTheInstalledOne)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString share = dir.filePath(QStringLiteral("share/tavrel"));
    QDir().mkpath(home);
    writePage(home + QStringLiteral("/Readme.html"));
    writePage(share + QStringLiteral("/help/Readme.html"));
    writePage(share + QStringLiteral("/help/ReadmeE.html"));
    // A page in the share folder itself, not under help/, is not a help page.
    writePage(share + QStringLiteral("/EDReadme.html"));

    // Readme.html exists in both places and resolves to the home. ReadmeE.html exists only under
    // help/ and resolves there. EDReadme.html lies in the share folder but outside help/, so the
    // lookup falls through to the home path even though no file is there.
    const struct {
        const char *page;
        QString expected;
    } cases[] = {
        {"Readme.html", home + QStringLiteral("/Readme.html")},
        {"ReadmeE.html", share + QStringLiteral("/help/ReadmeE.html")},
        {"EDReadme.html", home + QStringLiteral("/EDReadme.html")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(helpPagePath(home, share, QString::fromUtf8(c.page)), c.expected) << c.page;

    // Without an installation (a build tree) the home's path is named, present or not.
    EXPECT_EQ(helpPagePath(home, QString(), QStringLiteral("ReadmeE.html")),
              home + QStringLiteral("/ReadmeE.html"));
    // A share path that does not exist behaves like an empty one.
    EXPECT_EQ(helpPagePath(home, dir.filePath(QStringLiteral("nowhere")),
                           QStringLiteral("ReadmeE.html")),
              home + QStringLiteral("/ReadmeE.html"));
}
