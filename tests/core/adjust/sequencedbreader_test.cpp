/*
 * Checks the reader over the fixture's freshly created database. It must return one button's steps
 * sorted by rising No and list the button titles with the highest ButNo. A missing database path
 * or table name must give an error rather than an empty result.
 */
#include "core/adjust/sequencedbreader.h"

#include "sequencedbfixture.h"

using namespace tavrel;
using namespace tavrel::adjusttest;

namespace {

class SequenceDbReaderTest : public SequenceDbTest {
protected:
    SequenceDbReader reader() const
    {
        return SequenceDbReader(m_databases, m_selection.DbPath, m_selection.SequenceTable);
    }
};

TEST_F(SequenceDbReaderTest, StepsOfOneButtonInAscendingNo)
{
    // Button 2's steps are stored as 3, 1, 2, with a button-1 step among them, so a reader that
    // kept stored order or ignored ButNo would not give 1, 2, 3.
    append(QStringLiteral("Main"), {step(2, 3), step(1, 1), step(2, 1), step(2, 2)});
    const Result<QList<SequenceStep>> steps = reader().steps(2);
    ASSERT_TRUE(steps.ok());
    QList<int> numbers;
    for (const SequenceStep &s : *steps)
        numbers << s.No;
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(reader().steps(3)->isEmpty());
}

TEST_F(SequenceDbReaderTest, ButtonTitlesAndTheHighestButNo)
{
    // On an empty table the highest ButNo reads as 0.
    EXPECT_EQ(reader().buttons()->highestButNo, 0);
    append(QStringLiteral("Main"), {step(14, 1, QStringLiteral("c"), QString()),
                                    step(14, 2, QStringLiteral("c"), QStringLiteral("Last")),
                                    step(3, 1, QStringLiteral("c"), QStringLiteral("Third")),
                                    step(13, 1, QStringLiteral("c"), QString())});
    const Result<SequenceButtons> buttons = reader().buttons();
    ASSERT_TRUE(buttons.ok());
    EXPECT_EQ(buttons->highestButNo, 14);
    // Button 14's first step has an empty title and its second has "Last", and the title read for
    // 14 is "Last".
    EXPECT_EQ(buttons->titleOf(14), QStringLiteral("Last"));
    EXPECT_EQ(buttons->titleOf(3), QStringLiteral("Third"));
    EXPECT_EQ(buttons->titleOf(13), QString());
    EXPECT_EQ(buttons->titleOf(1), QString());
}

TEST_F(SequenceDbReaderTest, NoDatabaseOrTableIsAnError)
{
    EXPECT_FALSE(SequenceDbReader(m_databases, QString(), QStringLiteral("Main")).buttons().ok());
    EXPECT_FALSE(SequenceDbReader(m_databases, m_selection.DbPath, QStringLiteral("Nope"))
                     .steps(1)
                     .ok());
}

} // namespace
