/*
 * Checks EditStep, the undo record the data screen keeps for each edit. ScreenCells::capture
 * snapshots the store and the tabs before and after a ByteEditor edit or a page file load, and
 * EditStep::between keeps their difference so it can be undone and redone. The fixture keeps the
 * history as a vector plus a count of steps done, and perform runs one scripted Step against it.
 * The sequence test then checks page 0 address 0x20 after every step: the grid cell, its mark,
 * WorkData and ReadData.
 */
#include "core/context/appcontext.h"
#include "core/app/nullrunhost.h"
#include "core/datahandling/byteeditor.h"
#include "core/datahandling/editstep.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/unit/simulatedcamcorder.h"

#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel {
namespace {

enum class Op { Enter, Restore, Load, Undo, Redo };

// The expected fields are checked only by the sequence test. Other tests pass them to perform,
// which ignores them.
struct Step {
    Op op;
    const char *text; ///< typed into the data box (Enter)
    /// After it, at page 0 address 20: grid cell, its yellow mark, WorkData, ReadData.
    const char *cell;
    bool marked;
    const char *work;
    const char *read;
    int undoable; ///< steps that can be taken back
};

/// The data screen's edits with a history of EditSteps, as the screen keeps them.
class EditHistoryTest : public ::testing::Test {
protected:
    // context is built from messages, clock and unit, which are declared before it. editor takes
    // store and tabs, which are also declared before it.
    EditHistoryTest() : context(messages, clock, unit, home.path()), editor(store, tabs)
    {
        tabs.setTabPages({QStringLiteral("0"), QStringLiteral("1")});
        // What a READ left: page 0 holds address XOR 0.
        for (int a = 0; a < 256; ++a) {
            store.storeRead(a, 0, StoreCell::byte(a));
            tabs.grid(0).setCell(a, StoreCell::byte(a));
        }
        tabs.grid(0).setCurrentAddress(0x20);
        // f.dat holds one block, for page 0, with each address's own value except AB at 0x20. A
        // load therefore changes that one cell, makes AB the read byte and empties page 1, which
        // the file has no block for.
        QStringList lines{QStringLiteral("loaded")};
        for (int a = 255; a >= 0; --a)
            lines << (a == 0x20 ? QStringLiteral("1AB")
                                : QStringLiteral("1%1").arg(a, 2, 16, QLatin1Char('0')).toUpper());
        lines << QStringLiteral("@");
        home.write(QStringLiteral("f.dat"),
                   (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        file.DataFilePath = home.file(QStringLiteral("f.dat"));
        file.DataFileTitle = QStringLiteral("f");
    }

    template <typename F>
    void record(const QString &text, F action)
    {
        // A step holds whatever the action changed between the two captures. An action that
        // changes nothing, such as typing the byte already there, gives an empty step and leaves
        // the history alone.
        const ScreenCells before = ScreenCells::capture(store, tabs);
        action();
        EditStep step = EditStep::between(text, before, ScreenCells::capture(store, tabs));
        if (step.isEmpty())
            return;
        // Cutting the history at done drops every undone step. For example, after two undos and
        // Enter 77, a Redo has nothing left to redo.
        history.resize(done);
        history.push_back(std::move(step));
        ++done;
    }

    void perform(const Step &s)
    {
        switch (s.op) {
        case Op::Enter:
            record(QStringLiteral("Enter"),
                   [&] { editor.enterData(QString::fromLatin1(s.text)); });
            break;
        case Op::Restore:
            record(QStringLiteral("Restore"), [&] { editor.restore(); });
            break;
        case Op::Load:
            record(QStringLiteral("Load"), [&] {
                ASSERT_TRUE(Load_PageFile(store, tabs, file, view).ok());
                // Re-selects 0x20 on page 0, so later Enter and Restore steps act on that cell
                // whatever the load left current.
                tabs.grid(0).setCurrentAddress(0x20);
            });
            break;
        case Op::Undo:
            // Undo at done 0 and Redo at done equal to the history size are ignored, as the
            // repeated Undo and the Redo right after Enter 77 show.
            if (done > 0)
                history[--done].undo(store, tabs);
            break;
        case Op::Redo:
            if (done < history.size())
                history[done++].redo(store, tabs);
            break;
        }
    }

    test::TempHome home;
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    SimulatedCamcorder unit;
    AppContext context;
    PageStore store;
    PageTabs tabs;
    ByteEditor editor;
    NullRunHost view;
    PageFileState file;
    std::vector<EditStep> history;
    std::size_t done = 0;
};

TEST_F(EditHistoryTest, UndoAndRedoSequences)
{
    // Trace: Enter 5A is one step and Restore back to 20 is a second, so two undos pass through 5A
    // to 20. After the load, Restore finds no marked byte and records nothing. Undoing the load
    // brings back 77 and the read byte 20, and Restore then replaces the dropped load step, so
    // done is 2 again.
    const std::vector<Step> steps = {
        {Op::Enter, "20", "20", false, "20", "20", 0}, // the same byte: no step
        {Op::Enter, "5A", "5A", true, "5A", "20", 1},
        {Op::Undo, nullptr, "20", false, "20", "20", 0},
        {Op::Undo, nullptr, "20", false, "20", "20", 0}, // nothing left to take back
        {Op::Redo, nullptr, "5A", true, "5A", "20", 1},
        {Op::Restore, nullptr, "20", false, "20", "20", 2},
        {Op::Undo, nullptr, "5A", true, "5A", "20", 1},
        {Op::Undo, nullptr, "20", false, "20", "20", 0},
        {Op::Enter, "77", "77", true, "77", "20", 1}, // a new edit drops what could be redone
        {Op::Redo, nullptr, "77", true, "77", "20", 1},
        {Op::Load, nullptr, "AB", false, "AB", "AB", 2},
        {Op::Restore, nullptr, "AB", false, "AB", "AB", 2}, // nothing to restore: no step
        {Op::Undo, nullptr, "77", true, "77", "20", 1},  // the load taken back, ReadData too
        {Op::Restore, nullptr, "20", false, "20", "20", 2},
        {Op::Undo, nullptr, "77", true, "77", "20", 1},
        {Op::Undo, nullptr, "20", false, "20", "20", 0},
        {Op::Redo, nullptr, "77", true, "77", "20", 1},
        {Op::Redo, nullptr, "20", false, "20", "20", 2},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i);
        perform(s);
        EXPECT_EQ(tabs.grid(0).cellText(0x20), QString::fromLatin1(s.cell));
        EXPECT_EQ(tabs.grid(0).isMarked(0x20), s.marked);
        EXPECT_EQ(store.WorkData.text(0, 0x20, 0), QString::fromLatin1(s.work));
        EXPECT_EQ(store.ReadData.text(0, 0x20, 0), QString::fromLatin1(s.read));
        // 0x20 stays present through every step, whether its byte was typed, restored, loaded or
        // undone.
        EXPECT_TRUE(store.isPresent(0x20, 0));
        EXPECT_EQ(int(done), s.undoable);
    }
}

TEST_F(EditHistoryTest, UndoOfALoadBringsBackEveryPageAndEmptiedCell)
{
    // Page 1 had bytes the load empties (the file has no page 1), and the grid of page 1
    // showed them.
    store.storeRead(0x05, 1, StoreCell::byte(0x15));
    tabs.grid(1).setCell(0x05, StoreCell::byte(0x15));
    // The load empties page 1, which the file has no block for. The undo must put the byte back in
    // WorkData, ReadData and presence, and in page 1's grid.
    perform({Op::Load, nullptr, "AB", false, "AB", "AB", 1});
    EXPECT_EQ(store.WorkData.text(0, 0x05, 1), QString());
    EXPECT_EQ(tabs.grid(1).cellText(0x05), QString());
    perform({Op::Undo, nullptr, "20", false, "20", "20", 0});
    EXPECT_EQ(store.WorkData.text(0, 0x05, 1), QStringLiteral("15"));
    EXPECT_EQ(store.ReadData.text(0, 0x05, 1), QStringLiteral("15"));
    EXPECT_TRUE(store.isPresent(0x05, 1));
    EXPECT_EQ(tabs.grid(1).cellText(0x05), QStringLiteral("15"));
    EXPECT_EQ(tabs.grid(0).cellText(0x21), QStringLiteral("21"));
}

TEST_F(EditHistoryTest, AStepNamesTheFirstCellItChanged)
{
    // Edits the empty cell at page 1 address 0x33. The step then holds exactly one store change,
    // and firstGridCell points at tab 1, address 0x33.
    tabs.setCurrentTab(1);
    tabs.grid(1).setCurrentAddress(0x33);
    perform({Op::Enter, "12", "20", false, "20", "20", 1});
    ASSERT_EQ(history.size(), 1u);
    const auto where = history.front().firstGridCell();
    ASSERT_TRUE(where);
    EXPECT_EQ(*where, std::make_pair(1, 0x33));
    EXPECT_EQ(history.front().storeChanges(), 1u);
}

} // namespace
} // namespace tavrel
