/*
 * Turns key presses and pasted text into bytes in layer 0 of the store's WorkData for the page of
 * the current EVR tab. A first hex digit is only shown by the grid as pending, and m_pendingTab
 * records which tab holds it. A second digit, Enter, a cell move or a tab change then goes through
 * complete() or storeCell(), which clears the pending digit, updates the grid and the store, and
 * marks a changed cell. copy() gives grid text back as space-parted lines with "--" for empty
 * cells, and parseHexText() reads that form.
 */
#include "core/editors/evreditor.h"

#include "core/app/textfile.h"
#include "core/editors/evrtabs.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagegridlayout.h"
#include "core/transfer/pagestore.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrel {

namespace {
// Highest address on a page: cursor moves stop here instead of wrapping, and paste counts its room
// up to it (start 250 leaves 6 cells).
constexpr int LastAddress = 255;
// Written by copy() for an empty cell and read back by parseHexText() as an empty StoreCell.
const QString EmptyCellText = QStringLiteral("--");
} // namespace

EvrKey EvrKey::fromQt(int key, Qt::KeyboardModifiers modifiers)
{
    EvrKey k;
    // Ctrl, Alt or Meta makes any key Other, so shortcuts such as Ctrl+C are left to the grid.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return k;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        k.kind = Kind::Digit;
        // Qt's key codes for 0..9 and A..F are consecutive, so the offset gives the character:
        // Key_C yields 'C'. Lower-case letters arrive as the same codes, so the digit is always
        // upper case.
        k.digit = QChar(u'0' + (key - Qt::Key_0));
    } else if (key >= Qt::Key_A && key <= Qt::Key_F) {
        k.kind = Kind::Digit;
        k.digit = QChar(u'A' + (key - Qt::Key_A));
    } else if (key == Qt::Key_Backspace) {
        k.kind = Kind::Backspace;
    } else if (key == Qt::Key_Space) {
        k.kind = Kind::Space;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        k.kind = Kind::Enter;
    }
    return k;
}

EvrEditor::EvrEditor(PageStore &store, EvrTabs &tabs, QObject *parent)
    : QObject(parent), m_store(store), m_tabs(tabs)
{
    // Whatever moves the cell or the tab completes a half-typed byte first, on its own page.
    for (int t = 0; t < EvrTabs::Tabs; ++t) {
        // t is captured so gridMoved knows which of the tabs' grids moved.
        connect(&m_tabs.grid(t), &PageGrid::currentAddressChanged, this,
                [this, t](int address) { gridMoved(t, address); });
    }
    connect(&m_tabs, &EvrTabs::currentTabChanged, this, [this] { complete(); });
}

// Only the grid holding the pending digit matters, and a move onto the pending cell itself leaves
// the digit waiting.
void EvrEditor::gridMoved(int tab, int address)
{
    if (tab == m_pendingTab && m_tabs.grid(tab).pendingAddress() != address)
        complete();
}

void EvrEditor::storeCell(int tab, int address, StoreCell value)
{
    EvrGrid &grid = m_tabs.grid(tab);
    // The pending digit goes only when it sits at this address, so Backspace, Space or a paste
    // over it drops it instead of completing it later.
    if (grid.pendingAddress() == address) {
        grid.clearPendingDigit();
        m_pendingTab = -1;
    }
    grid.setCell(address, value);
    // Tab n edits page n.
    const int page = tab;
    // An unchanged value neither rewrites the store nor marks the cell; an existing mark is not
    // cleared either.
    if (m_store.WorkData.cell(0, address, page) == value)
        return;
    m_store.WorkData.set(0, address, page, value);
    // The present flag follows emptiness: an empty StoreCell clears it.
    m_store.setPresent(address, page, !value.isEmpty());
    grid.setMarked(address, true);
}

void EvrEditor::moveToNextCell()
{
    EvrGrid &grid = m_tabs.currentGrid();
    // At address 255 the cell stays current, so further digit pairs overwrite the last cell.
    grid.setCurrentAddress(std::min(grid.currentAddress() + 1, LastAddress));
}

void EvrEditor::complete()
{
    if (m_pendingTab < 0)
        return;
    const int tab = m_pendingTab;
    EvrGrid &grid = m_tabs.grid(tab);
    const int address = grid.pendingAddress();
    const QChar digit = grid.pendingDigit();
    // The tab is forgotten before the address check, so a grid whose digit was already cleared
    // (address -1) is simply dropped.
    m_pendingTab = -1;
    if (address < 0)
        return;
    // The one digit alone (e.g. "7") goes to StoreCell::fromText; the current cell does not move.
    storeCell(tab, address, *StoreCell::fromText(QString(digit)));
}

bool EvrEditor::press(EvrKey key)
{
    const int tab = m_tabs.CurrentTab();
    // A hidden tab takes no keys; false lets the caller handle the key.
    if (!m_tabs.isShown(tab))
        return false;
    EvrGrid &grid = m_tabs.grid(tab);
    const int address = grid.currentAddress();
    switch (key.kind) {
    case EvrKey::Kind::Digit:
        // A second digit on the same tab and cell forms the byte: "A" then "3" stores A3 and moves
        // on. Any other case completes the old digit first, then lets this one wait.
        if (m_pendingTab == tab && grid.pendingAddress() == address) {
            storeCell(tab, address,
                      *StoreCell::fromText(QString(grid.pendingDigit()) + key.digit));
            moveToNextCell();
        } else {
            complete();
            grid.setPendingDigit(address, key.digit);
            m_pendingTab = tab;
        }
        return true;
    case EvrKey::Kind::Backspace:
        // Backspace empties the cell without moving; Space below empties and moves on.
        storeCell(tab, address, StoreCell());
        return true;
    case EvrKey::Kind::Space:
        storeCell(tab, address, StoreCell());
        moveToNextCell();
        return true;
    case EvrKey::Kind::Enter:
        complete();
        moveToNextCell();
        return true;
    case EvrKey::Kind::Other:
        break;
    }
    return false;
}

Result<std::vector<StoreCell>> EvrEditor::parseHexText(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    std::vector<StoreCell> cells;
    // Runs of separators count as one and empty pieces are skipped: "A0,,B1" gives two bytes.
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        QStringView digits(piece);
        // "0x" is stripped only when something follows it, so a bare "0x" stays whole.
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && digits.size() > 2)
            digits = digits.mid(2);
        std::optional<StoreCell> cell;
        if (piece == EmptyCellText)
            cell = StoreCell();
        else if (piece.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0)
            cell = StoreCell::noData();
        else if (const std::optional<int> byte = HexText::parse(digits, 2))
            cell = StoreCell::byte(*byte); // "0x" goes before digits only, never before "xx"
        // The first bad piece stops parsing and is named, cut by lineExcerpt to 12 characters.
        if (!cell) {
            return Error{QStringLiteral("\"%1\" is not a byte: bytes are one or two hex digits, "
                                        "\"xx\" or \"--\".")
                             .arg(lineExcerpt(piece, 12))};
        }
        cells.push_back(*cell);
    }
    if (cells.empty())
        return Error{QStringLiteral("The text holds no bytes.")};
    return cells;
}

Result<int> EvrEditor::paste(const QString &text)
{
    const int tab = m_tabs.CurrentTab();
    if (!m_tabs.isShown(tab))
        return Error{QStringLiteral("No page is shown.")};
    const Result<std::vector<StoreCell>> cells = parseHexText(text);
    if (!cells)
        return cells.error();
    EvrGrid &grid = m_tabs.grid(tab);
    const int start = grid.currentAddress();
    // Cells from start to 255 inclusive: start 250 gives 6, so 7 bytes are refused before anything
    // changes.
    const int room = LastAddress + 1 - start;
    const int count = int(cells->size());
    if (count > room) {
        return Error{QStringLiteral("The text holds %1 bytes, but only %2 cells follow "
                                    "address %3 on this page.")
                         .arg(count)
                         .arg(room)
                         .arg(PageGridLayout::addressText(PageGridLayout::rowOf(start),
                                                          PageGridLayout::columnOf(start)))};
    }
    // A digit typed into the first cell is replaced, not completed.
    if (m_pendingTab == tab && grid.pendingAddress() == start) {
        grid.clearPendingDigit();
        m_pendingTab = -1;
    }
    // Completes a digit still pending on another cell or tab before the paste writes.
    complete();
    for (int i = 0; i < count; ++i)
        storeCell(tab, start + i, (*cells)[std::size_t(i)]);
    // The cell after the last pasted, held at 255: 6 bytes at 250 leave 255 current.
    grid.setCurrentAddress(std::min(start + count, LastAddress));
    return count;
}

QString EvrEditor::copy(int first, int last)
{
    // A half-typed byte is completed first, so it is copied as a stored byte.
    complete();
    const EvrGrid &grid = m_tabs.currentGrid();
    // Min and max of rows and columns make the corner order irrelevant: first 0x23 and last 0x01
    // give the same rectangle as 0x01 to 0x23.
    const int top = std::min(PageGridLayout::rowOf(first), PageGridLayout::rowOf(last));
    const int bottom = std::max(PageGridLayout::rowOf(first), PageGridLayout::rowOf(last));
    const int left = std::min(PageGridLayout::columnOf(first), PageGridLayout::columnOf(last));
    const int right = std::max(PageGridLayout::columnOf(first), PageGridLayout::columnOf(last));
    QStringList rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c) {
            const QString cell = grid.cellText(PageGridLayout::addressAt(r, c));
            row << (cell.isEmpty() ? EmptyCellText : cell);
        }
        rows << row.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace tavrel
