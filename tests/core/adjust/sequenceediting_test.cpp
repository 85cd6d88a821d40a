/*
 * Tests the editing rules of one sequence without any screen. It covers inserting and deleting a
 * step, with No and the Ok/Ng jump targets renumbered, and what each input box accepts and leaves
 * on exit. It also covers the order Enter moves through the boxes, the maximum lengths, each
 * action's layout and its tool tip. Steps are built from compact Row lists and compared back as
 * Rows, so each case shows only a step's comment and targets. The last two tests run an insertion
 * through the working table's read and its whole replacement.
 */
#include "core/adjust/sequenceediting.h"

#include "sequencedbfixture.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tavrel;

namespace {

/// A step as the renumbering sees it: who it is (its comment) and where it jumps.
struct Row {
    QString who;
    int ok = 0;
    int ng = 0;

    // The defaulted equality lets EXPECT_EQ compare whole lists of rows, and PrintTo below shows a
    // failing row as "who ok/ng".
    bool operator==(const Row &) const = default;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.who.toStdString() << ' ' << row.ok << '/' << row.ng;
}

QList<SequenceStep> sequenceOf(const QList<Row> &rows)
{
    QList<SequenceStep> steps;
    for (const Row &row : rows) {
        SequenceStep s;
        // No is given from the position, 1, 2, 3 and so on, so every built sequence starts in
        // place.
        s.No = static_cast<int>(steps.size()) + 1;
        s.Action = QStringLiteral("Write");
        s.Comment = row.who;
        s.Ok = row.ok;
        s.Ng = row.ng;
        steps << s;
    }
    return steps;
}

/// The rows in rising No; a gap or a repeated No shows as a row "No?".
QList<Row> rowsOf(const QList<SequenceStep> &steps)
{
    QList<Row> rows;
    for (const SequenceStep &s : steps) {
        // For example, steps numbered 1 and 3 give the first step's comment and then "No?",
        // because 3 is not the second position.
        const bool inPlace = s.No == rows.size() + 1;
        rows << Row{inPlace ? s.Comment : QStringLiteral("No?"), s.Ok, s.Ng};
    }
    return rows;
}

// No is left at its default, and insertStep is expected to give the new step its place, as newNo
// shows.
SequenceStep newStep(const QString &who, int ok = 0, int ng = 0)
{
    SequenceStep s;
    s.Action = QStringLiteral("Write");
    s.Comment = who;
    s.Ok = ok;
    s.Ng = ng;
    return s;
}

// Five steps; the targets name steps before, at and after step 2.
const QList<Row> Five{{"A", 2, 0}, {"B", 1, 3}, {"C", 0, 5}, {"D", 5, 2}, {"E", 4, 0}};

// n is the No of the step acted on, and place says whether the new step goes before or after it.
// newNo is the No the new step ends with, and clamped says whether some target was cut down to the
// last step.
struct InsertCase {
    const char *name;
    QList<Row> before;
    int n;
    InsertPlace place;
    Row inserted;
    QList<Row> after;
    int newNo;
    bool clamped;
};

void PrintTo(const InsertCase &c, std::ostream *out)
{
    *out << c.name;
}

class InsertStep : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertStep, NumbersAndTargetsFollow)
{
    const InsertCase &c = GetParam();
    // The inserted step's own ok and ng are given in the numbering before the insertion, so the
    // expected rows show them moved like the others.
    const StepInsertion done =
        insertStep(sequenceOf(c.before), c.n, c.place, newStep(c.inserted.who, c.inserted.ok,
                                                              c.inserted.ng));
    EXPECT_EQ(rowsOf(done.steps), c.after);
    EXPECT_EQ(done.newNo, c.newNo);
    // In TargetPastTheEndIsClamped, A's Ng of 9 would become 10 and is set to 3, the new step
    // count, so targetClamped is true.
    EXPECT_EQ(done.targetClamped, c.clamped);
}

// In the non-empty cases, targets above n rise by one and targets up to n stay, for Before as for
// After. Before gives the new step No n and After gives it n+1. In NewAfterStep2, for example,
// targets 3, 5, 5, 4 become 4, 6, 6, 5. In NewBeforeStep2, A's and D's target 2 stays 2 and now
// names the new step. In PasteIntoAnEmptySequence, the pasted target 4 is kept and not reported as
// clamped.
INSTANTIATE_TEST_SUITE_P(
    SequenceEditing, InsertStep,
    ::testing::Values(
        // "New" on step 2: the new step is 3; targets above 2 move up, 2 and below stay.
        InsertCase{"NewAfterStep2",
                   Five,
                   2,
                   InsertPlace::After,
                   {"new"},
                   {{"A", 2, 0}, {"B", 1, 4}, {"new", 0, 0}, {"C", 0, 6}, {"D", 6, 2},
                    {"E", 5, 0}},
                   3,
                   false},
        // Popup "New" on step 2: the new step is 2; a target 2 now names the new step.
        InsertCase{"NewBeforeStep2",
                   Five,
                   2,
                   InsertPlace::Before,
                   {"new"},
                   {{"A", 2, 0}, {"new", 0, 0}, {"B", 1, 4}, {"C", 0, 6}, {"D", 6, 2},
                    {"E", 5, 0}},
                   2,
                   false},
        // "New" on the last step appends.
        InsertCase{"NewAfterTheLastStep",
                   Five,
                   5,
                   InsertPlace::After,
                   {"new"},
                   {{"A", 2, 0}, {"B", 1, 3}, {"C", 0, 5}, {"D", 5, 2}, {"E", 4, 0},
                    {"new", 0, 0}},
                   6,
                   false},
        // A pasted step's own targets move with the steps they name.
        InsertCase{"PasteBeforeStep2",
                   Five,
                   2,
                   InsertPlace::Before,
                   {"copy of D", 5, 2},
                   {{"A", 2, 0}, {"copy of D", 6, 2}, {"B", 1, 4}, {"C", 0, 6}, {"D", 6, 2},
                    {"E", 5, 0}},
                   2,
                   false},
        InsertCase{"PasteBeforeStep1",
                   Five,
                   1,
                   InsertPlace::Before,
                   {"copy", 1, 3},
                   {{"copy", 1, 4}, {"A", 3, 0}, {"B", 1, 4}, {"C", 0, 6}, {"D", 6, 3},
                    {"E", 5, 0}},
                   1,
                   false},
        // A target already past the end would go further: it is set to the last step.
        InsertCase{"TargetPastTheEndIsClamped",
                   {{"A", 0, 9}, {"B", 2, 0}},
                   1,
                   InsertPlace::After,
                   {"new"},
                   {{"A", 0, 3}, {"new", 0, 0}, {"B", 3, 0}},
                   2,
                   true},
        InsertCase{"FirstStepOfAnEmptySequence", {}, 0, InsertPlace::After, {"new"},
                   {{"new", 0, 0}}, 1, false},
        InsertCase{"PasteIntoAnEmptySequence", {}, 0, InsertPlace::Before, {"copy", 4, 0},
                   {{"copy", 4, 0}}, 1, false}));

struct DeleteCase {
    const char *name;
    QList<Row> before;
    int n;
    QList<Row> after;
    // selectNo is the No to select after the deletion. It is the step now at n, the new last step
    // when the last one went, or 0 when no steps remain.
    int selectNo;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteStep : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteStep, NumbersAndTargetsFollow)
{
    const DeleteCase &c = GetParam();
    const StepDeletion done = deleteStep(sequenceOf(c.before), c.n);
    EXPECT_EQ(rowsOf(done.steps), c.after);
    EXPECT_EQ(done.selectNo, c.selectNo);
}

// Deleting step n lowers by one every target above n, keeps those below n, and lowers a target
// equal to n to n-1 unless n is 1. Deleting step 2 of Five, for example, turns A's 2 into 1 and
// D's 5 and 2 into 4 and 1.
INSTANTIATE_TEST_SUITE_P(
    SequenceEditing, DeleteStep,
    ::testing::Values(
        // Targets from 2 on move down (2 becomes 1), 1 and 0 stay.
        DeleteCase{"Step2OfFive", Five, 2,
                   {{"A", 1, 0}, {"C", 0, 4}, {"D", 4, 1}, {"E", 3, 0}}, 2},
        // A target 1 stays 1: 0 would mean "next step" or "end with NG".
        DeleteCase{"Step1KeepsTarget1", Five, 1,
                   {{"B", 1, 2}, {"C", 0, 4}, {"D", 4, 1}, {"E", 3, 0}}, 1},
        DeleteCase{"TheLastStepSelectsTheNewLast", Five, 5,
                   {{"A", 2, 0}, {"B", 1, 3}, {"C", 0, 4}, {"D", 4, 2}}, 4},
        DeleteCase{"TheOnlyStep", {{"A", 1, 1}}, 1, {}, 0}));

TEST(SequenceEditing, TypedCharactersAsEachBoxKeepsThem)
{
    struct Case {
        StepBox box;
        QChar typed;
        std::optional<QChar> kept;
    };
    // The number boxes take only digits, and Page, Addr, Data and Mask take only hex once
    // upper-cased. Comment takes anything and No takes nothing typed. A lone 'M' is refused in
    // Addr although "M1" is a whole text it takes.
    const QList<Case> cases{
        // Space and the characters that share key codes with arrows have no place in a number.
        {StepBox::Ok, u'%', std::nullopt},  {StepBox::Ok, u' ', std::nullopt},
        {StepBox::Ng, u'(', std::nullopt},  {StepBox::Wait, u'\'', std::nullopt},
        {StepBox::Times, u'&', std::nullopt}, {StepBox::Interval, u'x', std::nullopt},
        {StepBox::Ok, u'7', u'7'},          {StepBox::Wait, u'0', u'0'},
        {StepBox::Addr, u'a', u'A'},        {StepBox::Page, u'f', u'F'},
        {StepBox::Data, u'9', u'9'},        {StepBox::Mask, u'C', u'C'},
        {StepBox::Addr, u'x', std::nullopt}, {StepBox::Addr, u'g', std::nullopt},
        {StepBox::Data, u' ', std::nullopt}, {StepBox::Mask, u'%', std::nullopt},
        {StepBox::Addr, u'M', std::nullopt}, {StepBox::Comment, u'%', u'%'},
        {StepBox::Comment, u' ', u' '},     {StepBox::Comment, u'x', u'x'},
        {StepBox::No, u'1', std::nullopt},
    };
    // What a key leaves in an empty box: the text if the box takes it, else nothing.
    const auto typed = [](StepBox box, QChar key) -> std::optional<QChar> {
        // Normalising comes before the check, so lower-case hex such as 'a' or 'f' passes as 'A'
        // or 'F'.
        const QString text = stepBoxNormalized(box, QString(key));
        if (!stepBoxAccepts(box, text))
            return std::nullopt;
        return text.at(0);
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typed(c.box, c.typed), c.kept)
            << stepBoxField(c.box).toStdString() << " '" << QString(c.typed).toStdString()
            << "'";
    }
}

TEST(SequenceEditing, WholeTextsEachBoxTakes)
{
    struct Case {
        StepBox box;
        const char *text;
        bool taken;
    };
    // Addr takes empty text, two hex digits in either case, M1 to M9 and "--", but not M0. Data
    // takes "--" but not an M mark. Mask takes four hex digits or an M mark, but not "--" and not
    // five characters.
    const QList<Case> cases{
        {StepBox::Addr, "", true},     {StepBox::Addr, "3f", true},
        {StepBox::Addr, "M1", true},   {StepBox::Addr, "M9", true},
        {StepBox::Addr, "--", true},   {StepBox::Addr, "M0", false},
        {StepBox::Addr, "1 ", false},  {StepBox::Addr, "12%", false},
        {StepBox::Data, "--", true},   {StepBox::Data, "M1", false},
        {StepBox::Data, "(1", false},  {StepBox::Page, "-", false},
        {StepBox::Mask, "0020", true}, {StepBox::Mask, "M3", true},
        {StepBox::Mask, "--", false},  {StepBox::Mask, "00201", false},
        {StepBox::Ok, "12", true},     {StepBox::Ok, "1 2", false},
        {StepBox::Wait, "10%", false}, {StepBox::Times, "-1", false},
        {StepBox::Comment, "M1 = D + 1 ('x')", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stepBoxAccepts(c.box, QString::fromLatin1(c.text)), c.taken)
            << stepBoxField(c.box).toStdString() << " \"" << c.text << "\"";
    }
    // isStepBoxMark tells the M marks and "--" apart from hex values such as 4F.
    EXPECT_TRUE(isStepBoxMark(QStringLiteral("M4")));
    EXPECT_TRUE(isStepBoxMark(QStringLiteral("--")));
    EXPECT_FALSE(isStepBoxMark(QStringLiteral("4F")));
}

TEST(SequenceEditing, TextsOnLeavingABox)
{
    struct Case {
        StepBox box;
        const char *typed;
        const char *left;
    };
    // Leaving an empty box fills in a default: "0" for Page, Mask and the number boxes, "00" for
    // Addr and Data, and nothing for Comment. A single hex digit in Addr or Data gets a leading
    // zero, so 7 becomes 07, while Mask 5 stays 5.
    const QList<Case> cases{
        {StepBox::Page, "", "0"},     {StepBox::Page, "A", "A"},
        {StepBox::Addr, "", "00"},    {StepBox::Addr, "7", "07"},
        {StepBox::Addr, "M2", "M2"},  {StepBox::Data, "7", "07"},
        {StepBox::Data, "--", "--"},  {StepBox::Data, "", "00"},
        {StepBox::Mask, "", "0"},     {StepBox::Mask, "5", "5"},
        {StepBox::Ok, "", "0"},       {StepBox::Ng, "", "0"},
        {StepBox::Times, "", "0"},    {StepBox::Interval, "", "0"},
        {StepBox::Wait, "", "0"},     {StepBox::Wait, "12", "12"},
        {StepBox::Comment, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stepBoxTextOnLeaving(c.box, QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.left))
            << stepBoxField(c.box).toStdString() << " \"" << c.typed << "\"";
    }
}

TEST(SequenceEditing, TargetsPastTheLastStepAreClamped)
{
    // With 6 steps, a target of 9 is cut to 6 and marked exceeded, 6 is kept unmarked, and 0 is
    // not marked.
    EXPECT_EQ(clampTarget(9, 6).target, 6);
    EXPECT_TRUE(clampTarget(9, 6).exceeded);
    EXPECT_EQ(clampTarget(6, 6).target, 6);
    EXPECT_FALSE(clampTarget(6, 6).exceeded);
    EXPECT_FALSE(clampTarget(0, 6).exceeded);
}

TEST(SequenceEditing, EnterGoesRoundTheBoxesInTheirOrder)
{
    QList<StepBox> visited{StepBox::Page};
    // Ten presses from Page visit each of the other nine boxes once and come back to Page, so No
    // is not part of the ring.
    for (int i = 0; i < 10; ++i)
        visited << nextStepBoxOnEnter(visited.last());
    EXPECT_EQ(visited, (QList<StepBox>{StepBox::Page, StepBox::Addr, StepBox::Data,
                                       StepBox::Mask, StepBox::Comment, StepBox::Wait,
                                       StepBox::Ok, StepBox::Ng, StepBox::Times,
                                       StepBox::Interval, StepBox::Page}));
}

TEST(SequenceEditing, MaximumLengthsOfTheBoxes)
{
    const QString write = QStringLiteral("Write");
    EXPECT_EQ(stepBoxMaxLength(StepBox::Page, write), 1);
    EXPECT_EQ(stepBoxMaxLength(StepBox::Addr, write), 2);
    EXPECT_EQ(stepBoxMaxLength(StepBox::Mask, write), 2);
    // Mask length depends on the action: four characters for 2ByteChk and two for Write.
    EXPECT_EQ(stepBoxMaxLength(StepBox::Mask, QStringLiteral("2ByteChk")), 4);
    EXPECT_EQ(stepBoxMaxLength(StepBox::Ok, write), 3);
    EXPECT_EQ(stepBoxMaxLength(StepBox::Wait, write), 4);
    EXPECT_EQ(stepBoxMaxLength(StepBox::Comment, write), 75);
}

TEST(SequenceEditing, LayoutOfEachAction)
{
    struct Case {
        const char *action;
        QStringList headings;
        bool pageAddrData;
        bool mask;
        int maskLength;
    };
    // Each case gives the four column headings, whether Page, Addr and Data show, whether Mask
    // shows, and Mask's length. InputKey and Jump show no fields and no headings.
    const QList<Case> cases{
        {"Write", {"Page", "Addr", "Data", ""}, true, false, 2},
        {"Store", {"Page", "Addr", "Data", ""}, true, false, 2},
        {"WriteBit", {"Page", "Addr", "Hi/Lw", "Mask"}, true, true, 2},
        {"CheckBit", {"Page", "Addr", "Hi/Lw", "Mask"}, true, true, 2},
        {"Check", {"Page", "Addr", "Data", "Width(+-)"}, true, true, 2},
        {"2ByteChk", {"Page", "Lower", "Upper", "Width(+-)"}, true, true, 4},
        {"Calcu", {"Page", "Addr", "Data", "CalcuType"}, true, true, 2},
        {"InputKey", {"", "", "", ""}, false, false, 2},
        {"Jump", {"", "", "", ""}, false, false, 2},
        // A step of an unknown action shows every field, so it can be mended.
        {"Wrte", {"Page", "Addr", "Data", "Mask"}, true, true, 4},
    };
    for (const Case &c : cases) {
        const ActionLayout layout = actionLayout(QString::fromLatin1(c.action));
        // ActionLayout is compared as a whole, so a wrong heading, flag or length in any one field
        // fails the case.
        EXPECT_EQ(layout, (ActionLayout{c.headings, c.pageAddrData, c.mask, c.maskLength}))
            << c.action;
    }
}

TEST(SequenceEditing, ToolTipOfEachAction)
{
    EXPECT_EQ(actionToolTip(QStringLiteral("Write")),
              QStringLiteral("Write data to requested Page/Address."));
    EXPECT_EQ(actionToolTip(QStringLiteral("CheckBit")),
              QStringLiteral("Check by BIT pattern of requested Page/Address data with "
                             "specified MASK data for equivalent. "));
    EXPECT_EQ(actionToolTip(QStringLiteral("Check")),
              QStringLiteral("Check the specified Page/Address data with Cam-Corder data. Use "
                             "Width(+-) to make permissible range wider."));
    // An action without a tool tip gives nullopt rather than an empty text.
    EXPECT_EQ(actionToolTip(QStringLiteral("Calcu")), std::nullopt);
    EXPECT_EQ(actionToolTip(QStringLiteral("Jump")), std::nullopt);
}

// Uses the sequence database fixture so the working table is a real table, unlike the
// database-free functions above.
class WorkStepsTest : public adjusttest::SequenceDbTest {};

TEST_F(WorkStepsTest, TheWorkingTableIsReadInRisingNoAndReplacedWhole)
{
    ASSERT_TRUE(tables().Make_WorkTable().ok());
    // No 2 is stored before No 1, and workSteps must sort them so that "a" comes first.
    append(sequencedb::workTable(), {adjusttest::step(4, 2, QStringLiteral("b")),
                                     adjusttest::step(4, 1, QStringLiteral("a"))});
    const Result<QList<SequenceStep>> read = tables().workSteps();
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0).Comment, QStringLiteral("a"));

    const StepInsertion done =
        insertStep(*read, 1, InsertPlace::After, newStep(QStringLiteral("new")));
    // The whole list is written, so the rows come back numbered 1, 2, 3 with "new" between "a" and
    // "b".
    ASSERT_TRUE(tables().replaceWorkSteps(done.steps).ok());
    const Result<QList<SequenceStep>> stored = tables().workSteps();
    ASSERT_TRUE(stored.ok());
    QStringList comments;
    for (const SequenceStep &s : *stored)
        comments << QString::number(s.No) + s.Comment;
    EXPECT_EQ(comments, (QStringList{"1a", "2new", "3b"}));
}

TEST_F(WorkStepsTest, ARefusedReplacementKeepsTheWorkingTable)
{
    ASSERT_TRUE(tables().Make_WorkTable().ok());
    append(sequencedb::workTable(), {adjusttest::step(4, 1, QStringLiteral("a"))});
    SequenceStep tooBig = newStep(QStringLiteral("b"));
    tooBig.No = 2;
    tooBig.Wait = 70000; // no 16-bit integer
    // One bad row fails the whole replacement, so even the valid row "x" is not stored and the old
    // row "a" remains alone.
    EXPECT_FALSE(tables()
                     .replaceWorkSteps({adjusttest::step(4, 1, QStringLiteral("x")), tooBig})
                     .ok());
    const Result<QList<SequenceStep>> kept = tables().workSteps();
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept->size(), 1);
    EXPECT_EQ(kept->at(0).Comment, QStringLiteral("a"));
}

} // namespace
