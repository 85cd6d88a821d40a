/*
 * Tests RecordTableModel, a Qt item model that shows one table or query of a RecordDatabase and,
 * when made editable, writes changes straight into the file. The fixture makes a Steps table of
 * three rows and attaches a QAbstractItemModelTester in fatal mode, so any broken model contract
 * aborts the test. A source is given as a table name or SELECT text through setSource, or as a
 * DbQuery through setQuery, and stays read-only unless Access::Editable is passed. Each test
 * compares shown(), what the model reports, with stored(), what a fresh recordset reads from the
 * file, and checks refused calls through lastError or the returned Result.
 */
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recordtablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "dberrortext.h"

using namespace tavrel;
using namespace tavrel::dbtest;

namespace {

using Access = RecordTableModel::Access;

// A sequence table: step number and a short command.
class RecordTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Seq.adb"));
        Result<RecordDatabase> db = RecordDatabase::create(m_path, Password);
        ASSERT_TRUE(isOk(db));
        m_db = *db;
        // Cmd holds 4 characters, so "abcd" fits and "abcde" is refused later.
        ASSERT_TRUE(isOk(m_db.createTable({QStringLiteral("Steps"),
                                           {DbFieldDef::integer(QStringLiteral("No")),
                                            DbFieldDef::text(QStringLiteral("Cmd"), 4)},
                                           {}})));
        for (int no : {10, 20, 30})
            add(no, QStringLiteral("c%1").arg(no));
        // The tester watches the model for the rest of the test, including every setSource, edit
        // and removal.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    /// Adds a row through a handle of its own, as another screen would.
    void add(int no, const QString &cmd)
    {
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        ASSERT_TRUE(isOk(rs));
        // Only update is checked: a failed addNew or setValue shows up as a failed update.
        rs->addNew();
        rs->setValue(QStringLiteral("No"), no);
        rs->setValue(QStringLiteral("Cmd"), cmd);
        ASSERT_TRUE(isOk(rs->update()));
    }

    /// (No, Cmd) of every row as the file holds them, in stored order.
    QStringList stored()
    {
        QStringList rows;
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        EXPECT_TRUE(isOk(rs));
        // A null Cmd reads back as empty text, so such a row shows as "30 " or " ".
        for (; rs && rs->hasCurrent(); rs->moveNext())
            rows << rs->text(QStringLiteral("No")) + QLatin1Char(' ')
                        + rs->text(QStringLiteral("Cmd"));
        return rows;
    }

    /// The same as the model shows them.
    QStringList shown() const
    {
        QStringList rows;
        // DisplayRole of a field with no value is an invalid QVariant, which toString turns into
        // empty text.
        for (int row = 0; row < m_model.rowCount(); ++row)
            rows << m_model.index(row, 0).data().toString() + QLatin1Char(' ')
                        + m_model.index(row, 1).data().toString();
        return rows;
    }

    QTemporaryDir m_dir;
    QString m_path;
    RecordDatabase m_db;
    RecordTableModel m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(RecordTableModelTest, ShowsATableReadOnlyAndRefusesChanges)
{
    // The table name matches without regard to case, and tableName reports it as the file declares
    // it.
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("steps"))));
    EXPECT_EQ(m_model.tableName(), QStringLiteral("Steps"));
    EXPECT_EQ(m_model.columnCount(), 2);
    EXPECT_EQ(m_model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    EXPECT_EQ(m_model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cmd"));
    EXPECT_EQ(shown(), (QStringList{"10 c10", "20 c20", "30 c30"}));
    // EditRole gives the number as stored, not its text.
    EXPECT_EQ(m_model.index(1, 0).data(Qt::EditRole), QVariant(20));
    EXPECT_FALSE(m_model.flags(m_model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(m_model.fieldColumn(QStringLiteral("CMD")), 1);

    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    // Read-only refusals set lastError to ReadOnly, emit no dataChanged and leave the file
    // untouched.
    EXPECT_FALSE(m_model.setData(m_model.index(0, 1), QStringLiteral("x")));
    EXPECT_EQ(m_model.lastError().engineCode, dberr::ReadOnly);
    EXPECT_FALSE(m_model.insertRows(3, 1));
    EXPECT_FALSE(m_model.removeRows(0, 1));
    EXPECT_EQ(m_model.lastError().engineCode, dberr::ReadOnly);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(stored(), (QStringList{"10 c10", "20 c20", "30 c30"}));
}

TEST_F(RecordTableModelTest, ShowsTheRowsOfAQuery)
{
    ASSERT_TRUE(isOk(
        m_model.setSource(m_db, QStringLiteral("SELECT * FROM Steps ORDER BY No DESC"))));
    EXPECT_EQ(shown(), (QStringList{"30 c30", "20 c20", "10 c10"}));

    ASSERT_TRUE(isOk(m_model.setQuery(
        m_db, {QStringLiteral("Steps"), {{QStringLiteral("No"), DbCompare::Greater, 10}}, {}},
        Access::Editable)));
    EXPECT_EQ(shown(), (QStringList{"20 c20", "30 c30"}));
    EXPECT_TRUE(m_model.isEditable());

    // A source that cannot be shown leaves the model empty, with the engine's error.
    EXPECT_TRUE(failsWith(m_model.setSource(m_db, QStringLiteral("Nope")), dberr::TableNotFound));
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_model.columnCount(), 0);
    EXPECT_EQ(m_model.currentRow(), -1);
    EXPECT_TRUE(failsWith(m_model.setSource(m_db, QStringLiteral("SELECT * FROM Steps ORDER")),
                          dberr::SelectSyntax));
}

TEST_F(RecordTableModelTest, EditsAreWrittenThroughOrRefusedWithTheEnginesError)
{
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("Steps"), Access::Editable)));
    EXPECT_TRUE(m_model.flags(m_model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);

    // Shown as the file stores them: a fraction rounded, a number in a text field as text.
    EXPECT_TRUE(m_model.setData(m_model.index(0, 0), 12.5));
    EXPECT_TRUE(m_model.setData(m_model.index(1, 1), 7));
    EXPECT_TRUE(isOk(m_model.setValue(2, QStringLiteral("cmd"), QVariant())));
    // Each accepted write emits dataChanged once.
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(m_model.value(0, 0), QVariant(12));
    EXPECT_EQ(m_model.value(1, QStringLiteral("Cmd")), QVariant(QStringLiteral("7")));
    EXPECT_FALSE(m_model.index(2, 1).data().isValid());
    EXPECT_EQ(stored(), (QStringList{"12 c10", "20 7", "30 "}));

    struct Case {
        int column;
        QVariant value;
        int expected;
    };
    // Cmd holds four characters and No -32768 to 32767, so each value here is refused by the
    // engine with the code given.
    const Case cases[] = {
        {1, QStringLiteral("abcde"), dberr::FieldTooSmall},
        {0, 32768, dberr::NumericOverflow},
        {0, -40000, dberr::NumericOverflow},
        {0, QStringLiteral("12a"), dberr::ConversionError},
    };
    changed.clear();
    for (const Case &c : cases) {
        EXPECT_FALSE(m_model.setData(m_model.index(1, c.column), c.value));
        EXPECT_EQ(m_model.lastError().engineCode, c.expected) << c.value.toString().toStdString();
        EXPECT_FALSE(m_model.lastError().text.isEmpty());
    }
    // Row 3 lies past the last row (rows are 0 to 2), which gives InvalidArgument; an unknown
    // field name gives ItemNotFound.
    EXPECT_TRUE(failsWith(m_model.setValue(1, 1, QStringLiteral("abcde")), dberr::FieldTooSmall));
    EXPECT_TRUE(failsWith(m_model.setValue(3, 1, QStringLiteral("a")), dberr::InvalidArgument));
    EXPECT_TRUE(failsWith(m_model.setValue(0, QStringLiteral("Nope"), 1), dberr::ItemNotFound));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(shown(), (QStringList{"12 c10", "20 7", "30 "}));
    EXPECT_EQ(stored(), (QStringList{"12 c10", "20 7", "30 "}));

    // A good value after a refused one is stored: nothing of the refused one stays behind.
    EXPECT_TRUE(m_model.setData(m_model.index(1, 1), QStringLiteral("abcd")));
    EXPECT_EQ(stored(), (QStringList{"12 c10", "20 abcd", "30 "}));
}

TEST_F(RecordTableModelTest, RowsAreAppendedAndRemovedInTheFile)
{
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("Steps"), Access::Editable)));
    // Rows can be inserted only at rowCount(), here 3.
    EXPECT_FALSE(m_model.insertRows(1, 1)); // only at the end
    EXPECT_EQ(m_model.lastError().engineCode, dberr::InvalidArgument);

    // The two new rows are stored at once with no values, so they read back as " ".
    ASSERT_TRUE(m_model.insertRows(3, 2));
    EXPECT_EQ(m_model.rowCount(), 5);
    EXPECT_FALSE(m_model.index(4, 0).data().isValid());
    Result<int> appended = m_model.appendRow();
    ASSERT_TRUE(isOk(appended));
    // appendRow returns the new row's index: 5 with five rows before it.
    EXPECT_EQ(*appended, 5);
    ASSERT_TRUE(isOk(m_model.setValue(5, 0, 60)));
    EXPECT_EQ(stored(), (QStringList{"10 c10", "20 c20", "30 c30", " ", " ", "60 "}));

    ASSERT_TRUE(m_model.removeRows(3, 2));
    // The two empty rows go, then row 0, the one with No 10.
    ASSERT_TRUE(isOk(m_model.removeRecords(0)));
    EXPECT_EQ(shown(), (QStringList{"20 c20", "30 c30", "60 "}));
    EXPECT_EQ(stored(), shown());
    // Rows 2 and 3 are asked for with only three rows left.
    EXPECT_FALSE(m_model.removeRows(2, 2));
    EXPECT_EQ(m_model.lastError().engineCode, dberr::InvalidArgument);
}

TEST_F(RecordTableModelTest, RemovingIsAllOrNone)
{
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("Steps"), Access::Editable)));
    {
        // The last row goes through another handle; the model still shows it.
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        ASSERT_TRUE(isOk(rs));
        ASSERT_TRUE(isOk(rs->moveLast()));
        ASSERT_TRUE(isOk(rs->deleteRecord()));
    }
    // Row 2 is gone from the file, so removing rows 1 and 2 fails with InvalidBookmark and row 1
    // is kept as well.
    EXPECT_FALSE(m_model.removeRows(1, 2));
    EXPECT_EQ(m_model.lastError().engineCode, dberr::InvalidBookmark);
    EXPECT_EQ(m_model.rowCount(), 3);
    EXPECT_EQ(stored(), (QStringList{"10 c10", "20 c20"}));

    // A value for a row deleted elsewhere is refused too; the model keeps working.
    EXPECT_FALSE(m_model.setData(m_model.index(2, 1), QStringLiteral("x")));
    // refresh rereads the source, after which the model matches the file again.
    ASSERT_TRUE(isOk(m_model.refresh()));
    EXPECT_EQ(shown(), (QStringList{"10 c10", "20 c20"}));
    ASSERT_TRUE(m_model.removeRows(1, 1));
    EXPECT_EQ(stored(), (QStringList{"10 c10"}));
}

TEST_F(RecordTableModelTest, RefreshShowsChangesMadeElsewhere)
{
    // The edit goes to the first stored row, 10, and the new row 15 sorts between 10 and 20 under
    // ORDER BY No.
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("SELECT * FROM Steps ORDER BY No"),
                                       Access::Editable)));
    add(15, QStringLiteral("new"));
    {
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        ASSERT_TRUE(isOk(rs));
        ASSERT_TRUE(isOk(rs->edit()));
        rs->setValue(QStringLiteral("Cmd"), QStringLiteral("chg"));
        ASSERT_TRUE(isOk(rs->update()));
    }
    // The model keeps its rows until refresh is called.
    EXPECT_EQ(shown(), (QStringList{"10 c10", "20 c20", "30 c30"}));
    ASSERT_TRUE(isOk(m_model.refresh()));
    EXPECT_EQ(shown(), (QStringList{"10 chg", "15 new", "20 c20", "30 c30"}));

    // The table goes away: the model shows nothing and says why.
    m_model.setCurrentRow(1);
    ASSERT_TRUE(isOk(m_db.dropTable(QStringLiteral("Steps"))));
    EXPECT_TRUE(failsWith(m_model.refresh(), dberr::TableNotFound));
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_model.currentRow(), -1);
}

TEST_F(RecordTableModelTest, TheCurrentRowFollowsItsRecord)
{
    QSignalSpy current(&m_model, &RecordTableModel::currentRowChanged);
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("Steps"), Access::Editable)));
    // setSource makes row 0 current; signals carry (current, previous), so the first is (0, -1).
    EXPECT_EQ(m_model.currentRow(), 0);
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.at(0), (QVariantList{0, -1}));

    m_model.setCurrentRow(2);
    m_model.setCurrentRow(2); // no change, no signal
    // Row 7 does not exist, so there is no current row afterwards.
    m_model.setCurrentRow(7); // outside: none
    EXPECT_EQ(m_model.currentRow(), -1);
    m_model.setCurrentRow(2);
    ASSERT_EQ(current.size(), 4);
    // The signals so far are (0, -1), (2, 0), (-1, 2) and (2, -1); the repeated 2 gave none.
    EXPECT_EQ(current.at(2), (QVariantList{-1, 2}));

    // Rows before it go: it moves up with its record.
    current.clear();
    ASSERT_TRUE(m_model.removeRows(0, 1));
    // Row 0 goes, so the current record, No 30, moves up from row 2 to 1.
    EXPECT_EQ(m_model.currentRow(), 1);
    EXPECT_EQ(m_model.value(1, 0), QVariant(30));
    ASSERT_EQ(current.size(), 1);

    // Its record goes: the last row is current now.
    ASSERT_TRUE(m_model.removeRows(1, 1));
    // Only No 20 is left, so row 0 becomes current.
    EXPECT_EQ(m_model.currentRow(), 0);
    EXPECT_EQ(m_model.value(0, 0), QVariant(20));

    // A refresh that brings rows before it keeps it on its record.
    add(5, QStringLiteral("a"));
    // With 5 added the query gives 5, 20; row 1 holds 20. Adding 1 and refreshing gives 1, 5, 20,
    // and the current row follows 20 to row 2 with one signal.
    ASSERT_TRUE(isOk(m_model.setSource(m_db, QStringLiteral("SELECT * FROM Steps ORDER BY No"),
                                       Access::Editable)));
    m_model.setCurrentRow(1);
    EXPECT_EQ(m_model.value(1, 0), QVariant(20));
    add(1, QStringLiteral("b"));
    current.clear();
    ASSERT_TRUE(isOk(m_model.refresh()));
    EXPECT_EQ(m_model.currentRow(), 2);
    EXPECT_EQ(m_model.value(2, 0), QVariant(20));
    EXPECT_EQ(current.size(), 1);

    // The same position with another record in it is still a change of the current row.
    m_model.setCurrentRow(0);
    current.clear();
    // Row 0 held No 1; after removing it row 0 holds 5, still current but a different record, so
    // (0, 0) is emitted.
    ASSERT_TRUE(m_model.removeRows(0, 1));
    EXPECT_EQ(m_model.currentRow(), 0);
    EXPECT_EQ(m_model.value(0, 0), QVariant(5));
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.at(0), (QVariantList{0, 0}));
    ASSERT_TRUE(m_model.removeRows(0, 2));
    EXPECT_EQ(m_model.currentRow(), -1);
    // Removing the last two rows leaves nothing current, the second signal since the clear.
    EXPECT_EQ(current.size(), 2);

    // clear empties the model and its current row.
    m_model.clear();
    EXPECT_EQ(m_model.currentRow(), -1);
    EXPECT_EQ(m_model.rowCount(), 0);
}

} // namespace
