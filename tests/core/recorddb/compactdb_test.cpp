/*
 * Checks CompactDb, which rewrites a record database in place to give back the space of deleted
 * rows, and RecordDatabase::compact, which writes the compacted result to a named copy. Each test
 * builds a fresh database in a temporary home through makeDatabase, compacts it, and reopens it.
 * Some tests check that rows, the index, bookmarks and the password survive. Others check that a
 * failing call returns its engine code and leaves the file's bytes and the folder listing as they
 * were. The opener test runs the same compaction with the password taken from a settings file.
 */
#include "core/recorddb/compactdb.h"

#include "core/app/settings.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "dberrortext.h"

using namespace tavrel;
using tavrel::dbtest::describe;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a comparison with
// expected bytes also fails for a missing file.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CompactDbTest : public ::testing::Test {
protected:
    /// A database with rows 1..kept left over from rows 1..written.
    QString makeDatabase(const QString &name, const QString &password, int written, int kept)
    {
        const QString path = m_home.file(name);
        Result<RecordDatabase> db = RecordDatabase::create(path, password);
        EXPECT_TRUE(db.ok()) << describe(db.error());
        EXPECT_TRUE(db->createTable({QStringLiteral("tbl-AB100"),
                                     {DbFieldDef::integer(QStringLiteral("No")),
                                      DbFieldDef::text(QStringLiteral("name"), 30)},
                                     {{QStringLiteral("NoSort"), QStringLiteral("No")}}})
                        .ok());
        Recordset rs = *db->openTable(QStringLiteral("tbl-AB100"));
        for (int i = 1; i <= written; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("No"), i);
            rs.setValue(QStringLiteral("name"), QStringLiteral("key %1").arg(i));
            EXPECT_TRUE(rs.update().ok());
        }
        rs.moveFirst();
        // Walks once from the first row and deletes every row past kept, so with 400 written and
        // 150 kept the file holds 250 deleted rows whose space compaction can give back.
        for (int i = 1; i <= written; ++i) {
            if (i > kept)
                rs.deleteRecord();
            rs.moveNext();
        }
        return path;
    }

    // Lists the plain files of the home folder, so a copy left beside the database shows up in the
    // comparisons.
    QStringList files() const { return QDir(m_home.path()).entryList(QDir::Files); }

    test::TempHome m_home;
};

} // namespace

TEST_F(CompactDbTest, KeepsEveryRowTheBookmarksAndThePassword)
{
    struct Case {
        const char *name;
        const char *password;
    };
    // Runs once for a file without a password and once for one with a password, under two
    // different suffixes.
    for (const Case c : {Case{"Keys.kch", ""}, Case{"Seq.adb", "7139"}}) {
        const QString password = QString::fromLatin1(c.password);
        const QString path = makeDatabase(QString::fromLatin1(c.name), password, 400, 150);
        qint64 mark = 0;
        {
            // The handles live only inside this block, because a database still open in the
            // process makes CompactDb fail with FileInUse, as the next test checks.
            Result<RecordDatabase> db = RecordDatabase::open(path, password);
            Recordset rs = *db->openTable(QStringLiteral("tbl-AB100"));
            // Position 99 counts from zero, so with rows 1 to 150 left in the order they were
            // added it is the row named key 100. Its bookmark is taken before compaction and must
            // still find that row afterwards.
            rs.setAbsolutePosition(99);
            mark = *rs.bookmark();
        }
        const qint64 before = QFileInfo(path).size();

        const Result<void> error = CompactDb(path, password);
        ASSERT_TRUE(error.ok()) << c.name << ": " << describe(error);
        // The 250 deleted rows must make the compacted file smaller than before.
        EXPECT_LT(QFileInfo(path).size(), before) << c.name;
        // No working copy with the BAK suffix may stay beside the file after a successful run.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("BAK")));

        // Opening without a password works only for the case that never had one, which shows the
        // password was carried over.
        EXPECT_EQ(RecordDatabase::open(path).ok(), password.isEmpty()) << c.name;
        Result<RecordDatabase> db = RecordDatabase::open(path, password);
        ASSERT_TRUE(db.ok()) << describe(db.error());
        EXPECT_EQ(db->tableDef(QStringLiteral("tbl-AB100"))->indexes.size(), 1);
        Recordset rs = *db->openTable(QStringLiteral("tbl-AB100"), QStringLiteral("NoSort"));
        ASSERT_EQ(rs.recordCount(), 150) << c.name;
        for (int i = 1; i <= 150; ++i, rs.moveNext())
            ASSERT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("key %1").arg(i));
        ASSERT_TRUE(rs.setBookmark(mark).ok());
        EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("key 100"));
    }
}

TEST_F(CompactDbTest, AFailureLeavesTheFileAsItWas)
{
    const QString notADatabase = m_home.file(QStringLiteral("Broken.kch"));
    m_home.write(QStringLiteral("Broken.kch"), QByteArray("this is no database\r\n"));
    // A file that is no database is refused with UnrecognizedFormat, and its bytes stay untouched.
    EXPECT_EQ(CompactDb(notADatabase, QString()).engineCode(), dberr::UnrecognizedFormat);
    EXPECT_EQ(contentOf(notADatabase), QByteArray("this is no database\r\n"));

    const QString path = makeDatabase(QStringLiteral("Seq.adb"), QStringLiteral("7139"), 5, 5);
    const QByteArray original = contentOf(path);
    // A wrong password, a missing file and a file still open in this process each fail with their
    // own code.
    EXPECT_EQ(CompactDb(path, QStringLiteral("0000")).engineCode(), dberr::InvalidPassword);
    EXPECT_EQ(CompactDb(m_home.file(QStringLiteral("None.adb")), QString()).engineCode(),
              dberr::DatabaseFileNotFound);
    {
        Result<RecordDatabase> inUse = RecordDatabase::open(path, QStringLiteral("7139"));
        ASSERT_TRUE(inUse.ok());
        EXPECT_EQ(CompactDb(path, QStringLiteral("7139")).engineCode(), dberr::FileInUse);
    }
    // After all four failures the file is unchanged and no copy was left in the folder.
    EXPECT_EQ(contentOf(path), original);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Broken.kch"), QStringLiteral("Seq.adb")}));

    // A copy left behind by an interrupted run does not stand in the way.
    m_home.write(QStringLiteral("Seq.adbBAK"), QByteArray("half a copy"));
    // Compaction succeeds over the stale BAK file and removes it, and all 5 rows remain.
    EXPECT_TRUE(CompactDb(path, QStringLiteral("7139")).ok());
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Broken.kch"), QStringLiteral("Seq.adb")}));
    EXPECT_EQ(RecordDatabase::open(path, QStringLiteral("7139"))
                  ->openTable(QStringLiteral("tbl-AB100"))
                  ->recordCount(),
              5);
}

TEST_F(CompactDbTest, CompactIntoANamedCopyRefusesATakenOrInvalidTarget)
{
    const QString path = makeDatabase(QStringLiteral("P.prs"), QString(), 3, 3);
    // The target must not exist yet, so the source itself is refused, and a target inside a
    // missing folder is an invalid path.
    EXPECT_EQ(RecordDatabase::compact(path, path).engineCode(), dberr::DatabaseExists);
    EXPECT_EQ(RecordDatabase::compact(path, m_home.file(QStringLiteral("no/P.prsBAK")))
                  .engineCode(),
              dberr::InvalidPath);
    // A free target succeeds and holds all 3 rows.
    EXPECT_TRUE(RecordDatabase::compact(path, path + QStringLiteral("BAK")).ok());
    EXPECT_EQ(RecordDatabase::open(path + QStringLiteral("BAK"))
                  ->openTable(QStringLiteral("tbl-AB100"))
                  ->recordCount(),
              3);
}

TEST_F(CompactDbTest, OpenerCompactsWithThePasswordOfTheSettings)
{
    // The Database section of the settings gives the password the opener must use; the database is
    // made with that same password, with 4 rows written and 2 kept.
    m_home.write(QStringLiteral("Tavrel.ini"), QByteArray("[Database]\r\nPassword=s3cret\r\n"));

    const QString path = makeDatabase(QStringLiteral("Seq.adb"), QStringLiteral("s3cret"), 4, 2);
    const Settings settings(m_home.file(QStringLiteral("Tavrel.ini")));
    // Only the path is passed, so success shows the opener took the password from the settings.
    EXPECT_TRUE(RecordDatabaseOpener(settings).compact(path).ok());
    EXPECT_EQ(RecordDatabase::open(path, QStringLiteral("s3cret"))
                  ->openTable(QStringLiteral("tbl-AB100"))
                  ->recordCount(),
              2);
}
