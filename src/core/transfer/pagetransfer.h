#pragma once

#include "core/modelcfg/modelsetting.h"
#include "core/transfer/transferreport.h"

#include <QString>

#include <functional>

namespace tavrel {

class AppContext;
class PageStore;
class PageTabs;
class TransferView;

/// The transfer scopes of the data screen's scope list, in list order.
enum class TransferScope { AllPages = 0, OnePage = 1, OneData = 2 };

/// The data screen's entry boxes: page (T_Page), address (T_Add) and data (T_Data).
struct CellEntry {
    QString page;
    QString address;
    QString data;
};

/// How a READ or WRITE command ended.
enum class CommandOutcome {
    Ignored,    ///< the screen was still busy with the previous command
    LinkFailed, ///< the link check failed (it showed its message); nothing was sent
    Done,
    Failed,     ///< something failed; the report says what, and it was shown
};

/// READ and WRITE of the data screen between the camcorder, the page store and the page
/// grids, with all unit calls through the context's unit and all messages through its
/// message service. Whatever fails, a command leaves the camcorder in normal mode and its
/// write-enable bytes switched off. A page whose mode switch failed is not transferred (it
/// would reach the other page of the same number), a page the unit refused is reported and
/// the others still go, and WRITE says "Data Write Completed." only when everything was
/// written.
class PageTransfer {
public:
    PageTransfer(AppContext &context, PageStore &store, PageTabs &tabs, TransferView &view);

    /// The model's sub page switch (kaSubPageName, kaSubPageAddr, kaSubPageData,
    /// kaSubPageNormalMode); all 0 until set.
    void setSubPageSwitch(const SubPageSetting &subPage) { m_switch = subPage; }
    const SubPageSetting &subPageSwitch() const { return m_switch; }
    /// The link check run before each command; CheckLink of the context by default.
    void setLinkCheck(std::function<bool()> check) { m_linkCheck = std::move(check); }

    /// The data screen's READ: link check, write-enable on and off, Read_Camcorder. Failures
    /// not shown on the way are shown at the end ("Data Read Failed.").
    CommandOutcome readCommand(TransferScope scope, const CellEntry &entry);
    /// The data screen's WRITE: link check, write-enable on, Write_Camcorder, write-enable
    /// off, then "Data Write Completed." or "Data Write Failed." with what failed.
    CommandOutcome writeCommand(TransferScope scope, const CellEntry &entry);
    /// The report of the last command.
    const TransferReport &lastReport() const { return m_report; }

    /// Set at the end of every command; the screen clears it with its one-second timer.
    bool isBusy() const { return m_busy; }
    void clearBusy() { m_busy = false; }

    /// Reads from the camcorder by scope into the store and the grids (no link check,
    /// no write-enable) and ends in normal mode.
    TransferReport Read_Camcorder(TransferScope scope, const CellEntry &entry);
    /// Writes to the camcorder by scope from the grids and ends in normal mode.
    TransferReport Write_Camcorder(TransferScope scope, const CellEntry &entry);

    /// Reads a page (0..FF, sub pages as 0x17) into the grid of tab and the store.
    bool Read_PageToGrid(int page, int tab, TransferReport &report);
    /// Writes the grid of tab to the camcorder page libraryPage (0..F) of the current mode;
    /// empty and "xx" cells leave their address alone. pageText names it in failures.
    bool Write_GridToPage(int libraryPage, int tab, const QString &pageText,
                          TransferReport &report);

private:
    enum class Mode { Unknown, Normal, Sub };
    class ModeGuard;
    class PictureGuard;
    class WriteEnableGuard;

    /// Puts the camcorder into the mode page needs; false (and a failure) when it refused.
    bool useModeFor(int page, TransferReport &report);
    bool switchMode(Mode mode);
    void returnToNormal(TransferReport &report);

    void readOneData(const CellEntry &entry, TransferReport &report);
    void readOnePage(TransferReport &report);
    void readAllPages(TransferReport &report);
    void writeOneData(const CellEntry &entry, TransferReport &report);
    void writeOnePage(TransferReport &report);
    void writeAllPages(TransferReport &report);
    /// The number of tabs a whole-camcorder command goes through.
    int pagesToTransfer();

    AppContext &m_context;
    PageStore &m_store;
    PageTabs &m_tabs;
    TransferView &m_view;
    SubPageSetting m_switch;
    std::function<bool()> m_linkCheck;
    Mode m_mode = Mode::Unknown;
    bool m_busy = false;
    TransferReport m_report;
};

} // namespace tavrel
