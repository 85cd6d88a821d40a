#pragma once

#include "core/app/result.h"
#include "core/transfer/storecell.h"

#include <QChar>
#include <QObject>
#include <QString>

#include <vector>

namespace tavrel {

class EvrTabs;
class PageStore;

/// A key as the EVR grids understand it: a hex digit (upper case), Backspace, Space, Enter,
/// or any other key, which the grid handles itself (arrows move the cell).
struct EvrKey {
    enum class Kind { Digit, Backspace, Space, Enter, Other };
    Kind kind = Kind::Other;
    QChar digit; ///< '0'..'9', 'A'..'F' for a Digit

    /// The key of a key press: 0-9 (main keys and keypad) and A-F (with or without Shift, so
    /// a-f too) are digits; with Ctrl, Alt or Meta held a key is Other (Ctrl+C copies).
    static EvrKey fromQt(int key, Qt::KeyboardModifiers modifiers);
};

/// Typing into the EVR grids: the current cell of the current tab's grid takes hex digits,
/// two make a byte, which goes into layer 0 of WorkData of the current page at once and
/// marks the cell (yellow) when it differs from what the store held. Backspace, Space and
/// Enter change the store too, so a save writes exactly what the grids show. A cell left
/// with one digit (by a click, an arrow key, a tab change) is completed with a leading "0"
/// first.
class EvrEditor : public QObject {
    Q_OBJECT
public:
    EvrEditor(PageStore &store, EvrTabs &tabs, QObject *parent = nullptr);

    /// Handles a key in the current grid; false for a key that is not the editor's.
    bool press(EvrKey key);
    /// A cell holding one typed digit gets a leading "0" and goes into the store; the
    /// current cell stays where it is.
    void complete();

    /// Puts the bytes of text into the current grid from its current cell on, each as if
    /// typed; the cell after the last one pasted becomes current. Nothing changes when text
    /// is not hex bytes (parseHexText) or holds more bytes than cells follow. Returns the
    /// number of cells pasted.
    Result<int> paste(const QString &text);
    /// The cells of the rectangle from the cell of address first to the cell of address last
    /// (either corner order) in the current grid as hex text: a line per row, cells parted
    /// by a space, an empty cell as "--".
    QString copy(int first, int last);

    /// The bytes of hex text parted by spaces, tabs, commas, semicolons or line breaks: one
    /// or two hex digits (a "0x" before them is allowed), "xx" for no data, "--" for an
    /// empty cell. The error names the first piece that is none of these.
    static Result<std::vector<StoreCell>> parseHexText(const QString &text);

private:
    /// The cell takes value, shown and in layer 0 of WorkData of the tab's page; a value
    /// different from the store's marks the cell.
    void storeCell(int tab, int address, StoreCell value);
    void moveToNextCell();
    void gridMoved(int tab, int address);

    PageStore &m_store;
    EvrTabs &m_tabs;
    int m_pendingTab = -1; ///< the tab whose grid shows a typed digit, -1 when none
};

} // namespace tavrel
