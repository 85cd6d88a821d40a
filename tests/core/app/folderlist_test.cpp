/*
 * Tests folderNames on a temporary folder holding eight subfolders and one file. The result lists
 * only subfolders, sorted by name without regard to case. Names on the exclusion list are dropped
 * whatever their case. A folder with no subfolders, or one that does not exist, gives an empty
 * list.
 */
#include "core/app/folderlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavrel;

TEST(FolderList, ListsSubfoldersByNameWithoutExcludedOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *sub : {"KQZ-WE9", "abc", "Process", "KEYCHK", "selftest", "AutoAdj",
                            "Zeta", ".hidden"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QLatin1String(sub))));
    QFile file(dir.filePath(QStringLiteral("Tavrel.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));

    const QStringList excludes{QStringLiteral("Process"), QStringLiteral("Keychk"),
                               QStringLiteral("SelfTest"), QStringLiteral("AutoAdj")};
    EXPECT_EQ(folderNames(dir.path() + QLatin1Char('/'), excludes),
              (QStringList{QStringLiteral("abc"), QStringLiteral("KQZ-WE9"),
                           QStringLiteral("Zeta")}));
    // Eight subfolders were made but seven come back without excludes, so the dot-named folder is
    // left out along with the ini file.
    EXPECT_EQ(folderNames(dir.path()).size(), 7);
    EXPECT_TRUE(folderNames(dir.filePath(QStringLiteral("abc"))).isEmpty());
    EXPECT_TRUE(folderNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
