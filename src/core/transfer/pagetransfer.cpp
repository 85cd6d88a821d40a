/*
 * Moves camcorder pages between the interface unit, the PageStore and the tab grids. readCommand
 * and writeCommand reset the report, check the link, put the camcorder in normal mode and switch
 * write-enable through a DeviceGuard. They then call Read_Camcorder or Write_Camcorder, which run
 * one scope step inside a second guard that m_guard points at, so mode switches go through it.
 * Pages from 0x10 up are sub pages: the camcorder is switched to sub page mode and the library
 * gets page minus 0x10. m_ended stops the page loops after a link loss, a refused switch or a
 * stop.
 */
#include "core/transfer/pagetransfer.h"

#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/app/msglookup.h"
#include "core/app/runhost.h"
#include "core/modelcfg/modelsession.h"
#include "core/unit/checklink.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/devicecommands.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/deviceguard.h"
#include "core/transfer/bytetransfer.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/settingreaders.h"

#include <algorithm>

namespace tavrel {

namespace {
// Pages at or above this are sub pages; for example, page 0x17 goes to the library as page 7, in
// sub page mode.
constexpr int SubPageBase = 0x10;
constexpr int LinkErrorCode = -5;
/// Addresses listed by name in a failure line before the rest are counted.
constexpr int ListedAddresses = 8;
/// A byte-by-byte page read that fails this many addresses in a row has lost the camcorder.
constexpr int FailuresInARowForLinkLoss = 16;

bool isSubPage(int page)
{
    return page >= SubPageBase;
}

int libraryPage(int page)
{
    return isSubPage(page) ? page - SubPageBase : page;
}

/// "3F, 40, 41 and 5 more".
QString addressList(const QList<int> &addresses)
{
    QStringList names;
    // Only the first eight addresses are named; with 13 failed addresses the text ends "and 5
    // more".
    for (qsizetype i = 0; i < addresses.size() && i < ListedAddresses; ++i)
        names << HexText::byte(addresses.at(i));
    QString text = names.join(QStringLiteral(", "));
    if (addresses.size() > ListedAddresses)
        text += QStringLiteral(" and %1 more").arg(addresses.size() - ListedAddresses);
    return text;
}

/// Points the transfer's mode switches at the command's device guard while it lives.
class ScopedGuard {
public:
    // The constructor binds the slot by reference, so the destructor clears m_guard when the scope
    // ends, even on an exception. Copying is removed so that only one object resets the slot.
    ScopedGuard(DeviceGuard *&slot, DeviceGuard &guard) : m_slot(slot) { m_slot = &guard; }
    ~ScopedGuard() { m_slot = nullptr; }
    ScopedGuard(const ScopedGuard &) = delete;
    ScopedGuard &operator=(const ScopedGuard &) = delete;

private:
    DeviceGuard *&m_slot;
};

struct CellAddress {
    int page = 0;
    int address = 0;
};

/// The page and address typed for a single byte; nullopt (and a report line) when they are no
/// camcorder address.
std::optional<CellAddress> cellAddress(const CellEntry &entry, RunReport &report)
{
    const auto page = HexText::parse(entry.page.trimmed(), 2);
    const auto address = HexText::parse(entry.address.trimmed(), 2);
    // Both texts must parse as hex and the page must not exceed ModelSetting::HighestPage;
    // otherwise the report gets a line and the result is nullopt.
    if (!page || !address || *page > ModelSetting::HighestPage) {
        report.add(QStringLiteral("Page \"%1\" address \"%2\" is not a camcorder address.")
                       .arg(entry.page, entry.address));
        return std::nullopt;
    }
    return CellAddress{*page, *address};
}
} // namespace

PageTransfer::PageTransfer(const CurrentCamcorder &camcorder, PageStore &store, PageTabs &tabs,
                           RunHost &host)
    : m_camcorder(camcorder), m_store(store), m_tabs(tabs), m_host(host),
      m_linkCheck([camcorder] { return CheckLink(camcorder); })
{
}

SubPageSwitch PageTransfer::subPageSwitch() const
{
    // A switch set on the transfer comes first; otherwise the model's is used, or a default one
    // when the model session is not ok.
    if (m_switch)
        return *m_switch;
    const ModelSession &model = m_camcorder.model();
    return model.ok() ? model.subPageSwitch() : SubPageSwitch{};
}

QStringList PageTransfer::switchMode(Mode mode)
{
    const SubPageSwitch sw = subPageSwitch();
    const int value = mode == Mode::Sub ? sw.subValue : sw.normalValue;
    // The mode is Unknown while switching, so after a refused switch the next useModeFor tries
    // again instead of trusting a stale mode.
    m_mode = Mode::Unknown;
    // Inside guarded(), the guard performs the switch so that it can undo it later. In readCommand
    // and writeCommand m_guard is null, so the switch goes straight to the unit.
    const QStringList refused =
        m_guard ? m_guard->switchMode(modeSwitch(), mode == Mode::Sub)
                : switchPageMode(m_camcorder.unit(), sw.page, sw.address, value);
    if (refused.isEmpty())
        m_mode = mode;
    return refused;
}

bool PageTransfer::useModeFor(int page, const QString &verb, RunReport &report)
{
    const Mode wanted = isSubPage(page) ? Mode::Sub : Mode::Normal;
    // Pages in the same mode skip the switch; for example, pages 0..F followed by 0x17 switch only
    // once, at 0x17.
    if (m_mode == wanted)
        return true;
    const QStringList refused = switchMode(wanted);
    if (refused.isEmpty())
        return true;
    report.add(refused);
    report.add(QStringLiteral("The camcorder did not switch to %1 mode: page %2 and the pages "
                              "after it were not %3.")
                   .arg(wanted == Mode::Sub ? QStringLiteral("sub page")
                                            : QStringLiteral("normal"),
                        HexText::page(page), verb));
    // Ending the command makes the page loops that test m_ended stop before the next page.
    m_ended = true;
    return false;
}

bool PageTransfer::startInNormalMode(const QString &verb, RunReport &report)
{
    const QStringList refused = switchMode(Mode::Normal);
    if (refused.isEmpty())
        return true;
    report.add(refused);
    report.add(QStringLiteral("The camcorder did not switch to normal mode: nothing was %1.")
                   .arg(verb));
    m_ended = true;
    return false;
}

void PageTransfer::reportUndo(const DeviceUndo &undo, RunReport &report)
{
    report.addCleanup(undo.lines, undo.unsafe());
    // A command that may leave the camcorder unsafe has failed: the technician must act.
    report.add(undo.failed);
}

void PageTransfer::endCommand(RunReport &report)
{
    // m_ended may already be set by a stop or a refused switch; in that case no link-error line is
    // added. Only the first call after startCommand adds it.
    if (m_ended)
        return;
    m_ended = true;
    report.add(linkErrorText(m_camcorder.selection().Language, LinkErrorCode));
}

PageModeSwitch PageTransfer::modeSwitch() const
{
    const SubPageSwitch sw = subPageSwitch();
    return PageModeSwitch{sw.page, sw.address, sw.subValue, sw.normalValue};
}

void PageTransfer::startCommand()
{
    // Called at the start of each scope step: the first useModeFor or startInNormalMode then sets
    // the mode again.
    m_mode = Mode::Unknown;
    m_ended = false;
}

int PageTransfer::firstPage(TransferScope scope, const CellEntry &entry) const
{
    switch (scope) {
    case TransferScope::OneData: {
        const auto page = HexText::parse(entry.page.trimmed(), 2);
        // The result only names the page in a stop message; a page text that does not parse gives
        // 0.
        return page ? *page : 0;
    }
    case TransferScope::OnePage:
        return std::max(m_tabs.tabPageNumber(m_tabs.CurrentTab()), 0);
    case TransferScope::AllPages:
        break;
    }
    // AllPages starts at tab 0's page; a hidden tab's -1 is raised to 0.
    return std::max(m_tabs.tabPageNumber(0), 0);
}

std::optional<int> PageTransfer::pageToWrite(TransferScope scope, const CellEntry &entry) const
{
    switch (scope) {
    case TransferScope::OneData: {
        // The check's report lines are thrown away: only the page that a write would touch is
        // wanted here.
        RunReport unused;
        const std::optional<CellAddress> typed = cellAddress(entry, unused);
        const auto data = StoreCell::fromText(entry.data.trimmed());
        if (!typed || !data || !data->isByte())
            return std::nullopt;
        return typed->page;
    }
    case TransferScope::OnePage: {
        const int page = m_tabs.tabPageNumber(m_tabs.CurrentTab());
        return page < 0 ? std::nullopt : std::optional<int>(page);
    }
    case TransferScope::AllPages:
        break;
    }
    return std::nullopt;
}

bool PageTransfer::stopHere(int page, const QString &verb, RunReport &report)
{
    // A stop is only checked between pages, so a page already started runs to its end.
    if (!m_host.stopRequested())
        return false;
    report.setStopped(QStringLiteral("Stopped: page %1 and the pages after it were not %2.")
                          .arg(HexText::page(page), verb));
    m_ended = true;
    return true;
}

void PageTransfer::addStep(const QString &action, int failuresBefore, RunReport &report,
                           const QString &value)
{
    // The step failed if the report gained failures after failuresBefore was taken; a failed step
    // shows no value.
    const bool failed = report.failures().size() > failuresBefore;
    report.addStep(action, failed ? Verdict::Error : Verdict::Ok, m_host.clock().now(),
                   failed ? QString() : value);
}

int PageTransfer::pagesToTransfer()
{
    // Only tabs that are both listed by the model and shown are moved; for example, a model with
    // 18 pages and 16 tabs gives 16.
    return std::min(Count_PageTabs(m_camcorder.model()), m_tabs.TabCount());
}

// ---- READ ----

void PageTransfer::readBytes(int page, std::array<bool, 256> wanted,
                             std::array<StoreCell, 256> &cells, RunReport &report)
{
    // Reads one address at a time for the addresses that the page read left unread.
    QList<int> failed;
    int failedInARow = 0;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        if (!wanted[std::size_t(a)])
            continue;
        const QString v = readByteText(m_camcorder, libraryPage(page), a);
        const auto value = HexText::parse(v);
        // Text starting with '-' is an error code. "FFFF" means no data, and any other value above
        // 0xFF is no byte.
        if (v.startsWith(QLatin1Char('-')) || !value
            || (*value > 0xFF && v != QLatin1String("FFFF"))) {
            failed << a;
            // Sixteen failures in a row end the command as a lost link and leave the loop. A
            // success in between resets the count, so scattered failures are only listed.
            if (++failedInARow == FailuresInARowForLinkLoss) {
                endCommand(report);
                break;
            }
            continue;
        }
        failedInARow = 0;
        cells[std::size_t(a)] =
            v == QLatin1String("FFFF") ? StoreCell::noData() : StoreCell::byte(*value);
    }
    if (!failed.isEmpty()) {
        report.add(QStringLiteral("Page %1: address %2 could not be read.")
                       .arg(HexText::page(page), addressList(failed)));
    }
}

bool PageTransfer::Read_PageToGrid(int page, int tab, RunReport &report)
{
    PageGrid &grid = m_tabs.grid(tab);
    std::array<StoreCell, 256> cells{};
    // The grid is shown empty during the read, and letEventsThrough lets the screen show it before
    // the unit calls.
    grid.setCells(cells);
    m_host.letEventsThrough();

    InterfaceUnit &unit = m_camcorder.unit();
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    const VornResult r = unit.SVorn_Page_Read(lib);
    std::array<bool, 256> unread{};
    // A failed page read marks every address unread. With the byte fallback on, nothing is
    // reported here because readBytes retries each address.
    if (r < 0) {
        unread.fill(true);
        if (!m_byteFallback) {
            report.add(QStringLiteral("Page %1 could not be read (%2).")
                           .arg(HexText::page(page))
                           .arg(r));
            if (isLinkLoss(r))
                endCommand(report);
        }
    } else {
        for (int a = 0; a < PageStore::Addresses; ++a) {
            const VornResult v = unit.SVorn_Get_Data(lib, static_cast<std::int16_t>(a));
            // SVorn_Get_Data gives 0..0xFF for a byte and -1 for an address without data; any
            // other value is an error.
            if (v >= 0 && v <= 0xFF)
                cells[std::size_t(a)] = StoreCell::byte(v);
            else if (v == -1)
                cells[std::size_t(a)] = StoreCell::noData();
            else
                unread[std::size_t(a)] = true; // an error code is no byte
        }
    }
    const auto unreadCount = std::count(unread.begin(), unread.end(), true);
    // Without the fallback, gaps are only counted after a page read that succeeded, since a failed
    // page read was already reported above.
    if (unreadCount > 0 && m_byteFallback) {
        readBytes(page, unread, cells, report);
    } else if (unreadCount > 0 && r >= 0) {
        report.add(QStringLiteral("Page %1: %2 addresses could not be read.")
                       .arg(HexText::page(page))
                       .arg(unreadCount));
    }
    bool complete = true;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        // An address that could not be read stays unread: never an old byte looking fresh.
        m_store.storeRead(a, page, cells[std::size_t(a)]);
        // Only addresses left empty (unread) make the page incomplete; an address without data
        // counts as read.
        complete = complete && !cells[std::size_t(a)].isEmpty();
    }
    grid.setCells(cells);
    grid.setMarked(grid.currentAddress(), false);
    return complete;
}

void PageTransfer::readOneData(const CellEntry &entry, RunReport &report)
{
    const std::optional<CellAddress> typed = cellAddress(entry, report);
    if (!typed)
        return;
    const int page = typed->page;
    const int address = typed->address;
    if (!useModeFor(page, QStringLiteral("read"), report))
        return;
    const QString where = QStringLiteral("Page %1 address %2")
                              .arg(HexText::page(page), HexText::byte(address));
    const QString action = QStringLiteral("Read ") + where.toLower();
    const auto failuresBefore = int(report.failures().size());
    const QString v = readByteText(m_camcorder, libraryPage(page), address);
    // readByteText returns an error as a negative number in text; isLinkLoss on that number
    // decides whether the command ends.
    if (v.startsWith(QLatin1Char('-'))) {
        report.add(where + QStringLiteral(" could not be read (%1).").arg(v));
        if (isLinkLoss(v.toInt()))
            endCommand(report);
        addStep(action, failuresBefore, report);
        return;
    }
    // A failed read is no byte: the store and the grid keep what they had.
    const auto value = HexText::parse(v);
    if (!value || (*value > 0xFF && v != QLatin1String("FFFF"))) {
        report.add(where + QStringLiteral(" could not be read."));
        addStep(action, failuresBefore, report);
        return;
    }
    const StoreCell cell =
        v == QLatin1String("FFFF") ? StoreCell::noData() : StoreCell::byte(*value);
    // The step is recorded with the cell's text as its value before the store is updated.
    addStep(action, failuresBefore, report, cell.text());
    m_store.storeRead(address, page, cell);
    // The store always takes the byte; a grid only takes it when a shown tab holds the page.
    const int tab = m_tabs.tabOfPage(page);
    if (tab >= 0) {
        m_tabs.grid(tab).setCell(address, cell);
        m_tabs.grid(tab).setMarked(address, false);
    }
    // The address is selected on the current grid, which may show another page than the one read.
    m_tabs.currentGrid().setCurrentAddress(address);
}

void PageTransfer::clearForRead(int tab)
{
    // Clear_PageGrid only clears the present flags. Storing an empty cell also overwrites layer 0
    // of both stores, so a page that fails to read shows as unread, not as old data.
    m_tabs.Clear_PageGrid(tab, m_store);
    const int page = m_tabs.tabPageNumber(tab);
    if (page < 0)
        return;
    for (int a = 0; a < PageStore::Addresses; ++a)
        m_store.storeRead(a, page, StoreCell());
}

void PageTransfer::readOnePage(RunReport &report)
{
    // Two steps: 1 after the grid is cleared, 2 after the page step.
    m_host.setProgressMaximum(2);
    const int tab = m_tabs.CurrentTab();
    const int page = m_tabs.tabPageNumber(tab);
    if (page < 0) {
        report.add(QStringLiteral("No page tab is shown."));
        return;
    }
    m_host.setStatus(QStringLiteral("Reading: ") + m_tabs.Get_TabPage());
    if (!useModeFor(page, QStringLiteral("read"), report))
        return;
    clearForRead(tab);
    m_host.setProgressValue(1);
    pageStep(false, page, tab, report);
    m_host.setProgressValue(2);
}

void PageTransfer::readAllPages(RunReport &report)
{
    if (!startInNormalMode(QStringLiteral("read"), report))
        return;
    // All sixteen tabs are cleared, hidden ones included, before any page is read. A stopped or
    // failed run therefore leaves the later pages empty rather than stale.
    for (int t = 0; t < PageTabs::MaxTabs; ++t)
        clearForRead(t);
    const int n = pagesToTransfer();
    m_host.setProgressMaximum(n);
    int progress = 1;
    m_host.setProgressValue(progress);
    // Tab t holds the t-th page of the list, not page t; m_ended stops the loop after a link loss
    // or a refused switch.
    for (int t = 0; t < n && !m_ended; ++t) {
        m_tabs.setCurrentTab(t);
        const int page = m_tabs.tabPageNumber(t);
        if (stopHere(page, QStringLiteral("read"), report))
            break;
        m_host.setStatus(QStringLiteral("Reading: ") + m_tabs.Get_TabPage());
        if (!useModeFor(page, QStringLiteral("read"), report))
            break;
        m_host.letEventsThrough();
        pageStep(false, page, t, report);
        // progress starts at 1 and never passes n; for example, n = 3 shows 1, then 2 and 3 after
        // the first two pages, and stays at 3 after the last.
        if (progress < n)
            m_host.setProgressValue(++progress);
    }
    m_host.setStatus(QString());
}

void PageTransfer::pageStep(bool writing, int page, int tab, RunReport &report)
{
    const auto failuresBefore = int(report.failures().size());
    // The page functions' return values are not used here; the step's verdict comes only from new
    // failures in the report.
    if (writing)
        Write_GridToPage(page, tab, report);
    else
        Read_PageToGrid(page, tab, report);
    addStep((writing ? QStringLiteral("Write page ") : QStringLiteral("Read page "))
                + HexText::page(page),
            failuresBefore, report);
}

RunReport PageTransfer::Read_Camcorder(TransferScope scope, const CellEntry &entry)
{
    return guarded(&PageTransfer::readScope, scope, entry);
}

RunReport PageTransfer::guarded(ScopeStep step, TransferScope scope, const CellEntry &entry)
{
    RunReport report;
    DeviceGuard guard(m_camcorder.unit());
    // The guard is told to end in normal mode, so it returns a camcorder left in sub page mode.
    // Its undo is reported after m_guard has been cleared.
    guard.endInNormalMode(modeSwitch());
    {
        // m_guard points at the guard only while the step runs, so switchMode goes through the
        // guard only inside this block.
        const ScopedGuard use(m_guard, guard);
        (this->*step)(scope, entry, report);
    }
    reportUndo(guard.undo(), report);
    return report;
}

void PageTransfer::readScope(TransferScope scope, const CellEntry &entry, RunReport &report)
{
    startCommand();
    if (stopHere(firstPage(scope, entry), QStringLiteral("read"), report))
        return;
    switch (scope) {
    case TransferScope::OneData:
        readOneData(entry, report);
        break;
    case TransferScope::OnePage:
        readOnePage(report);
        break;
    case TransferScope::AllPages:
        readAllPages(report);
        break;
    }
}

// ---- WRITE ----

bool PageTransfer::Write_GridToPage(int page, int tab, RunReport &report)
{
    InterfaceUnit &unit = m_camcorder.unit();
    const PageGrid &grid = m_tabs.grid(tab);
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    std::array<std::int16_t, 256> sent{};
    std::array<bool, 256> compared{};
    for (int a = 0; a < PageStore::Addresses; ++a) {
        // A cell holding no byte has a negative value: it is still passed to SVorn_Set_Data but is
        // never compared.
        sent[std::size_t(a)] = static_cast<std::int16_t>(grid.cell(a).value());
        compared[std::size_t(a)] = sent[std::size_t(a)] >= 0;
    }
    // A page read while write-enable was off holds the locking values at the write-enable
    // addresses; sending those would lock the camcorder before the rest of the pages. They
    // are switched off again after the command, so they are not compared either.
    if (!isSubPage(page)) {
        // m_writeEnable is only filled during writeCommand. A write-enable byte on this page is
        // sent with its guard value in place of the grid's byte.
        for (const UnitByte &b : m_writeEnable) {
            if (b.page == page) {
                sent[std::size_t(b.address)] = b.value;
                compared[std::size_t(b.address)] = false;
            }
        }
    }
    // The first refused address abandons the page before SVorn_PWrite is called.
    for (int a = 0; a < PageStore::Addresses; ++a) {
        const VornResult r = unit.SVorn_Set_Data(lib, static_cast<std::int16_t>(a),
                                                 sent[std::size_t(a)]);
        if (r < 0) {
            report.add(QStringLiteral("Page %1 was not written: address %2 was refused (%3).")
                           .arg(HexText::page(page), HexText::byte(a))
                           .arg(r));
            return false;
        }
    }
    const VornResult r = unit.SVorn_PWrite(lib);
    // Without verify, a successful PWrite needs no read back.
    if (r >= 0 && !m_verify)
        return true;
    // One read back serves both the account of a refused write and the verify.
    std::array<VornResult, 256> back{};
    const VornResult readResult = readPageBack(lib, back);
    if (r < 0)
        reportRefusedPageWrite(page, r, readResult, sent, back, report);
    const bool verified =
        !m_verify || m_ended || verifyPage(page, readResult, sent, compared, back, report);
    return r >= 0 && verified;
}

VornResult PageTransfer::readPageBack(std::int16_t libraryPage,
                                      std::array<VornResult, 256> &back)
{
    InterfaceUnit &unit = m_camcorder.unit();
    const VornResult r = unit.SVorn_Page_Read(libraryPage);
    // Only a link loss skips the reads of single addresses and fills back with -1. After other
    // failed page reads each address is still fetched, and readResult tells the caller how to
    // judge the values.
    if (isLinkLoss(r)) {
        back.fill(-1);
        return r;
    }
    for (int a = 0; a < PageStore::Addresses; ++a)
        back[std::size_t(a)] = unit.SVorn_Get_Data(libraryPage, static_cast<std::int16_t>(a));
    return r;
}

bool PageTransfer::verifyByte(int page, int address, int sent, RunReport &report)
{
    InterfaceUnit &unit = m_camcorder.unit();
    const VornResult r = unit.SVorn_Read(static_cast<std::int16_t>(libraryPage(page)),
                                         static_cast<std::int16_t>(address));
    // A result outside this range is a failed read; otherwise latchedByte gives the byte that was
    // read.
    if (r < 0 || r > 999) {
        report.add(QStringLiteral("Page %1 address %2 could not be read back to verify it (%3).")
                       .arg(HexText::page(page), HexText::byte(address))
                       .arg(r));
        if (isLinkLoss(r))
            endCommand(report);
        return false;
    }
    const VornResult got = latchedByte(unit);
    if (got == sent)
        return true;
    const StoreCell readBack = got >= 0 && got <= 0xFF ? StoreCell::byte(got)
                               : StoreCell::noData();
    // Differences build up over the whole command; Write_Camcorder and writeCommand empty the list
    // first.
    m_verifyDifferences.push_back({page, address, StoreCell::byte(sent), readBack});
    report.add(QStringLiteral("Page %1 did not verify: address %2 sent %3, read back %4.")
                   .arg(HexText::page(page), HexText::byte(address),
                        StoreCell::byte(sent).text(), readBack.text()));
    return false;
}

bool PageTransfer::verifyPage(int page, VornResult readResult,
                              const std::array<std::int16_t, 256> &sent,
                              const std::array<bool, 256> &compared,
                              const std::array<VornResult, 256> &back, RunReport &report)
{
    if (isLinkLoss(readResult)) {
        report.add(QStringLiteral("Page %1 could not be read back to verify it (%2).")
                       .arg(HexText::page(page))
                       .arg(readResult));
        endCommand(report);
        return false;
    }
    QStringList lines;
    int differing = 0;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        if (!compared[std::size_t(a)])
            continue;
        const VornResult got = back[std::size_t(a)];
        if (got == sent[std::size_t(a)])
            continue;
        // After a failed page read a missing byte is one that could not be read, not one
        // without data.
        const StoreCell readBack = got >= 0 && got <= 0xFF ? StoreCell::byte(got)
                                   : got == -1 && readResult >= 0 ? StoreCell::noData()
                                                                   : StoreCell();
        const CellDifference d{page, a, StoreCell::byte(sent[std::size_t(a)]), readBack};
        m_verifyDifferences.push_back(d);
        // Every difference is collected, but only the first eight appear in the line.
        if (++differing <= ListedAddresses) {
            lines << QStringLiteral("%1 sent %2, read back %3")
                         .arg(HexText::byte(a), d.thisSide.text(),
                              readBack.isEmpty() ? QStringLiteral("nothing")
                                                 : readBack.text());
        }
    }
    if (differing == 0)
        return true;
    QString text = QStringLiteral("Page %1 did not verify: address %2")
                       .arg(HexText::page(page), lines.join(QStringLiteral("; ")));
    if (differing > ListedAddresses)
        text += QStringLiteral(" and %1 more").arg(differing - ListedAddresses);
    report.add(text + QLatin1Char('.'));
    return false;
}

void PageTransfer::reportRefusedPageWrite(int page, VornResult code, VornResult readResult,
                                          const std::array<std::int16_t, 256> &sent,
                                          const std::array<VornResult, 256> &back,
                                          RunReport &report)
{
    const QString failed =
        QStringLiteral("Communication Failed. Page %1 (%2): ").arg(HexText::page(page)).arg(code);
    // The page may have gone over in part: the read back says what the camcorder holds.
    if (isLinkLoss(readResult)) {
        report.add(failed + QStringLiteral("it may be partly written; it cannot be read back "
                                           "(%1).")
                                .arg(readResult));
        endCommand(report);
        return;
    }
    QList<int> missing;
    int sentCount = 0;
    // Negative values were never real bytes, so they are not counted. For example, 200 bytes sent
    // with 50 differing reports 150 of 200 arrived.
    for (int a = 0; a < PageStore::Addresses; ++a) {
        const std::int16_t value = sent[std::size_t(a)];
        if (value < 0)
            continue;
        ++sentCount;
        if (back[std::size_t(a)] != value)
            missing << a;
    }
    // This gives three outcomes: every byte matches although PWrite was refused, no byte matches,
    // or some bytes match.
    if (missing.isEmpty()) {
        report.add(failed + QStringLiteral("the camcorder refused the page write, but every "
                                           "byte reads back as sent."));
    } else if (missing.size() == sentCount) {
        report.add(failed + QStringLiteral("the page was not written."));
    } else {
        report.add(failed + QStringLiteral("the page was partly written: %1 of %2 bytes "
                                           "arrived; not at address %3.")
                                .arg(sentCount - missing.size())
                                .arg(sentCount)
                                .arg(addressList(missing)));
    }
}

void PageTransfer::writeOneData(const CellEntry &entry, RunReport &report)
{
    const std::optional<CellAddress> typed = cellAddress(entry, report);
    if (!typed)
        return;
    const int page = typed->page;
    const int address = typed->address;
    const auto data = StoreCell::fromText(entry.data.trimmed());
    if (!data) {
        report.add(QStringLiteral("\"%1\" is not a byte.").arg(entry.data));
        return;
    }
    // A no-data entry is not a byte, so it is skipped without a report line.
    if (!data->isByte() || !useModeFor(page, QStringLiteral("written"), report))
        return;
    const auto failuresBefore = int(report.failures().size());
    const VornResult r = m_camcorder.unit().SVorn_Write(
        static_cast<std::int16_t>(libraryPage(page)), static_cast<std::int16_t>(address),
        static_cast<std::int16_t>(data->value()));
    if (r < 0) {
        report.add(QStringLiteral("Page %1 address %2 was not written (%3).")
                       .arg(HexText::page(page), HexText::byte(address))
                       .arg(r));
    } else if (m_verify) {
        // A write-enable address is switched off again after the command: not compared.
        const bool writeEnable =
            !isSubPage(page) && std::any_of(m_writeEnable.begin(), m_writeEnable.end(),
                                            [&](const UnitByte &b) {
                                                return b.page == page && b.address == address;
                                            });
        if (!writeEnable)
            verifyByte(page, address, data->value(), report);
    }
    addStep(QStringLiteral("Write page %1 address %2")
                .arg(HexText::page(page), HexText::byte(address)),
            failuresBefore, report, data->text());
}

void PageTransfer::writeOnePage(RunReport &report)
{
    // The grid written is the current tab's, so the page is the tab's page too.
    const int tab = m_tabs.CurrentTab();
    const int page = m_tabs.tabPageNumber(tab);
    if (page < 0) {
        report.add(QStringLiteral("No page tab is shown."));
        return;
    }
    if (!useModeFor(page, QStringLiteral("written"), report))
        return;
    m_host.setProgressMaximum(2);
    m_host.setProgressValue(1);
    pageStep(true, page, tab, report);
    m_host.setProgressValue(2);
}

void PageTransfer::writeAllPages(RunReport &report)
{
    const int n = pagesToTransfer();
    m_host.setProgressMaximum(n);
    m_host.setProgressValue(1);
    // Unlike reading, the grids are not cleared here. The stop check uses the page number before
    // the tab is selected.
    for (int t = 0; t < n && !m_ended; ++t) {
        const int page = m_tabs.tabPageNumber(t);
        if (stopHere(page, QStringLiteral("written"), report))
            break;
        m_tabs.setCurrentTab(t);
        m_host.setStatus(QStringLiteral("Writing: ") + m_tabs.Get_TabPage());
        m_host.letEventsThrough();
        if (!useModeFor(page, QStringLiteral("written"), report))
            break;
        pageStep(true, page, t, report);
        // After page t, progress shows t + 1; for example, 1 after the first of n pages.
        m_host.setProgressValue(t + 1);
    }
}

RunReport PageTransfer::Write_Camcorder(TransferScope scope, const CellEntry &entry)
{
    // Clearing here as well keeps differences from an earlier direct call out of this command's
    // list.
    m_verifyDifferences.clear();
    return guarded(&PageTransfer::writeScope, scope, entry);
}

void PageTransfer::writeScope(TransferScope scope, const CellEntry &entry, RunReport &report)
{
    startCommand();
    if (stopHere(firstPage(scope, entry), QStringLiteral("written"), report))
        return;
    // Whatever mode the camcorder was left in, the writes start from normal mode.
    if (!startInNormalMode(QStringLiteral("written"), report))
        return;
    switch (scope) {
    case TransferScope::OneData:
        writeOneData(entry, report);
        break;
    case TransferScope::OnePage:
        writeOnePage(report);
        break;
    case TransferScope::AllPages:
        writeAllPages(report);
        break;
    }
}

// ---- Commands of the data screen ----

bool PageTransfer::linkChecked()
{
    // m_linkFailure is overwritten on every check, so it always belongs to the last command.
    const Result<void> linked = m_linkCheck();
    m_linkFailure = linked.error();
    return linked.ok();
}

CommandOutcome PageTransfer::outcome() const
{
    // Done when the report is ok; otherwise Stopped when stopHere marked it, else Failed.
    if (m_report.ok())
        return CommandOutcome::Done;
    return m_report.stopped() ? CommandOutcome::Stopped : CommandOutcome::Failed;
}

CommandOutcome PageTransfer::readCommand(TransferScope scope, const CellEntry &entry)
{
    // A command that fails its link check has a report too: an empty one, not the last.
    m_report = RunReport();
    if (!linkChecked())
        return CommandOutcome::LinkFailed;
    m_host.setProgressValue(0);
    // The write-enable bytes are normal-page bytes: a camcorder left in sub page mode (a
    // cable pulled before the last command took it back) would take them into a sub page.
    if (!startInNormalMode(QStringLiteral("read"), m_report))
        return outcome();
    {
        // The reads go with write-enable off: switched on and straight off again.
        QStringList problems;
        // Problems in finding the write-enable bytes in the model are reported together with any
        // refusals of the switch.
        const std::vector<UnitByte> bytes = writeEnableBytes(m_camcorder.model(), &problems);
        DeviceGuard writeEnable(m_camcorder.unit());
        m_report.add(problems + writeEnable.switchWriteEnable(bytes));
        reportUndo(writeEnable.undo(), m_report);
    }
    // Read_Camcorder builds its own report inside its own guard; merge adds that report to
    // m_report.
    m_report.merge(Read_Camcorder(scope, entry));
    return outcome();
}

CommandOutcome PageTransfer::writeCommand(TransferScope scope, const CellEntry &entry)
{
    m_report = RunReport();
    m_verifyDifferences.clear();
    if (!linkChecked())
        return CommandOutcome::LinkFailed;
    m_host.setStatus(QStringLiteral("Writing: "));
    if (!startInNormalMode(QStringLiteral("written"), m_report)) {
        m_host.setStatus(QString());
        return outcome();
    }
    QStringList problems;
    // Kept in a member so that Write_GridToPage and writeOneData can send these bytes and skip
    // them when verifying.
    m_writeEnable = writeEnableBytes(m_camcorder.model(), &problems);
    {
        // Set up last, undone first: write-enable goes off after the camcorder is back in
        // normal mode (Write_Camcorder undoes its guard inside this one).
        DeviceGuard writeEnable(m_camcorder.unit());
        // Each refusal, and each problem in finding the bytes, counts as a failure to take
        // write-enable.
        const QStringList refused = problems + writeEnable.switchWriteEnable(m_writeEnable);
        m_report.add(refused);
        m_host.setProgressValue(0);
        // A camcorder that did not take write-enable would refuse every byte: nothing goes.
        if (!refused.isEmpty()) {
            m_report.add(QStringLiteral("Nothing was written: the camcorder did not take "
                                        "write-enable."));
        } else {
            m_report.merge(Write_Camcorder(scope, entry));
        }
        // This undo runs after Write_Camcorder's guard has already returned the camcorder to
        // normal mode.
        reportUndo(writeEnable.undo(), m_report);
    }
    // Cleared so that writes outside writeCommand treat no address as a write-enable address.
    m_writeEnable.clear();
    m_host.setStatus(QString());
    return outcome();
}

} // namespace tavrel
