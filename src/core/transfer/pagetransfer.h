#pragma once

#include "core/app/result.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/interfaceunit.h"
#include "core/modelcfg/modelsetting.h"
#include "core/transfer/pageimage.h"
#include "core/transfer/storecell.h"
#include "core/app/runreport.h"
#include "core/unit/deviceguard.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tavrel {

class PageStore;
class PageTabs;
class RunHost;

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
    LinkFailed, ///< the link check failed (linkFailure() says why); nothing was sent
    Done,
    Failed,     ///< something failed; the report says what
    Stopped,    ///< stopped through the host before a page; the report says where
};

/// READ and WRITE of the data screen between the camcorder, the page store and the page
/// grids, with all unit calls through the camcorder's unit. Whatever fails, a command tries to
/// leave the camcorder in normal mode with its write-enable bytes switched off, and says so
/// when it could not. A failed mode switch or a camcorder that stops answering ends the
/// command (a page in the wrong mode would reach the other page of the same number); a page
/// the unit refused is reported and the others still go. The host's stop is looked at before
/// each page; a stopped command ends safe as any other. A command shows no message: it
/// returns its outcome and report (one step per page or byte), and whoever runs it decides
/// what the technician sees (transferMessage()).
class PageTransfer {
public:
    PageTransfer(const CurrentCamcorder &camcorder, PageStore &store, PageTabs &tabs,
                 RunHost &host);

    /// The camcorder the commands go to.
    const CurrentCamcorder &camcorder() const { return m_camcorder; }

    /// Fixes the sub page switch (kaSubPageName, kaSubPageAddr, kaSubPageData,
    /// kaSubPageNormalMode); otherwise it is the model session's.
    void setSubPageSwitch(const SubPageSwitch &subPage) { m_switch = subPage; }
    /// The switch the commands send: the fixed one, else the model session's (all 0 for a
    /// file whose pages cannot be shown, as the data screen then shows no page).
    SubPageSwitch subPageSwitch() const;
    /// The link check run before each command; CheckLink of the camcorder by default.
    void setLinkCheck(std::function<Result<void>()> check) { m_linkCheck = std::move(check); }
    /// Why the link check of the last command failed (LinkFailed); empty otherwise. The
    /// front end that ran the command tells it.
    const Error &linkFailure() const { return m_linkFailure; }
    /// When on, the addresses of a page that fails to read are read again one byte at a
    /// time (with the camcorder's ReadRetry), so a bad address costs one byte, not the page.
    void setByteFallback(bool on) { m_byteFallback = on; }
    /// When on (the default), every page (or byte) a WRITE sends is read back at once and
    /// compared with what was sent; a byte that reads back otherwise fails the WRITE. Addresses sent
    /// without data and the write-enable addresses are not compared.
    void setVerify(bool on) { m_verify = on; }
    bool verify() const { return m_verify; }
    /// The bytes of the last WRITE that read back otherwise than sent (this side the byte
    /// sent, that side the byte read back; empty when it could not be read).
    const std::vector<CellDifference> &verifyDifferences() const { return m_verifyDifferences; }

    /// The data screen's READ: link check, normal mode, write-enable on and off,
    /// Read_Camcorder. A camcorder that refuses normal mode is sent nothing more.
    CommandOutcome readCommand(TransferScope scope, const CellEntry &entry);
    /// The data screen's WRITE: link check, normal mode, write-enable on, Write_Camcorder,
    /// write-enable off. A camcorder that refuses normal mode is sent nothing more.
    CommandOutcome writeCommand(TransferScope scope, const CellEntry &entry);
    /// The report of the last command.
    const RunReport &lastReport() const { return m_report; }
    /// The page a WRITE of one page (the current tab's) or one byte (the page typed) would
    /// change; nullopt for all pages, and when the entry would have nothing written (no page
    /// tab shown, no camcorder address, no byte).
    std::optional<int> pageToWrite(TransferScope scope, const CellEntry &entry) const;

    /// Reads from the camcorder by scope into the store and the grids (no link check,
    /// no write-enable) and ends in normal mode.
    RunReport Read_Camcorder(TransferScope scope, const CellEntry &entry);
    /// Writes to the camcorder by scope from the grids and ends in normal mode.
    RunReport Write_Camcorder(TransferScope scope, const CellEntry &entry);

    /// Reads a page (0..FF, sub pages as 0x17) into the grid of tab and the store.
    bool Read_PageToGrid(int page, int tab, RunReport &report);
    /// Writes the grid of tab to the camcorder page (0..FF, sub pages as 0x17) in the mode
    /// the camcorder is in; empty and "xx" cells leave their address alone, and write-enable
    /// addresses go with their write-enable value while a WRITE runs.
    bool Write_GridToPage(int page, int tab, RunReport &report);

private:
    enum class Mode { Unknown, Normal, Sub };

    /// Puts the camcorder into the mode page needs; false (the failure reported and the
    /// command ended) when it refused.
    bool useModeFor(int page, const QString &verb, RunReport &report);
    /// The first switch of a command; false (reported, command ended) when refused.
    bool startInNormalMode(const QString &verb, RunReport &report);
    QStringList switchMode(Mode mode);
    PageModeSwitch modeSwitch() const;
    /// Forgets the mode and the end of the command before.
    void startCommand();
    /// The page a command goes to first, for the stop line.
    int firstPage(TransferScope scope, const CellEntry &entry) const;
    /// True (the stop reported, the command ended) when the host asks to stop before page.
    bool stopHere(int page, const QString &verb, RunReport &report);
    /// Adds the step of action: Error when it added failures, else OK with value.
    void addStep(const QString &action, int failuresBefore, RunReport &report,
                 const QString &value = {});
    /// Reads (or writes) the page of tab and records it as one step of the report.
    void pageStep(bool writing, int page, int tab, RunReport &report);
    CommandOutcome outcome() const;
    /// Runs the link check; false (the failure kept for linkFailure()) when it failed.
    bool linkChecked();
    /// Marks the command as ended because the camcorder stopped answering.
    void endCommand(RunReport &report);
    /// Adds what a guard undid to report; what it could not undo fails the command.
    static void reportUndo(const DeviceUndo &undo, RunReport &report);
    /// Reads the addresses of page marked in wanted one byte at a time; the rest of cells
    /// stays as it is. Addresses that still fail are reported.
    void readBytes(int page, std::array<bool, 256> wanted, std::array<StoreCell, 256> &cells,
                   RunReport &report);
    /// Reads a library page back after its write: the page read's result, and each
    /// address's SVorn_Get_Data.
    VornResult readPageBack(std::int16_t libraryPage, std::array<VornResult, 256> &back);
    /// After a refused page write: what the camcorder holds of what was sent.
    void reportRefusedPageWrite(int page, VornResult code, VornResult readResult,
                                const std::array<std::int16_t, 256> &sent,
                                const std::array<VornResult, 256> &back, RunReport &report);
    /// Reads a byte back after its write and compares it with what was sent; false
    /// (reported) when it differs or cannot be read.
    bool verifyByte(int page, int address, int sent, RunReport &report);
    /// Compares a page read back with what was sent; false (reported) when they differ.
    bool verifyPage(int page, VornResult readResult, const std::array<std::int16_t, 256> &sent,
                    const std::array<bool, 256> &compared,
                    const std::array<VornResult, 256> &back, RunReport &report);

    /// Empties the grid of tab and its page in the store's layer 0: a page about to be read
    /// holds nothing old, on the screen or in a save, until it is read, also when the read
    /// never reaches it.
    void clearForRead(int tab);
    void readOneData(const CellEntry &entry, RunReport &report);
    void readOnePage(RunReport &report);
    void readAllPages(RunReport &report);
    void writeOneData(const CellEntry &entry, RunReport &report);
    void writeOnePage(RunReport &report);
    void writeAllPages(RunReport &report);
    void readScope(TransferScope scope, const CellEntry &entry, RunReport &report);
    void writeScope(TransferScope scope, const CellEntry &entry, RunReport &report);
    using ScopeStep = void (PageTransfer::*)(TransferScope, const CellEntry &, RunReport &);
    /// Runs step with the camcorder guarded: it ends in normal mode, whatever the step did.
    RunReport guarded(ScopeStep step, TransferScope scope, const CellEntry &entry);
    /// The number of tabs a whole-camcorder command goes through.
    int pagesToTransfer();

    CurrentCamcorder m_camcorder;
    PageStore &m_store;
    PageTabs &m_tabs;
    RunHost &m_host;
    std::optional<SubPageSwitch> m_switch;
    std::function<Result<void>()> m_linkCheck;
    Error m_linkFailure;
    Mode m_mode = Mode::Unknown;
    /// The running command's guard; mode switches go through it so it knows the way back.
    DeviceGuard *m_guard = nullptr;
    bool m_ended = false;       ///< the command stops at the next page
    bool m_byteFallback = false;
    bool m_verify = true;
    std::vector<CellDifference> m_verifyDifferences;
    /// The write-enable bytes while a WRITE runs; page writes send these values.
    std::vector<UnitByte> m_writeEnable;
    RunReport m_report;
};

} // namespace tavrel
