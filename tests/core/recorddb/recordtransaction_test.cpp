/*
 * Tests RecordTransaction scopes over a RecordDatabase. Each test starts from a new file in a
 * temporary folder that holds a Steps table with an integer No and a text Name of width 4. Tests
 * add rows with add() and read back the No values with numbers(), which reopens the file when a
 * result must survive closing. The cases cover commit, leaving a scope without commit, a refused
 * value, explicit rollback, nested scopes, table operations inside and after scopes, and begin on
 * a closed database.
 */
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recordtransaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dberrortext.h"

using namespace tavrel;
using namespace tavrel::dbtest;

namespace {

class RecordTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The file lives in the QTemporaryDir, so every test gets a new database, and the folder
        // is removed with the fixture.
        m_path = m_dir.filePath(QStringLiteral("Steps.adb"));
        Result<RecordDatabase> db = RecordDatabase::create(m_path, Password);
        ASSERT_TRUE(isOk(db));
        m_db = *db;
        // A Name width of 4 is what makes the eight-character "too long" in
        // LeavingWithoutCommitUndoesEverything fail with FieldTooSmall.
        ASSERT_TRUE(isOk(m_db.createTable({QStringLiteral("Steps"),
                                           {DbFieldDef::integer(QStringLiteral("No")),
                                            DbFieldDef::text(QStringLiteral("Name"), 4)},
                                           {}})));
    }

    /// Adds a row through a recordset of its own.
    Result<void> add(int no, const QString &name = QStringLiteral("ok"))
    {
        // Each add opens a recordset of its own that ends with the call, so only the transaction
        // scope around the call decides whether the row stays.
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        if (!rs)
            return rs.error();
        rs->addNew();
        rs->setValue(QStringLiteral("No"), no);
        rs->setValue(QStringLiteral("Name"), name);
        // The update's status is the add's status, so a refused value comes back as the error.
        return rs->update();
    }

    /// The No of every row in stored order, as a fresh handle of the file sees them.
    QList<int> numbers(bool reopen = false)
    {
        // Closing and reopening drops what this handle holds, so the list shows only what the file
        // itself keeps.
        if (reopen) {
            m_db.close();
            Result<RecordDatabase> db = RecordDatabase::open(m_path, Password);
            EXPECT_TRUE(isOk(db));
            if (!db)
                return {};
            m_db = *db;
        }
        QList<int> result;
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        EXPECT_TRUE(isOk(rs));
        // If the table does not open, the failed EXPECT is recorded and the loop never runs,
        // giving an empty list.
        for (; rs && rs->hasCurrent(); rs->moveNext())
            result << rs->value(QStringLiteral("No"))->toInt();
        return result;
    }

    QTemporaryDir m_dir;
    QString m_path;
    RecordDatabase m_db;
};

TEST_F(RecordTransactionTest, CommitKeepsTheChangesAcrossReopening)
{
    ASSERT_TRUE(isOk(add(1)));
    Result<RecordTransaction> scope = RecordTransaction::begin(m_db);
    ASSERT_TRUE(isOk(scope));
    ASSERT_TRUE(isOk(add(2)));
    ASSERT_TRUE(isOk(add(3)));
    // Row 1 was added before the scope began and is kept outside it, so the reopened file shows 1,
    // 2 and 3.
    EXPECT_TRUE(isOk(scope->commit()));
    EXPECT_FALSE(scope->isActive());
    EXPECT_EQ(numbers(true), (QList<int>{1, 2, 3}));
}

TEST_F(RecordTransactionTest, LeavingWithoutCommitUndoesEverything)
{
    ASSERT_TRUE(isOk(add(1)));
    // An early return: the scope ends with the function.
    const auto saveTwo = [this](bool stopHalfway) -> Result<void> {
        Result<RecordTransaction> scope = RecordTransaction::begin(m_db);
        if (!scope)
            return scope.error();
        if (Result<void> status = add(2); !status)
            return status;
        // This path returns success while the scope is still uncommitted, so row 2 is undone when
        // the scope ends even though saveTwo(true) reports ok.
        if (stopHalfway)
            return {};
        if (Result<void> status = add(3); !status)
            return status;
        return scope->commit();
    };
    EXPECT_TRUE(isOk(saveTwo(true)));
    EXPECT_EQ(numbers(), QList<int>{1});

    // A refused value on the way: what came before it goes too.
    {
        Result<RecordTransaction> scope = RecordTransaction::begin(m_db);
        ASSERT_TRUE(isOk(scope));
        ASSERT_TRUE(isOk(add(4)));
        // Leaving the block without commit removes row 4 as well, which leaves only row 1.
        EXPECT_TRUE(failsWith(add(5, QStringLiteral("too long")), dberr::FieldTooSmall));
    }
    EXPECT_EQ(numbers(), QList<int>{1});

    // An explicit rollback, then the scope ends without undoing anything else.
    Result<RecordTransaction> scope = RecordTransaction::begin(m_db);
    ASSERT_TRUE(isOk(scope));
    ASSERT_TRUE(isOk(add(6)));
    scope->rollback();
    EXPECT_FALSE(scope->isActive());
    // After a rollback the scope is no longer active, and a later commit is refused with
    // ObjectInvalid instead of keeping anything.
    EXPECT_TRUE(failsWith(scope->commit(), dberr::ObjectInvalid));
    EXPECT_EQ(numbers(true), QList<int>{1});
}

TEST_F(RecordTransactionTest, TheConnectionWorksAfterARollback)
{
    {
        Result<RecordTransaction> scope = RecordTransaction::begin(m_db);
        ASSERT_TRUE(isOk(scope));
        ASSERT_TRUE(isOk(add(1)));
    }
    // Changes outside any scope are kept at once, and tables can be made and dropped.
    ASSERT_TRUE(isOk(add(2)));
    ASSERT_TRUE(isOk(m_db.createTable({QStringLiteral("More"),
                                       {DbFieldDef::integer(QStringLiteral("No"))}, {}})));
    ASSERT_TRUE(isOk(m_db.dropTable(QStringLiteral("More"))));
    Result<RecordTransaction> again = RecordTransaction::begin(m_db);
    ASSERT_TRUE(isOk(again));
    ASSERT_TRUE(isOk(add(3)));
    ASSERT_TRUE(isOk(again->commit()));
    // Row 1 went with the first scope, row 2 was kept at once, and row 3 was committed, so the
    // file holds 2 and 3, and the dropped More table is gone.
    EXPECT_EQ(numbers(true), (QList<int>{2, 3}));
    EXPECT_EQ(m_db.tableNames(), QStringList{QStringLiteral("Steps")});
}

TEST_F(RecordTransactionTest, ScopesNest)
{
    Result<RecordTransaction> outer = RecordTransaction::begin(m_db);
    ASSERT_TRUE(isOk(outer));
    ASSERT_TRUE(isOk(add(1)));
    {
        Result<RecordTransaction> inner = RecordTransaction::begin(m_db);
        ASSERT_TRUE(isOk(inner));
        ASSERT_TRUE(isOk(add(2)));
    } // only the inner part goes
    {
        Result<RecordTransaction> inner = RecordTransaction::begin(m_db);
        ASSERT_TRUE(isOk(inner));
        ASSERT_TRUE(isOk(add(3)));
        // This commit only hands row 3 to the outer scope, because the outer rollback below still
        // removes it.
        ASSERT_TRUE(isOk(inner->commit()));
    }
    // The layer's own grouped operations work inside a scope, and are undone with it.
    ASSERT_TRUE(isOk(m_db.createTable({QStringLiteral("More"),
                                       {DbFieldDef::integer(QStringLiteral("No"))},
                                       {{QStringLiteral("NoSort"), QStringLiteral("No")}}})));
    ASSERT_TRUE(isOk(m_db.renameTable(QStringLiteral("More"), QStringLiteral("MORE"))));
    // Rows 1 and 3 are visible inside the outer scope before it is rolled back.
    EXPECT_EQ(numbers(), (QList<int>{1, 3}));
    outer->rollback();

    // The outer rollback removes both rows and also the More table, the one created with its
    // NoSort index and renamed to MORE.
    EXPECT_EQ(numbers(true), QList<int>{});
    EXPECT_EQ(m_db.tableNames(), QStringList{QStringLiteral("Steps")});
}

TEST_F(RecordTransactionTest, AClosedDatabaseHasNoScope)
{
    m_db.close();
    // Once the database is closed, begin fails with ObjectInvalid instead of opening a scope.
    EXPECT_TRUE(failsWith(RecordTransaction::begin(m_db), dberr::ObjectInvalid));
}

} // namespace
