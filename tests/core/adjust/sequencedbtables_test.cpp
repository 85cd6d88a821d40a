/*
 * Exercises the table operations behind sequence editing against a real database. Each test starts
 * from the fixture's database with five Main rows for buttons 5, 17 and 6, and a freshly made
 * AtWork table. Load_WorkTable copies one button's rows into AtWork, Save_WorkTable writes AtWork
 * back under a button and title, and pasteWorkTable moves them to another button. Refused saves
 * and engine failures must leave Main's rows as they were.
 */
#include "core/adjust/sequencedbtables.h"

#include "sequencedbfixture.h"

using namespace tavrel;
using namespace tavrel::adjusttest;

namespace {

class SequenceDbTablesTest : public SequenceDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it creates the database that append and
        // Make_WorkTable open.
        SequenceDbTest::SetUp();
        // Button 5: steps 2, 1 (stored out of order); button 17: one step; button 6: two.
        append(QStringLiteral("Main"),
               {step(5, 2, QStringLiteral("b"), QStringLiteral("Five")),
                step(17, 1, QStringLiteral("x"), QStringLiteral("Seventeen")),
                step(5, 1, QStringLiteral("a"), QStringLiteral("Five")),
                step(6, 1, QStringLiteral("c"), QStringLiteral("Six")),
                step(6, 2, QStringLiteral("d"), QStringLiteral("Six"))});
        ASSERT_TRUE(tables().Make_WorkTable().ok());
    }

    /// Replaces the rows of AtWork.
    void setWork(const QList<SequenceStep> &steps)
    {
        // Remaking AtWork empties it, so append leaves exactly the given steps.
        ASSERT_TRUE(tables().Make_WorkTable().ok());
        append(QStringLiteral("AtWork"), steps);
    }

    // Only No and Action are set and every other field keeps its default. Save refuses such a step
    // among others and treats it as nothing when it is alone.
    static SequenceStep untouched(int no)
    {
        SequenceStep s;
        s.No = no;
        s.Action = QStringLiteral("Write");
        return s;
    }
};

TEST_F(SequenceDbTablesTest, MakeWorkTableMakesAnEmptyAtWorkAfresh)
{
    // A leftover row in AtWork shows that Make_WorkTable recreates the table instead of keeping
    // its rows.
    append(QStringLiteral("AtWork"), {step(1, 1)});
    ASSERT_TRUE(tables().Make_WorkTable().ok());
    Result<RecordDatabase> db = RecordDatabase::open(m_selection.DbPath, Password);
    const Result<DbTableDef> work = db->tableDef(QStringLiteral("AtWork"));
    ASSERT_TRUE(work.ok());
    ASSERT_EQ(work->fields.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(work->fields.at(i).name, sequencedb::fields().at(i).name);
        EXPECT_EQ(work->fields.at(i).type, sequencedb::fields().at(i).type);
        if (work->fields.at(i).type == DbFieldType::Text) {
            // Every text column of AtWork is 255 wide, wider than any text column of Main.
            EXPECT_EQ(work->fields.at(i).textSize(), 255);
        }
    }
    EXPECT_TRUE(rowsOf(QStringLiteral("AtWork")).isEmpty());
}

TEST_F(SequenceDbTablesTest, MakeWorkTableFailsWithoutADatabase)
{
    // No.adb does not exist, and the failed call must not create it.
    SequenceDbTables gone(m_databases, m_home.file(QStringLiteral("Model/AutoAdj/No.adb")),
                          QStringLiteral("Main"));
    EXPECT_FALSE(gone.Make_WorkTable().ok());
    EXPECT_FALSE(QFileInfo::exists(m_home.file(QStringLiteral("Model/AutoAdj/No.adb"))));
}

TEST_F(SequenceDbTablesTest, DropAndCreateTableRefuseEmptyNamesAndLists)
{
    const Result<void> dropped = tables().Drop_Table(QString());
    EXPECT_TRUE(dropped.error().is(ErrorKind::Refused));
    EXPECT_EQ(dropped.error().text, QStringLiteral("You have not selected a table to delete."));
    const Result<void> made = tables().Create_Table(QStringLiteral("T"), QStringLiteral("[a]"));
    EXPECT_TRUE(made.error().is(ErrorKind::Refused));
    EXPECT_EQ(made.error().text, QStringLiteral("You must define at least one field."));
    // A missing table is only an error for the caller to ignore.
    EXPECT_FALSE(tables().Drop_Table(QStringLiteral("Nothing")).ok());
    // A name that would close the brackets never reaches the engine.
    EXPECT_FALSE(tables().Create_Table(QStringLiteral("T] (x SHORT); DROP TABLE [Main"),
                                       QStringLiteral("[a] SHORT"))
                     .ok());
    // Main still exists after the bracket-closing name was tried, so none of that text ran as a
    // statement.
    Result<RecordDatabase> db = RecordDatabase::open(m_selection.DbPath, Password);
    EXPECT_TRUE(db->hasTable(QStringLiteral("Main")));
}

TEST_F(SequenceDbTablesTest, LoadWorkTableCopiesOneButtonInStoredOrder)
{
    append(QStringLiteral("AtWork"), {step(9, 9)}); // left from earlier: emptied first
    ASSERT_TRUE(tables().Load_WorkTable(5).ok());
    const QList<SequenceStep> work = rowsOf(QStringLiteral("AtWork"));
    ASSERT_EQ(work.size(), 2);
    // The stored order, 2 then 1, is kept, so Load copies rows as found and does not sort them by
    // No.
    EXPECT_EQ(work.at(0).No, 2);
    EXPECT_EQ(work.at(1).No, 1);
    EXPECT_EQ(work.at(0).ButNo, 5);
    EXPECT_EQ(work.at(0).ButtonTitle, QStringLiteral("Five"));
    EXPECT_EQ(work.at(0).Comment, QStringLiteral("b"));
    EXPECT_EQ(work.at(0).Addr, QStringLiteral("02"));

    // A button with no rows leaves AtWork empty and is not an error.
    ASSERT_TRUE(tables().Load_WorkTable(40).ok());
    EXPECT_TRUE(rowsOf(QStringLiteral("AtWork")).isEmpty());
}

TEST_F(SequenceDbTablesTest, LoadWorkTableWithoutAtWorkFails)
{
    ASSERT_TRUE(tables().Drop_Table(QStringLiteral("AtWork")).ok());
    EXPECT_FALSE(tables().Load_WorkTable(5).ok());
}

TEST_F(SequenceDbTablesTest, DeleteSequenceStepsTouchesOnlyItsButton)
{
    ASSERT_TRUE(tables().Delete_SequenceSteps(5).ok());
    EXPECT_TRUE(numbersOf(5).isEmpty());
    EXPECT_EQ(numbersOf(6), (QList<int>{1, 2}));
    EXPECT_EQ(numbersOf(17), QList<int>{1});
}

TEST_F(SequenceDbTablesTest, SaveReplacesTheSequenceAndStoresAnEmptyCommentAsASpace)
{
    // The ButNo in AtWork is 0, yet the saved rows belong to button 6, the button given to
    // Save_WorkTable.
    SequenceStep blank = step(0, 2, QString());
    blank.Data = QStringLiteral("7F");
    setWork({step(0, 1, QStringLiteral("kept")), blank});
    ASSERT_TRUE(tables().Save_WorkTable(6, QStringLiteral("New six")).ok());

    QList<SequenceStep> six;
    for (const SequenceStep &s : rowsOf(QStringLiteral("Main"))) {
        if (s.ButNo == 6)
            six << s;
    }
    ASSERT_EQ(six.size(), 2);
    EXPECT_EQ(six.at(0).Comment, QStringLiteral("kept"));
    EXPECT_EQ(six.at(1).Comment, QStringLiteral(" "));
    EXPECT_EQ(six.at(1).Data, QStringLiteral("7F"));
    for (const SequenceStep &s : six)
        EXPECT_EQ(s.ButtonTitle, QStringLiteral("New six"));
    // Button 5's rows, stored 2 then 1, are untouched by saving 6.
    EXPECT_EQ(numbersOf(5), (QList<int>{2, 1}));
}

TEST_F(SequenceDbTablesTest, SaveOfNothingOrOfOneUntouchedStepRemovesTheSequence)
{
    for (const QList<SequenceStep> &work :
         {QList<SequenceStep>{}, QList<SequenceStep>{untouched(1)}}) {
        // Each round first adds a button-6 row again, so the save has something to remove.
        append(QStringLiteral("Main"), {step(6, 1)});
        setWork(work);
        const Result<void> saved = tables().Save_WorkTable(6, QStringLiteral("Six"));
        EXPECT_TRUE(saved.ok()) << work.size();
        EXPECT_TRUE(numbersOf(6).isEmpty()) << work.size();
    }
    EXPECT_EQ(numbersOf(5), (QList<int>{2, 1}));
}

TEST_F(SequenceDbTablesTest, SaveRefusesAnUntouchedStepAmongSeveralAndKeepsTheSequence)
{
    setWork({step(0, 1), untouched(2), untouched(3)});
    const Result<void> saved = tables().Save_WorkTable(6, QStringLiteral("Six"));
    EXPECT_TRUE(saved.error().is(ErrorKind::Refused));
    // The message names the first untouched step, No 2. Step 3 is untouched too but is not
    // reported.
    EXPECT_EQ(saved.error().text, QStringLiteral("Input Error. No.2"));
    EXPECT_EQ(numbersOf(6), (QList<int>{1, 2}));
}

TEST_F(SequenceDbTablesTest, SaveThatTheEngineRefusesKeepsTheSequence)
{
    SequenceStep tooLong = step(0, 2);
    tooLong.Page = QStringLiteral("1A"); // AtWork holds it, the sequence table does not
    setWork({step(0, 1), tooLong});
    const Result<void> saved = tables().Save_WorkTable(6, QStringLiteral("New six"));
    EXPECT_FALSE(saved.ok());
    // The engine's failure comes back as an error of a kind other than Refused, and Main keeps the
    // two old rows of 6.
    EXPECT_FALSE(saved.error().is(ErrorKind::Refused));
    EXPECT_EQ(numbersOf(6), (QList<int>{1, 2}));
    for (const SequenceStep &s : rowsOf(QStringLiteral("Main")))
        EXPECT_NE(s.ButtonTitle, QStringLiteral("New six")) << "only the old rows of 6 remain";
}

TEST_F(SequenceDbTablesTest, PasteOfACutMovesTheSequence)
{
    ASSERT_TRUE(tables().Load_WorkTable(5).ok());
    // The arguments are target 17, the title, and source 5. Button 5 loses its rows, and 17 gets
    // the two loaded rows in their stored order 2, 1 in place of its single row.
    ASSERT_TRUE(tables().pasteWorkTable(17, QStringLiteral("Five"), 5).ok());
    EXPECT_TRUE(numbersOf(5).isEmpty());
    EXPECT_EQ(numbersOf(17), (QList<int>{2, 1}));
    EXPECT_EQ(numbersOf(6), (QList<int>{1, 2}));
}

TEST_F(SequenceDbTablesTest, PasteOfACutOntoItsOwnButtonKeepsIt)
{
    ASSERT_TRUE(tables().Load_WorkTable(5).ok());
    // When target and source are the same button, button 5 ends with its two rows and not with
    // none.
    ASSERT_TRUE(tables().pasteWorkTable(5, QStringLiteral("Five"), 5).ok());
    EXPECT_EQ(numbersOf(5), (QList<int>{2, 1}));
}

TEST_F(SequenceDbTablesTest, RefusedPasteOfACutKeepsSourceAndTarget)
{
    // An untouched step among two makes the paste fail, and neither source 5 nor target 17
    // changes.
    setWork({step(5, 1), untouched(2)});
    EXPECT_FALSE(tables().pasteWorkTable(17, QStringLiteral("Five"), 5).ok());
    EXPECT_EQ(numbersOf(5), (QList<int>{2, 1}));
    EXPECT_EQ(numbersOf(17), QList<int>{1});
}

} // namespace
