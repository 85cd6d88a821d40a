/*
 * Edits one byte at a time through the current tab. currentPage and currentAddress find the cell.
 * enterData and completeData write typed text into the grid cell and into layer 0 of WorkData.
 * restore copies layer 0 of ReadData back over both and clears the cell's mark.
 */
#include "core/datahandling/byteeditor.h"

#include "core/app/mdlclass.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

namespace tavrel {

ByteEditor::ByteEditor(PageStore &store, PageTabs &tabs) : m_store(store), m_tabs(tabs) {}

int ByteEditor::currentPage() const
{
    return m_tabs.tabPageNumber(m_tabs.CurrentTab());
}

int ByteEditor::currentAddress() const
{
    return m_tabs.grid(m_tabs.CurrentTab()).currentAddress();
}

std::optional<StoreCell> ByteEditor::enterData(const QString &text)
{
    const int page = currentPage();
    // A negative page means no tab is shown, so nothing is touched.
    if (page < 0)
        return std::nullopt;
    const int address = currentAddress();
    PageGrid &grid = m_tabs.currentGrid();
    if (text.isEmpty()) {
        grid.setCell(address, StoreCell());
        return std::nullopt;
    }
    // A single digit does nothing until the box holds two: typing "5" then "A" takes effect only
    // on the second key, as "5A".
    if (text.size() != 2)
        return std::nullopt;
    const auto cell = StoreCell::fromText(text);
    if (!cell || !cell->isByte())
        return std::nullopt;
    // Retyping the byte WorkData already holds neither marks the cell nor changes its present
    // flag.
    if (*cell != m_store.WorkData.cell(0, address, page)) {
        m_store.setPresent(address, page, true);
        m_store.WorkData.set(0, address, page, *cell);
        grid.setMarked(address, true);
    }
    grid.setCell(address, *cell);
    return cell;
}

QString ByteEditor::completeData(const QString &text)
{
    if (text.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0)
        return text;
    // HexText::byte pads the value to two digits, and enterData then applies it exactly as if it
    // had been typed.
    const QString completed = HexText::byte(HexToLong(text));
    enterData(completed);
    return completed;
}

QString ByteEditor::restore()
{
    const int page = currentPage();
    if (page < 0)
        return {};
    const int address = currentAddress();
    const StoreCell read = m_store.ReadData.cell(0, address, page);
    PageGrid &grid = m_tabs.currentGrid();
    grid.setCell(address, read);
    m_store.WorkData.set(0, address, page, read);
    // The present flag follows the read cell, so an address whose read cell is not a byte ends up
    // not present.
    m_store.setPresent(address, page, read.isByte());
    grid.setMarked(address, false);
    return read.text();
}

} // namespace tavrel
