/*
 * Tests how the EVR editor turns keys, pastes and copies into bytes on grids and in the page
 * store. EvrKey maps a Qt key and modifiers to a digit, Backspace, Space, Enter or another key.
 * EvrEditor, built on a PageStore and EvrTabs, writes committed bytes to layer 0 of WorkData,
 * marks changed cells and moves the current cell. A single typed digit is only shown until a
 * second digit, Enter, a move, a tab change or complete() finishes it.
 */
#include "core/editors/evreditor.h"
#include "core/editors/evrtabs.h"
#include "core/transfer/pagestore.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel {
namespace {

/// Keys written as text: hex digits (a-f typed without Shift, A-F with it), "<" Backspace,
/// "_" Space, "|" Enter, "g" a key that is not the editor's.
EvrKey keyOf(char c)
{
    // Lower-case a-f are sent without Shift and upper-case with it, to check that both give the
    // same digit; any other character becomes G, a key the editor ignores.
    if (c >= '0' && c <= '9')
        return EvrKey::fromQt(Qt::Key_0 + (c - '0'), Qt::NoModifier);
    if (c >= 'a' && c <= 'f')
        return EvrKey::fromQt(Qt::Key_A + (c - 'a'), Qt::NoModifier);
    if (c >= 'A' && c <= 'F')
        return EvrKey::fromQt(Qt::Key_A + (c - 'A'), Qt::ShiftModifier);
    switch (c) {
    case '<': return EvrKey::fromQt(Qt::Key_Backspace, Qt::NoModifier);
    case '_': return EvrKey::fromQt(Qt::Key_Space, Qt::NoModifier);
    case '|': return EvrKey::fromQt(Qt::Key_Return, Qt::NoModifier);
    default: return EvrKey::fromQt(Qt::Key_G, Qt::NoModifier);
    }
}

StoreCell cellOf(const char *text)
{
    // The text is dereferenced without a check, so only texts StoreCell::fromText accepts may be
    // passed.
    return *StoreCell::fromText(QString::fromLatin1(text));
}

class EvrEditorTest : public ::testing::Test {
protected:
    /// Puts a byte into the store and the grids, as opening the screen shows it.
    void given(int page, int address, const char *text, bool present = true)
    {
        // The store is set before fillFrom so the grids show the new byte; present records whether
        // the store counts it as holding a value.
        store.WorkData.set(0, address, page, cellOf(text));
        store.setPresent(address, page, present);
        tabs.fillFrom(store);
    }
    void type(const char *keys)
    {
        for (const char *k = keys; *k; ++k)
            editor.press(keyOf(*k));
    }
    QString stored(int page, int address) const { return store.WorkData.text(0, address, page); }

    PageStore store;
    EvrTabs tabs;
    // Declared after store and tabs, so both exist when the editor is built from them.
    EvrEditor editor{store, tabs};
};

// Digits come from the main row and the keypad alike; A-F are digits with or without Shift, but
// Ctrl or Alt makes any key Other. Return and keypad Enter are both Enter, and arrows are Other.
TEST(EvrKeyTest, KeysOfTheGrid)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        EvrKey::Kind kind;
        QChar digit;
    };
    const std::vector<Case> cases = {
        {Qt::Key_7, Qt::NoModifier, EvrKey::Kind::Digit, u'7'},
        {Qt::Key_0, Qt::KeypadModifier, EvrKey::Kind::Digit, u'0'},
        {Qt::Key_9, Qt::KeypadModifier, EvrKey::Kind::Digit, u'9'},
        {Qt::Key_A, Qt::NoModifier, EvrKey::Kind::Digit, u'A'},
        {Qt::Key_F, Qt::ShiftModifier, EvrKey::Kind::Digit, u'F'},
        {Qt::Key_G, Qt::NoModifier, EvrKey::Kind::Other, {}},
        {Qt::Key_C, Qt::ControlModifier, EvrKey::Kind::Other, {}},
        {Qt::Key_5, Qt::AltModifier, EvrKey::Kind::Other, {}},
        {Qt::Key_Backspace, Qt::NoModifier, EvrKey::Kind::Backspace, {}},
        {Qt::Key_Space, Qt::NoModifier, EvrKey::Kind::Space, {}},
        {Qt::Key_Return, Qt::NoModifier, EvrKey::Kind::Enter, {}},
        {Qt::Key_Enter, Qt::KeypadModifier, EvrKey::Kind::Enter, {}},
        {Qt::Key_Right, Qt::NoModifier, EvrKey::Kind::Other, {}},
    };
    for (const Case &c : cases) {
        const EvrKey k = EvrKey::fromQt(c.key, c.modifiers);
        EXPECT_EQ(k.kind, c.kind) << std::hex << c.key;
        if (c.kind == EvrKey::Kind::Digit) {
            EXPECT_EQ(k.digit, c.digit) << std::hex << c.key;
        }
    }
}

TEST_F(EvrEditorTest, KeySequencesOnACell)
{
    struct Case {
        const char *name;
        int address;
        const char *before;  ///< the store's and the grid's byte ("" for none)
        const char *keys;
        const char *shown;   ///< what the cell shows afterwards
        const char *store;   ///< layer 0 of WorkData afterwards
        bool present;
        bool marked;
        int current;         ///< the current cell afterwards
    };
    // A byte equal to what the store holds is neither marked nor present. A single digit shows but
    // leaves the store alone, and Enter pads it, so "5" becomes 05.
    const std::vector<Case> cases = {
        {"two digits, lower case", 0x20, "", "1f", "1F", "1F", true, true, 0x21},
        {"the byte the store holds", 0x20, "1F", "1F", "1F", "1F", false, false, 0x21},
        {"a full cell is replaced", 0x20, "3A", "45", "45", "45", true, true, 0x21},
        {"one digit shows, the store waits", 0x20, "3A", "7", "7", "3A", false, false, 0x20},
        {"one digit and Enter", 0x20, "", "5|", "05", "05", true, true, 0x21},
        {"Enter on an empty cell", 0x20, "", "|", "", "", false, false, 0x21},
        {"Enter on a full cell", 0x20, "3A", "|", "3A", "3A", false, false, 0x21},
        {"Backspace empties store too", 0x20, "3A", "<", "", "", false, true, 0x20},
        {"a digit, then Backspace", 0x20, "3A", "7<", "", "", false, true, 0x20},
        {"Space empties and moves", 0x20, "3A", "_", "", "", false, true, 0x21},
        {"another key changes nothing", 0x20, "3A", "g", "3A", "3A", false, false, 0x20},
        {"end of a row: next row", 0x0F, "", "00", "00", "00", true, true, 0x10},
        {"the last cell: stays", 0xFF, "", "AB", "AB", "AB", true, true, 0xFF},
        {"no data is replaced", 0x20, "xx", "12", "12", "12", true, true, 0x21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        // Seeded as not present, so present afterwards shows whether typing committed a byte.
        given(4, c.address, c.before, false);
        ASSERT_TRUE(tabs.setCurrentTab(4));
        // Tab 4 holds page 4 here; the seeded address is made current before typing.
        tabs.currentGrid().setCurrentAddress(c.address);
        type(c.keys);
        const EvrGrid &grid = tabs.grid(4);
        EXPECT_EQ(grid.shownText(c.address), QString::fromLatin1(c.shown));
        EXPECT_EQ(stored(4, c.address), QString::fromLatin1(c.store));
        EXPECT_EQ(store.isPresent(c.address, 4), c.present);
        EXPECT_EQ(grid.isMarked(c.address), c.marked);
        EXPECT_EQ(grid.currentAddress(), c.current);
        // Nothing lands on another page.
        EXPECT_FALSE(store.WorkData.pageHasText(0, 0));
    }
}

TEST_F(EvrEditorTest, AKeystrokeRepaintsOnlyItsCell)
{
    tabs.currentGrid().setCurrentAddress(0x35);
    const QModelIndex cell = tabs.grid(0).indexOfAddress(0x35);
    std::vector<std::pair<QModelIndex, QModelIndex>> changes;
    // Collects every dataChanged range so the test can check that a keystroke repaints no cell but
    // its own.
    QObject::connect(&tabs.grid(0), &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex &from, const QModelIndex &to) {
                         changes.emplace_back(from, to);
                     });
    type("9");
    type("c");
    ASSERT_FALSE(changes.empty());
    for (const auto &[from, to] : changes) {
        EXPECT_EQ(from, cell);
        EXPECT_EQ(to, cell);
    }
}

TEST_F(EvrEditorTest, AMoveCompletesTheHalfTypedByteOnItsOwnPage)
{
    // A click or an arrow key moves the grid's current cell.
    tabs.currentGrid().setCurrentAddress(0x10);
    type("7");
    // Moving the current cell completes the half-typed 7 as 07 on the cell where it was typed, and
    // marks it.
    tabs.currentGrid().setCurrentAddress(0x40);
    EXPECT_EQ(stored(0, 0x10), QStringLiteral("07"));
    EXPECT_EQ(tabs.grid(0).shownText(0x10), QStringLiteral("07"));
    EXPECT_TRUE(tabs.grid(0).isMarked(0x10));

    // Another tab: the digit belongs to the page it was typed on.
    type("8");
    // Changing tab completes the 8 on page 0 at 0x40, not on the new tab's page 3.
    ASSERT_TRUE(tabs.setCurrentTab(3));
    EXPECT_EQ(stored(0, 0x40), QStringLiteral("08"));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 3));

    // What is saved and copied is what is shown.
    tabs.currentGrid().setCurrentAddress(0x01);
    type("a");
    // complete() finishes the half-typed digit without a move, as a save or copy needs.
    editor.complete();
    EXPECT_EQ(stored(3, 0x01), QStringLiteral("0A"));
}

TEST_F(EvrEditorTest, TypingFollowsTheCurrentTabWhateverMadeItCurrent)
{
    // After the two asserted calls page 6 is current, and typing goes to it rather than to page 0.
    ASSERT_EQ(tabs.pageButton(6), EvrTabs::PageButton::Hidden);
    ASSERT_EQ(tabs.pageButton(6), EvrTabs::PageButton::Shown);
    EXPECT_EQ(tabs.currentPage(), 6);
    type("12");
    EXPECT_EQ(stored(6, 0x00), QStringLiteral("12"));
    EXPECT_FALSE(store.WorkData.pageHasText(0, 0));
}

TEST(EvrHexTextTest, BytesOfPastedText)
{
    // Spaces, commas, semicolons, tabs and line breaks all separate bytes, and blank lines give
    // nothing. A single digit is padded (3 becomes 03), "0x" may precede hex digits, "xx" is no
    // data and "--" an empty cell.
    const auto cells = EvrEditor::parseHexText(
        QStringLiteral(" 1F 2a,3\r\n0x4B;xx\t--\n\n"));
    ASSERT_TRUE(cells) << cells.error().text.toStdString();
    const std::vector<StoreCell> expected = {cellOf("1F"), cellOf("2A"), cellOf("03"),
                                             cellOf("4B"), StoreCell::noData(), StoreCell()};
    EXPECT_EQ(*cells, expected);

    // "0x" goes before hex digits only: "0xxx" is no "xx".
    for (const char *bad : {"12 zz 34", "123", "0x", "1F-", "", "0xxx", "0XXX", "0x--"}) {
        const auto refused = EvrEditor::parseHexText(QString::fromLatin1(bad));
        EXPECT_FALSE(refused) << bad;
    }
    // The error quotes the refused token.
    EXPECT_TRUE(EvrEditor::parseHexText(QStringLiteral("12 zz")).error().text.contains(
        QStringLiteral("\"zz\"")));
}

TEST_F(EvrEditorTest, PasteFillsCellsFromTheCurrentOneOn)
{
    // Address 0x0F already holds 02, so pasting 02 there leaves it unmarked.
    given(0, 0x0F, "02");
    tabs.currentGrid().setCurrentAddress(0x0E);
    // Four bytes from 0x0E fill 0x0E to 0x11, crossing the row end. The paste returns the count,
    // and the current cell moves to 0x12, just past the last one written.
    const Result<int> pasted = editor.paste(QStringLiteral("01 02\n03 04"));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(*pasted, 4);
    for (int a : {0x0E, 0x0F, 0x10, 0x11}) {
        EXPECT_EQ(stored(0, a), StoreCell::byte(a - 0x0D).text());
        EXPECT_EQ(tabs.grid(0).cellText(a), StoreCell::byte(a - 0x0D).text());
    }
    EXPECT_TRUE(tabs.grid(0).isMarked(0x10));
    EXPECT_FALSE(tabs.grid(0).isMarked(0x0F)) << "it held 02 already";
    EXPECT_EQ(tabs.currentGrid().currentAddress(), 0x12);
}

TEST_F(EvrEditorTest, RefusedPasteChangesNothing)
{
    given(0, 0xFE, "55");
    tabs.currentGrid().setCurrentAddress(0xFE);
    type("7");
    // Only 0xFE and 0xFF remain, so three bytes do not fit and the error names the starting
    // address FE.
    const Result<int> tooMany = editor.paste(QStringLiteral("01 02 03"));
    ASSERT_FALSE(tooMany);
    EXPECT_TRUE(tooMany.error().text.contains(QStringLiteral("FE")));
    EXPECT_FALSE(editor.paste(QStringLiteral("01 0g")));
    // A refused paste leaves the store and the half-typed 7 as they were.
    EXPECT_EQ(stored(0, 0xFE), QStringLiteral("55"));
    EXPECT_EQ(tabs.grid(0).shownText(0xFE), QStringLiteral("7"));
    EXPECT_EQ(tabs.grid(0).shownText(0xFF), QString());

    // A paste on the half-typed cell replaces the digit.
    ASSERT_TRUE(editor.paste(QStringLiteral("A1 A2")));
    EXPECT_EQ(stored(0, 0xFE), QStringLiteral("A1"));
    EXPECT_EQ(stored(0, 0xFF), QStringLiteral("A2"));
    EXPECT_EQ(tabs.currentGrid().currentAddress(), 0xFF);
}

TEST_F(EvrEditorTest, CopyGivesTheRectangleAsHexText)
{
    given(2, 0x01, "A1");
    given(2, 0x12, "xx");
    ASSERT_TRUE(tabs.setCurrentTab(2));
    // Corners in either order; an empty cell is "--".
    EXPECT_EQ(editor.copy(0x12, 0x01), QStringLiteral("A1 --\n-- xx"));
    EXPECT_EQ(editor.copy(0x01, 0x01), QStringLiteral("A1"));
    // What was copied pastes back the same.
    tabs.currentGrid().setCurrentAddress(0x40);
    // The paste fills consecutive cells, not a rectangle, so the four cells land on 0x40 to 0x43.
    // The "--" leaves 0x41 empty.
    ASSERT_TRUE(editor.paste(editor.copy(0x01, 0x12)));
    EXPECT_EQ(stored(2, 0x40), QStringLiteral("A1"));
    EXPECT_EQ(stored(2, 0x43), QStringLiteral("xx"));
    EXPECT_EQ(stored(2, 0x41), QString());
}

} // namespace
} // namespace tavrel
