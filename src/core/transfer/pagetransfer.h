#pragma once

#include "core/unit/interfaceunit.h"
#include "core/modelcfg/modelsetting.h"
#include "core/transfer/storecell.h"
#include "core/transfer/transferreport.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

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
    Failed,     ///< something failed; the report says what, and it was shown at the end
};

/// READ and WRITE of the data screen between the camcorder, the page store and the page
/// grids, with all unit calls through the context's unit. Whatever fails, a command tries to
/// leave the camcorder in normal mode with its write-enable bytes switched off, and says so
/// when it could not. A failed mode switch or a camcorder that stops answering ends the
/// command (a page in the wrong mode would reach the other page of the same number); a page
/// the unit refused is reported and the others still go. Nothing is shown while a command
/// runs: each command ends with one message, "Data Write Completed." only when everything
/// was written, otherwise "Data Read Failed." / "Data Write Failed." with what failed.
class PageTransfer {
public:
    PageTransfer(AppContext &context, PageStore &store, PageTabs &tabs, TransferView &view);

    /// The model's sub page switch (kaSubPageName, kaSubPageAddr, kaSubPageData,
    /// kaSubPageNormalMode); all 0 until set.
    void setSubPageSwitch(const SubPageSetting &subPage) { m_switch = subPage; }
    const SubPageSetting &subPageSwitch() const { return m_switch; }
    /// The link check run before each command; CheckLink of the context by default.
    void setLinkCheck(std::function<bool()> check) { m_linkCheck = std::move(check); }
    /// When on, the addresses of a page that fails to read are read again one byte at a
    /// time (with the context's ReadRetry), so a bad address costs one byte, not the page.
    void setByteFallback(bool on) { m_byteFallback = on; }

    /// The data screen's READ: link check, write-enable on and off, Read_Camcorder; a failed
    /// read ends with "Data Read Failed." and what failed.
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
    /// Writes the grid of tab to the camcorder page (0..FF, sub pages as 0x17) in the mode
    /// the camcorder is in; empty and "xx" cells leave their address alone, and write-enable
    /// addresses go with their write-enable value while a WRITE runs.
    bool Write_GridToPage(int page, int tab, TransferReport &report);

private:
    enum class Mode { Unknown, Normal, Sub };
    class ModeGuard;
    class PictureGuard;
    class WriteEnableGuard;

    /// Puts the camcorder into the mode page needs; false (the failure reported and the
    /// command ended) when it refused.
    bool useModeFor(int page, const QString &verb, TransferReport &report);
    /// The first switch of a command; false (reported, command ended) when refused.
    bool startInNormalMode(const QString &verb, TransferReport &report);
    QStringList switchMode(Mode mode);
    void returnToNormal(TransferReport &report);
    /// Marks the command as ended because the camcorder stopped answering.
    void endCommand(TransferReport &report);
    /// Reads the addresses of page marked in wanted one byte at a time; the rest of cells
    /// stays as it is. Addresses that still fail are reported.
    void readBytes(int page, std::array<bool, 256> wanted, std::array<StoreCell, 256> &cells,
                   TransferReport &report);
    /// After a refused page write: what the camcorder holds of what was sent.
    void reportRefusedPageWrite(int page, VornResult code,
                                const std::array<std::int16_t, 256> &sent,
                                TransferReport &report);
    void showSummary(const QString &failed, const QString &title) const;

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
    bool m_subModeSent = false; ///< a switch to sub page mode was sent in this command
    bool m_ended = false;       ///< the command stops at the next page
    bool m_byteFallback = false;
    /// The write-enable bytes while a WRITE runs; page writes send these values.
    std::vector<UnitByte> m_writeEnable;
    bool m_busy = false;
    TransferReport m_report;
};

} // namespace tavrel
