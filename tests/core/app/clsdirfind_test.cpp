/*
 * Tests ClsDirFind, which lists a root folder followed by its subfolders in folderList and counts
 * the subfolders in PathValue; Y_EnumDir returns that count directly. HierarchyValue limits the
 * depth. Each folder is followed by its own subfolders, names sort without regard to case, files
 * are left out, and a root that is not a folder gives -1. Clear and the BufEdit and LookForMoji
 * text helpers are tested last.
 */
#include "core/app/clsdirfind.h"

#include "core/app/mdlclass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Prints QString values as quoted text in gtest failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavrel;

namespace {

// root/{a, B, c/{c1/{c11}, c2}} plus a file, which is never listed.
class ClsDirFindTest : public ::testing::Test {
protected:
    // Builds a, B, c/c1/c11 and c/c2 in a fresh temporary folder, plus an empty file in c that the
    // listing must leave out.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *sub : {"a", "B", "c/c1/c11", "c/c2"})
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QLatin1String(sub))));
        QFile file(m_dir.filePath(QStringLiteral("c/notes.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString root() const { return m_dir.path(); }
    // Expected listing: the root first, then each relative path joined to the root with a slash.
    QStringList paths(std::initializer_list<const char *> relative) const
    {
        QStringList list{root()};
        for (const char *r : relative)
            list.append(root() + QLatin1Char('/') + QLatin1String(r));
        return list;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ClsDirFindTest, DepthLimitSetsHowManyLevelsAreListed)
{
    // Hierarchy 0 lists only the root's own subfolders, and each step adds one more level.
    // Hierarchy 9 lists the same as 2 because the tree is only three levels deep. The order a, B,
    // c shows that case is ignored in sorting, and c/c1/c11 comes before c/c2.
    const struct { int hierarchy; QStringList expected; } cases[] = {
        {0, paths({"a", "B", "c"})},
        {1, paths({"a", "B", "c", "c/c1", "c/c2"})},
        {2, paths({"a", "B", "c", "c/c1", "c/c1/c11", "c/c2"})},
        {9, paths({"a", "B", "c", "c/c1", "c/c1/c11", "c/c2"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hierarchy);
        ClsDirFind find;
        find.DirParh = root();
        find.HierarchyValue = c.hierarchy;
        find.Execute();
        EXPECT_EQ(find.folderList(), c.expected);
        // PathValue counts the found folders without the root.
        EXPECT_EQ(find.PathValue, c.expected.size() - 1);
    }
}

TEST_F(ClsDirFindTest, RootKeepsItsSpellingAndFoundFoldersGiveTheirNamesBack)
{
    // The model editor's save-as screen passes the folder with a trailing separator and takes
    // each found folder's name as what follows the searched folder.
    const QString searched = root() + QLatin1Char('/');
    ClsDirFind find;
    // A fresh ClsDirFind lists only the first level, so it finds 3 folders.
    EXPECT_EQ(find.Y_EnumDir(searched), 3);
    ASSERT_EQ(find.folderList().size(), 4);
    EXPECT_EQ(find.folderList().at(0), searched);
    QStringList names;
    for (qsizetype i = 1; i < find.folderList().size(); ++i)
        names.append(TailAfterCommon(find.folderList().at(i), searched).toUpper());
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                  QStringLiteral("C")}));
}

TEST_F(ClsDirFindTest, MissingRootGivesMinusOneAndAnEmptyRootIsNotListed)
{
    ClsDirFind find;
    find.DirParh = root() + QStringLiteral("/none");
    find.Execute();
    EXPECT_EQ(find.PathValue, -1);
    // After a failed search the listing still holds the root.
    EXPECT_EQ(find.folderList().size(), 1);

    // A file is no root either.
    EXPECT_EQ(find.Y_EnumDir(root() + QStringLiteral("/c/notes.txt")), -1);

    // Without a root Execute leaves everything as it was.
    find.Clear();
    find.PathValue = 7;
    find.Execute();
    EXPECT_EQ(find.PathValue, 7);

    // A root without subfolders lists only itself.
    EXPECT_EQ(find.Y_EnumDir(root() + QStringLiteral("/a")), 0);
    EXPECT_EQ(find.folderList(), QStringList{root() + QStringLiteral("/a")});
}

TEST_F(ClsDirFindTest, ANewListingReplacesTheOldAndTheCurrentFolderStays)
{
    const QString before = QDir::currentPath();
    ClsDirFind find;
    find.HierarchyValue = 5;
    // With depth 5 the whole tree gives six folders. The second call finds 3 under c, and the list
    // then holds only that second listing.
    EXPECT_EQ(find.Y_EnumDir(root()), 6);
    EXPECT_EQ(find.Y_EnumDir(root() + QStringLiteral("/c")), 3);
    EXPECT_EQ(find.folderList(), (QStringList{root() + QStringLiteral("/c"),
                                              root() + QStringLiteral("/c/c1"),
                                              root() + QStringLiteral("/c/c1/c11"),
                                              root() + QStringLiteral("/c/c2")}));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(ClsDirFind, ClearAndTextHelpers)
{
    ClsDirFind find;
    find.DirParh = QStringLiteral("/x");
    find.HierarchyValue = 3;
    find.PathValue = 4;
    find.Clear();
    EXPECT_EQ(find.DirParh, QString());
    EXPECT_EQ(find.HierarchyValue, 0);
    EXPECT_EQ(find.PathValue, 0);

    // BufEdit keeps the text up to the first NUL character, so a buffer that is empty or starts
    // with NUL gives an empty text.
    const struct { QString buffer; QString text; } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QString::fromUtf16(u"abc\0def", 7), QStringLiteral("abc")},
        {QString::fromUtf16(u"\0x", 2), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClsDirFind::BufEdit(c.buffer), c.text);
    EXPECT_EQ(ClsDirFind::LookForMoji(QStringLiteral("a/b/c"), QLatin1Char('/')), 2);
}
