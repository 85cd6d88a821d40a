#pragma once

#include "core/transfer/storecell.h"

#include <QString>

#include <optional>

namespace tavrel {

class PageStore;
class PageTabs;

/// Editing of single bytes on the data screen: the current cell of the current page tab
/// takes what the technician types into the data box, and Restore brings back what was last
/// read or loaded. A changed byte is marked (the screen shows it yellow) until a read, a
/// Restore or a grid clear.
class ByteEditor {
public:
    ByteEditor(PageStore &store, PageTabs &tabs);

    /// The data box changed to text. Two hex digits go into the cell and layer 0 of
    /// WorkData; when they differ from what WorkData held the byte becomes present and the
    /// cell is marked. An empty box empties the cell (the store keeps its byte until
    /// something else is entered). One digit, "xx" and non-hex text do nothing. Returns the
    /// byte taken, or nullopt.
    std::optional<StoreCell> enterData(const QString &text);

    /// Enter in the data box: the text read as hex and written as two upper-case digits
    /// ("5" gives "05", an empty box "00"), which then takes effect as enterData(). The
    /// no-data mark "xx" is left as it is: an address without data does not get a byte
    /// because Enter was pressed on it. Returns the text the box shows afterwards.
    QString completeData(const QString &text);

    /// Restore: the current cell and layer 0 of WorkData take layer 0 of ReadData again
    /// (empty for a byte never read), the mark goes and the byte is present when it is one.
    /// Returns the cell's text.
    QString restore();

    /// The page of the current tab (sub pages as 0x17); -1 when no tab is shown.
    int currentPage() const;
    /// The current cell of the current grid (0..255).
    int currentAddress() const;

private:
    PageStore &m_store;
    PageTabs &m_tabs;
};

} // namespace tavrel
