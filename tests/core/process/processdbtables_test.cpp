/*
 * Tests ProcessDbTables. It copies one button's steps into the Work table, writes them back into
 * MainNTB with BNo renumbered, renumbers steps, replaces actions, and makes or drops Work. SetUp
 * adds Make_ProcessWork after the base fixture, so every test starts with an empty Work beside an
 * empty MainNTB. numbering and buttonIndexes read back the BNo column and the index list, showing
 * how a save rewrote the table.
 */
#include "core/process/processdbtables.h"

#include "core/process/processdbreader.h"

#include "processdbfixture.h"

#include <QFileInfo>

using namespace tavrel;
using namespace tavrel::processtest;

namespace {

class ProcessDbTablesTest : public ProcessDbTest {
protected:
    void SetUp() override
    {
        ProcessDbTest::SetUp();
        // Runs after the base SetUp, since Work is made inside the database that SetUp created.
        ASSERT_TRUE(tables().Make_ProcessWork().ok());
    }

    /// ButtonNo and BNo of every row of the button step table in stored order.
    QList<std::pair<int, int>> numbering() const
    {
        QList<std::pair<int, int>> rows;
        for (const ProcessStep &s : rowsOf(QStringLiteral("MainNTB")))
            rows.append({s.ButtonNo, s.BNo});
        return rows;
    }

    QList<DbIndexDef> buttonIndexes() const
    {
        const Result<DbTableDef> def = openDb()->tableDef(QStringLiteral("MainNTB"));
        // Gives an empty list when the definition cannot be read, so the comparisons fail instead
        // of dereferencing a failed result.
        return def ? def->indexes : QList<DbIndexDef>{};
    }
};

TEST_F(ProcessDbTablesTest, LoadCopiesOneButtonsStepsAndReadsVtrAsVcr)
{
    ProcessStep vtr = step(2, 1, QStringLiteral("Two"), QStringLiteral("VTR"));
    // BNo, NextStep and Run are set away from their defaults to show which fields the copy keeps.
    vtr.BNo = 9;
    vtr.NextStep = 3;
    vtr.Run = QStringLiteral("No");
    append(QStringLiteral("MainNTB"),
           {step(1, 1), vtr, step(3, 1), step(2, 2, QStringLiteral("Two"), QStringLiteral("Cam"))});
    // A leftover Work row for button 8; after loading, Work holds only button 2's two rows.
    append(QStringLiteral("Work"), {step(8, 1)});

    ASSERT_TRUE(tables().Load_ButtonSteps(2).ok());
    ProcessStep expected = vtr;
    expected.Mode = QStringLiteral("VCR");
    const QList<ProcessStep> work = rowsOf(QStringLiteral("Work"));
    EXPECT_EQ(describedRowsOf(QStringLiteral("Work")),
              (QStringList{describe(expected),
                           describe(step(2, 2, QStringLiteral("Two"), QStringLiteral("Cam")))}));
    ASSERT_EQ(work.size(), 2);
    // describe leaves out BNo, so it is checked on its own: the copy in Work has BNo 0, not the
    // stored 9.
    EXPECT_EQ(work.first().BNo, 0);
    // The stored steps keep their Mode.
    EXPECT_EQ(rowsOf(QStringLiteral("MainNTB")).at(1).Mode, QStringLiteral("VTR"));
}

TEST_F(ProcessDbTablesTest, SaveReplacesTheButtonAndNumbersBNoInButtonNoOrder)
{
    // Stored order is 7/1, 2/1, 7/2, 1/1, and Work holds two new rows for button 2.
    append(QStringLiteral("MainNTB"),
           {step(7, 1), step(2, 1, QStringLiteral("Old")), step(7, 2), step(1, 1)});
    append(QStringLiteral("Work"), {step(2, 1, QStringLiteral("x")), step(2, 2)});

    const Result<ButtonSave> saved = tables().Save_ButtonSteps(2, QStringLiteral("New title"));
    ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
    EXPECT_EQ(saved->title, QStringLiteral("New title"));
    // The title fits, so it is stored unchanged and titleCut stays false.
    EXPECT_FALSE(saved->titleCut);

    // Rows of one button keep their stored order among themselves.
    EXPECT_EQ(numbering(), (QList<std::pair<int, int>>{{7, 4}, {7, 5}, {1, 1}, {2, 2}, {2, 3}}));
    for (const ProcessStep &s : rowsOf(QStringLiteral("MainNTB"))) {
        if (s.ButtonNo == 2) {
            EXPECT_EQ(s.ButtonTitle, QStringLiteral("New title"));
        }
    }
    const QList<DbIndexDef> indexes = buttonIndexes();
    // After a save the table has a BNoSort index on BNo and no ButtonNoSort.
    EXPECT_TRUE(indexes.contains(DbIndexDef{QStringLiteral("BNoSort"), QStringLiteral("BNo")}));
    for (const DbIndexDef &index : indexes)
        EXPECT_NE(index.name, QStringLiteral("ButtonNoSort"));

    // A second save finds BNoSort there already.
    ASSERT_TRUE(tables().Save_ButtonSteps(1, QStringLiteral("One")).ok());
}

TEST_F(ProcessDbTablesTest, SavingAnEmptyWorkRemovesTheButtonAndItsTitle)
{
    // Work is empty from SetUp, so saving button 4 writes nothing back and only removes its row.
    append(QStringLiteral("MainNTB"), {step(4, 1, QStringLiteral("Gone")), step(5, 1)});
    ASSERT_TRUE(tables().Save_ButtonSteps(4, QStringLiteral("Gone")).ok());

    const Result<ProcessButtons> buttons = ProcessDbReader(m_databases, m_selection).buttons();
    ASSERT_TRUE(buttons.ok());
    EXPECT_EQ(buttons->titles.keys(), QList<int>{5});
    // The remaining button 5 is renumbered to BNo 1.
    EXPECT_EQ(numbering(), (QList<std::pair<int, int>>{{5, 1}}));
}

TEST_F(ProcessDbTablesTest, ATitleTooLongIsCutAndSaidSo)
{
    append(QStringLiteral("Work"), {step(3, 1), step(3, 2)});
    const QString longTitle = QStringLiteral("A title of forty characters, too long!!");
    // The title is longer than 30 characters and is expected to come back cut to its first 30,
    // with titleCut set and the cut title on every stored row.
    const Result<ButtonSave> saved = tables().Save_ButtonSteps(3, longTitle);
    ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
    EXPECT_TRUE(saved->titleCut);
    EXPECT_EQ(saved->title, longTitle.left(30));
    for (const ProcessStep &s : rowsOf(QStringLiteral("MainNTB")))
        EXPECT_EQ(s.ButtonTitle, longTitle.left(30));
}

TEST_F(ProcessDbTablesTest, ASaveFailingMidwayLeavesTheTableAsItWas)
{
    // A button step table made elsewhere with a shorter Action: the second row cannot be
    // stored after the button's old rows were deleted and the first new one added.
    {
        Result<RecordDatabase> db = openDb();
        ASSERT_TRUE(db->dropTable(QStringLiteral("MainNTB")).ok());
        DbTableDef narrow = processdb::buttonTableDef();
        // The Action field is found by its full schema definition, text of size 40, and narrowed
        // to 6. "b2 s1" fits, "a longer action" does not.
        narrow.fields[narrow.fields.indexOf(DbFieldDef::text(QStringLiteral("Action"), 40))]
            .size = 6;
        ASSERT_TRUE(db->createTable(narrow).ok());
    }
    append(QStringLiteral("MainNTB"), {step(2, 1), step(6, 1)});
    ProcessStep tooLong = step(2, 2);
    tooLong.Action = QStringLiteral("a longer action");
    append(QStringLiteral("Work"), {step(2, 1, QStringLiteral("New")), tooLong});
    const QStringList before = describedRowsOf(QStringLiteral("MainNTB"));
    const QList<DbIndexDef> indexesBefore = buttonIndexes();

    // The save fails on the second Work row, after the old row was deleted and the first new row
    // added.
    EXPECT_FALSE(tables().Save_ButtonSteps(2, QStringLiteral("New")).ok());
    EXPECT_EQ(describedRowsOf(QStringLiteral("MainNTB")), before);
    // BNo stays at the 0 that append wrote, so the failed save's renumbering was undone too.
    EXPECT_EQ(numbering(), (QList<std::pair<int, int>>{{2, 0}, {6, 0}}));
    EXPECT_EQ(buttonIndexes(), indexesBefore);
}

TEST_F(ProcessDbTablesTest, RenumberNumbersInNoOrderAndReadsVtrAsVcrOnlyInTheActionList)
{
    // Work rows with No 5, 2 and 9 in that stored order; the first has Mode VTR.
    append(QStringLiteral("Work"),
           {step(1, 5, {}, QStringLiteral("VTR")), step(1, 2), step(1, 9)});
    ASSERT_TRUE(tables().Renumber_Steps(QStringLiteral("Work")).ok());
    QList<std::pair<QString, int>> work;
    for (const ProcessStep &s : rowsOf(QStringLiteral("Work")))
        work.append({s.Action, s.No});
    // Renumbering follows No order, 2→1, 5→2, 9→3, but the stored order of the rows is kept.
    EXPECT_EQ(work, (QList<std::pair<QString, int>>{
                        {QStringLiteral("b1 s5"), 2}, {QStringLiteral("b1 s2"), 1},
                        {QStringLiteral("b1 s9"), 3}}));
    EXPECT_EQ(rowsOf(QStringLiteral("Work")).first().Mode, QStringLiteral("VTR"));

    // Two actions, listed with numbers 4 and 2; the first has Mode VTR.
    ASSERT_TRUE(tables()
                    .replaceActions({{4, QStringLiteral("N"), QStringLiteral("24"),
                                      QStringLiteral("0A"), QStringLiteral("Play"),
                                      QStringLiteral("VTR"), 0},
                                     {2, QStringLiteral("T"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("Wait"),
                                      QStringLiteral("Wait"), 2}})
                    .ok());
    ASSERT_TRUE(tables().Renumber_Steps(QStringLiteral("MainNT")).ok());
    const Result<QList<ActionEntry>> actions =
        ProcessDbReader(m_databases, m_selection).actions();
    ASSERT_TRUE(actions.ok());
    ASSERT_EQ(actions->size(), 2);
    // Read back in number order, Wait comes first. The former 4 becomes 2, and in the action list
    // its VTR is read as VCR.
    EXPECT_EQ(actions->at(0).Action, QStringLiteral("Wait"));
    EXPECT_EQ(actions->at(1).No, 2);
    EXPECT_EQ(actions->at(1).Mode, QStringLiteral("VCR"));
}

TEST_F(ProcessDbTablesTest, MakeReplacesAWorkLeftOverAndDropIsSilent)
{
    append(QStringLiteral("Work"), {step(1, 1)});
    // Making Work again while it holds a row leaves it existing but empty.
    ASSERT_TRUE(tables().Make_ProcessWork().ok());
    EXPECT_TRUE(rowsOf(QStringLiteral("Work")).isEmpty());
    EXPECT_TRUE(openDb()->hasTable(QStringLiteral("Work")));

    // Dropping twice, and dropping with a selection whose file is missing, gives no result to
    // check. The missing file must not be created.
    tables().Drop_ProcessWork();
    EXPECT_FALSE(openDb()->hasTable(QStringLiteral("Work")));
    tables().Drop_ProcessWork();
    ProcessSelection none;
    none.ProcDbPath = folder() + QStringLiteral("Missing.prs");
    ProcessDbTables(m_databases, none).Drop_ProcessWork();
    EXPECT_FALSE(QFileInfo::exists(none.ProcDbPath));
}

} // namespace
