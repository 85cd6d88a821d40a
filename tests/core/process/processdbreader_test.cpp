/*
 * Tests ProcessDbReader, which reads button titles, step counts, twelve-button page titles, the
 * steps of one button and the action list. Its forFile lookup is covered too. Rows are appended to
 * MainNTB out of order, so the checks show how the reader orders, groups and titles them. Reading
 * must also work on a read-only file, and on an older password-free file, without changing a byte.
 */
#include "core/process/processdbreader.h"

#include "processdbfixture.h"

#include <QFileInfo>

using namespace tavrel;
using namespace tavrel::processtest;

namespace {

class ProcessDbReaderTest : public ProcessDbTest {
protected:
    // A fresh reader over the current selection each time, so every call sees the rows stored so
    // far.
    ProcessDbReader reader() const { return ProcessDbReader(m_databases, m_selection); }
};

TEST_F(ProcessDbReaderTest, PagesShowTheTitlesOfTheirTwelveButtons)
{
    // Button 1 gets three rows, one with an empty title. Button 5 gets one row and button 14 gets
    // two.
    append(QStringLiteral("MainNTB"),
           {step(1, 1, QStringLiteral("One")), step(5, 1, QStringLiteral("Five")),
            step(1, 2, {}), step(1, 3, QStringLiteral("One later")),
            step(14, 1, QStringLiteral("Fourteen")), step(14, 2, QStringLiteral("Fourteen"))});

    const Result<ProcessButtons> buttons = reader().buttons();
    ASSERT_TRUE(buttons.ok());
    // The highest button number is 14, and stepCounts counts the rows of each button.
    EXPECT_EQ(buttons->highestButtonNo, 14);
    EXPECT_EQ(buttons->stepCounts, (QMap<int, int>{{1, 3}, {5, 1}, {14, 2}}));
    // A later row's title wins; an empty one does not.
    EXPECT_EQ(buttons->titleOf(1), QStringLiteral("One later"));

    // A page holds twelve buttons. Page 1 covers buttons 1 to 12, so button 5 is the fifth title;
    // page 2 starts at 13, so button 14 is the second. Page 99 has no buttons and gives twelve
    // empty titles.
    const struct {
        int page;
        QStringList titles;
    } pages[] = {
        {1, {QStringLiteral("One later"), {}, {}, {}, QStringLiteral("Five"), {}, {}, {}, {}, {},
             {}, {}}},
        {2, {{}, QStringLiteral("Fourteen"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
        {99, QStringList(12)},
    };
    for (const auto &p : pages) {
        const Result<QStringList> titles = reader().pageTitles(p.page);
        ASSERT_TRUE(titles.ok());
        EXPECT_EQ(*titles, p.titles) << "page " << p.page;
    }
}

TEST_F(ProcessDbReaderTest, StepsComeInNoOrderFromAFileThatCannotBeWritten)
{
    // Button 3's steps are stored as 2, 1, 3, with a button 4 row between them; the result must
    // come back sorted by No.
    append(QStringLiteral("MainNTB"), {step(3, 2), step(4, 1), step(3, 1), step(3, 3)});
    const QString file = m_selection.ProcDbPath;
    const QByteArray before = contentOf(file);
    // Read-only, so any write attempt during reading would fail, and the byte comparison at the
    // end shows none happened.
    QFile(file).setPermissions(QFileDevice::ReadOwner);

    const Result<QList<ProcessStep>> steps = reader().steps(3);
    ASSERT_TRUE(steps.ok()) << steps.error().text.toStdString();
    QStringList actions;
    for (const ProcessStep &s : *steps)
        actions << s.Action;
    EXPECT_EQ(actions, (QStringList{QStringLiteral("b3 s1"), QStringLiteral("b3 s2"),
                                    QStringLiteral("b3 s3")}));
    // An unknown button gives an ok, empty list rather than an error; the dereference relies on
    // that.
    EXPECT_TRUE(reader().steps(9)->isEmpty());
    EXPECT_EQ(contentOf(file), before);
}

TEST_F(ProcessDbReaderTest, ForFileFindsTheTablesOrSaysWhyNot)
{
    const Result<ProcessDbReader> found = ProcessDbReader::forFile(m_databases,
                                                                   m_selection.ProcDbPath);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->buttonTable(), QStringLiteral("MainNTB"));

    // An older database that was never opened by name keeps its tables' names.
    const QString older = folder() + QStringLiteral("Old.prs");
    {
        // A password-free database whose only table is OldNTB, never prepared.
        Result<RecordDatabase> db = RecordDatabase::create(older);
        DbTableDef def = processdb::buttonTableDef();
        def.name = QStringLiteral("OldNTB");
        ASSERT_TRUE(db->createTable(def).ok());
    }
    const QByteArray before = contentOf(older);
    const Result<ProcessDbReader> legacy = ProcessDbReader::forFile(m_databases, older);
    ASSERT_TRUE(legacy.ok());
    // Unlike Prepare_ProcessDb, forFile uses the table under its old name and leaves the file's
    // bytes unchanged.
    EXPECT_EQ(legacy->buttonTable(), QStringLiteral("OldNTB"));
    EXPECT_TRUE(legacy->buttons().ok());
    EXPECT_EQ(contentOf(older), before);

    m_home.write(QStringLiteral("Model/Process/Text.prs"), "no database");
    // A missing file and a non-database are both refused with a message naming the file.
    for (const char *name : {"Missing.prs", "Text.prs"}) {
        const Result<ProcessDbReader> refused =
            ProcessDbReader::forFile(m_databases, folder() + QLatin1String(name));
        ASSERT_FALSE(refused.ok()) << name;
        EXPECT_TRUE(refused.error().text.contains(QLatin1String(name)));
    }
}

} // namespace
