#include "core/transfer/pagetransfer.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/external/checklink.h"
#include "core/external/interfaceunit.h"
#include "core/transfer/bytetransfer.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/settingreaders.h"
#include "core/transfer/transferview.h"

#include <algorithm>
#include <array>

namespace tavrel {

namespace {
constexpr int SubPageBase = 0x10;
constexpr int LinkErrorCode = -5;

bool isSubPage(int page)
{
    return page >= SubPageBase;
}

int libraryPage(int page)
{
    return isSubPage(page) ? page - SubPageBase : page;
}

struct CellAddress {
    int page = 0;
    int address = 0;
};

/// The page and address typed for a single byte; nullopt (and a report line) when they are no
/// camcorder address.
std::optional<CellAddress> cellAddress(const CellEntry &entry, TransferReport &report)
{
    const auto page = HexText::parse(entry.page.trimmed(), 2);
    const auto address = HexText::parse(entry.address.trimmed(), 2);
    if (!page || !address || *page > ModelSetting::HighestPage) {
        report.add(QStringLiteral("Page \"%1\" address \"%2\" is not a camcorder address.")
                       .arg(entry.page, entry.address));
        return std::nullopt;
    }
    return CellAddress{*page, *address};
}
} // namespace

/// Returns the camcorder to normal mode when a transfer ends, however it ends.
class PageTransfer::ModeGuard {
public:
    ModeGuard(PageTransfer &transfer, TransferReport &report)
        : m_transfer(transfer), m_report(report)
    {
    }
    ~ModeGuard()
    {
        try {
            m_transfer.returnToNormal(m_report);
        } catch (...) {
            m_transfer.m_mode = Mode::Unknown;
        }
    }
    ModeGuard(const ModeGuard &) = delete;
    ModeGuard &operator=(const ModeGuard &) = delete;

private:
    PageTransfer &m_transfer;
    TransferReport &m_report;
};

/// Shows the direction arrow (and disables the transfer buttons) while a transfer runs.
class PageTransfer::PictureGuard {
public:
    PictureGuard(TransferView &view, int mode) : m_view(view) { m_view.Set_Picture(mode); }
    ~PictureGuard()
    {
        try {
            m_view.Set_Picture(0);
        } catch (...) {
        }
    }
    PictureGuard(const PictureGuard &) = delete;
    PictureGuard &operator=(const PictureGuard &) = delete;

private:
    TransferView &m_view;
};

/// Switches the model's write-enable bytes on for its lifetime and off again at its end,
/// however the work in between ends.
class PageTransfer::WriteEnableGuard {
public:
    WriteEnableGuard(AppContext &context, TransferReport &report)
        : m_context(context), m_report(report)
    {
        m_report.add(Set_WriteEnable(m_context, true));
    }
    ~WriteEnableGuard()
    {
        try {
            m_report.add(Set_WriteEnable(m_context, false));
        } catch (...) {
        }
    }
    WriteEnableGuard(const WriteEnableGuard &) = delete;
    WriteEnableGuard &operator=(const WriteEnableGuard &) = delete;

private:
    AppContext &m_context;
    TransferReport &m_report;
};

PageTransfer::PageTransfer(AppContext &context, PageStore &store, PageTabs &tabs,
                           TransferView &view)
    : m_context(context), m_store(store), m_tabs(tabs), m_view(view),
      m_linkCheck([&context] { return CheckLink(context); })
{
}

bool PageTransfer::switchMode(Mode mode)
{
    const int value = mode == Mode::Sub ? m_switch.subValue : m_switch.normalValue;
    m_mode = Mode::Unknown;
    if (!Set_SubPageMode(m_context, m_switch.page, m_switch.address, value))
        return false;
    m_mode = mode;
    return true;
}

bool PageTransfer::useModeFor(int page, TransferReport &report)
{
    const Mode wanted = isSubPage(page) ? Mode::Sub : Mode::Normal;
    if (m_mode == wanted || switchMode(wanted))
        return true;
    report.add(QStringLiteral("Page %1 was skipped: the camcorder did not switch to %2 mode.")
                   .arg(HexText::page(page),
                        wanted == Mode::Sub ? QStringLiteral("sub page")
                                            : QStringLiteral("normal")),
               true);
    return false;
}

void PageTransfer::returnToNormal(TransferReport &report)
{
    if (!switchMode(Mode::Normal)) {
        report.add(QStringLiteral("The camcorder could not be returned to normal mode."), true);
    }
}

int PageTransfer::pagesToTransfer()
{
    return std::min(Count_PageTabs(m_context), m_tabs.TabCount());
}

// ---- READ ----

bool PageTransfer::Read_PageToGrid(int page, int tab, TransferReport &report)
{
    PageGrid &grid = m_tabs.grid(tab);
    std::array<StoreCell, 256> cells{};
    grid.setCells(cells);
    m_view.repaint();

    InterfaceUnit &unit = m_context.unit();
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    const VornResult r = unit.SVorn_Page_Read(lib);
    if (r < 0) {
        for (int a = 0; a < PageStore::Addresses; ++a) {
            m_store.WorkData.set(0, a, page, StoreCell());
            m_store.ReadData.set(0, a, page, StoreCell());
            m_store.setPresent(a, page, false);
        }
        report.add(QStringLiteral("Page %1 could not be read (%2).")
                       .arg(HexText::page(page))
                       .arg(r));
        return false;
    }
    int failedAddresses = 0;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        const VornResult v = unit.SVorn_Get_Data(lib, static_cast<std::int16_t>(a));
        StoreCell cell = StoreCell::noData();
        if (v >= 0 && v <= 0xFF) {
            cell = StoreCell::byte(v);
        } else if (v != -1) {
            cell = StoreCell(); // an error code is no byte: the address stays unread
            ++failedAddresses;
        }
        m_store.storeRead(a, page, cell);
        cells[std::size_t(a)] = cell;
    }
    grid.setCells(cells);
    grid.setMarked(grid.currentAddress(), false);
    if (failedAddresses > 0) {
        report.add(QStringLiteral("Page %1: %2 addresses could not be read.")
                       .arg(HexText::page(page))
                       .arg(failedAddresses));
        return false;
    }
    return true;
}

void PageTransfer::readOneData(const CellEntry &entry, TransferReport &report)
{
    const std::optional<CellAddress> typed = cellAddress(entry, report);
    if (!typed)
        return;
    const int page = typed->page;
    const int address = typed->address;
    if (!useModeFor(page, report))
        return;
    const QString where = QStringLiteral("Page %1 address %2")
                              .arg(HexText::page(page), HexText::byte(address));
    const QString v = Read_Byte(m_context, HexText::page(libraryPage(page)),
                                HexText::byte(address));
    if (v.startsWith(QLatin1Char('-'))) {
        const bool linkLost = v == QLatin1String("-2") || v == QLatin1String("-3")
                              || v == QLatin1String("-5");
        if (linkLost)
            ShowLinkError(m_context.messages(), m_context.selection.Language, LinkErrorCode);
        report.add(where + QStringLiteral(" could not be read (%1).").arg(v), linkLost);
        return;
    }
    // A failed read is no byte: the store and the grid keep what they had.
    const auto value = HexText::parse(v);
    if (!value || (*value > 0xFF && v != QLatin1String("FFFF"))) {
        report.add(where + QStringLiteral(" could not be read."));
        return;
    }
    const StoreCell cell =
        v == QLatin1String("FFFF") ? StoreCell::noData() : StoreCell::byte(*value);
    m_store.storeRead(address, page, cell);
    const int tab = m_tabs.tabOfPage(page);
    if (tab >= 0) {
        m_tabs.grid(tab).setCell(address, cell);
        m_tabs.grid(tab).setMarked(address, false);
    }
    m_tabs.currentGrid().setCurrentAddress(address);
}

void PageTransfer::readOnePage(TransferReport &report)
{
    m_view.setProgressMaximum(2);
    const int tab = m_tabs.CurrentTab();
    const int page = m_tabs.tabPageNumber(tab);
    if (page < 0) {
        report.add(QStringLiteral("No page tab is shown."));
        return;
    }
    m_view.setStatus(QStringLiteral("Reading: ") + m_tabs.Get_TabPage());
    if (!useModeFor(page, report))
        return;
    m_tabs.Clear_PageGrid(tab, m_store);
    m_view.setProgressValue(1);
    Read_PageToGrid(page, tab, report);
    m_view.setProgressValue(2);
}

void PageTransfer::readAllPages(TransferReport &report)
{
    switchMode(Mode::Normal);
    for (int t = 0; t < PageTabs::MaxTabs; ++t)
        m_tabs.Clear_PageGrid(t, m_store);
    const int n = pagesToTransfer();
    m_view.setProgressMaximum(n);
    int progress = 1;
    m_view.setProgressValue(progress);
    for (int t = 0; t < n; ++t) {
        m_tabs.setCurrentTab(t);
        const int page = m_tabs.tabPageNumber(t);
        m_view.setStatus(QStringLiteral("Reading: ") + m_tabs.Get_TabPage());
        if (useModeFor(page, report)) {
            m_view.repaint();
            Read_PageToGrid(page, t, report);
        }
        if (progress < n)
            m_view.setProgressValue(++progress);
    }
    m_view.setStatus(QString());
}

TransferReport PageTransfer::Read_Camcorder(TransferScope scope, const CellEntry &entry)
{
    TransferReport report;
    PictureGuard picture(m_view, 1);
    ModeGuard normalAtEnd(*this, report);
    m_mode = Mode::Unknown;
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
    return report;
}

// ---- WRITE ----

bool PageTransfer::Write_GridToPage(int libraryPageNumber, int tab, const QString &pageText,
                                    TransferReport &report)
{
    InterfaceUnit &unit = m_context.unit();
    const PageGrid &grid = m_tabs.grid(tab);
    const auto lib = static_cast<std::int16_t>(libraryPageNumber);
    for (int a = 0; a < PageStore::Addresses; ++a) {
        const VornResult r = unit.SVorn_Set_Data(lib, static_cast<std::int16_t>(a),
                                                 static_cast<std::int16_t>(grid.cell(a).value()));
        if (r < 0) {
            report.add(QStringLiteral("Page %1 was not written: address %2 was refused (%3).")
                           .arg(pageText, HexText::byte(a))
                           .arg(r));
            return false;
        }
    }
    const VornResult r = unit.SVorn_PWrite(lib);
    if (r < 0) {
        m_context.messages().message(QStringLiteral("Communication Failed."), programTitle(),
                                     MsgIcon::Critical);
        report.add(QStringLiteral("Page %1 was not written (%2).").arg(pageText).arg(r), true);
        return false;
    }
    return true;
}

void PageTransfer::writeOneData(const CellEntry &entry, TransferReport &report)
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
    if (!data->isByte() || !useModeFor(page, report))
        return;
    const VornResult r = m_context.unit().SVorn_Write(
        static_cast<std::int16_t>(libraryPage(page)), static_cast<std::int16_t>(address),
        static_cast<std::int16_t>(data->value()));
    if (r < 0) {
        report.add(QStringLiteral("Page %1 address %2 was not written (%3).")
                       .arg(HexText::page(page), HexText::byte(address))
                       .arg(r));
    }
}

void PageTransfer::writeOnePage(TransferReport &report)
{
    // The grid written is the current tab's, so the page is the tab's page too.
    const int tab = m_tabs.CurrentTab();
    const int page = m_tabs.tabPageNumber(tab);
    if (page < 0) {
        report.add(QStringLiteral("No page tab is shown."));
        return;
    }
    if (!useModeFor(page, report))
        return;
    m_view.setProgressMaximum(2);
    m_view.setProgressValue(1);
    Write_GridToPage(libraryPage(page), tab, m_tabs.tabPage(tab), report);
    m_view.setProgressValue(2);
}

void PageTransfer::writeAllPages(TransferReport &report)
{
    const int n = pagesToTransfer();
    m_view.setProgressMaximum(n);
    m_view.setProgressValue(1);
    for (int t = 0; t < n; ++t) {
        m_tabs.setCurrentTab(t);
        const int page = m_tabs.tabPageNumber(t);
        m_view.setStatus(QStringLiteral("Writing: ") + m_tabs.Get_TabPage());
        m_view.repaint();
        if (useModeFor(page, report))
            Write_GridToPage(libraryPage(page), t, m_tabs.tabPage(t), report);
        m_view.setProgressValue(t + 1);
    }
}

TransferReport PageTransfer::Write_Camcorder(TransferScope scope, const CellEntry &entry)
{
    TransferReport report;
    PictureGuard picture(m_view, 2);
    ModeGuard normalAtEnd(*this, report);
    m_mode = Mode::Unknown;
    switchMode(Mode::Normal);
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
    return report;
}

// ---- Commands of the data screen ----

CommandOutcome PageTransfer::readCommand(TransferScope scope, const CellEntry &entry)
{
    if (m_busy)
        return CommandOutcome::Ignored;
    if (!m_linkCheck())
        return CommandOutcome::LinkFailed;
    m_report = TransferReport();
    m_view.setProgressValue(0);
    {
        WriteEnableGuard writeEnable(m_context, m_report);
    }
    const TransferReport read = Read_Camcorder(scope, entry);
    m_report.merge(read);
    m_busy = true;
    if (m_report.ok())
        return CommandOutcome::Done;
    if (m_report.hasUnshown()) {
        m_context.messages().message(QStringLiteral("Data Read Failed.\n")
                                         + m_report.failures.join(QLatin1Char('\n')),
                                     QStringLiteral("Data Read"), MsgIcon::Critical);
    }
    return CommandOutcome::Failed;
}

CommandOutcome PageTransfer::writeCommand(TransferScope scope, const CellEntry &entry)
{
    if (m_busy)
        return CommandOutcome::Ignored;
    if (!m_linkCheck())
        return CommandOutcome::LinkFailed;
    m_report = TransferReport();
    m_view.setStatus(QStringLiteral("Writing: "));
    {
        WriteEnableGuard writeEnable(m_context, m_report);
        m_view.setProgressValue(0);
        const TransferReport written = Write_Camcorder(scope, entry);
        m_report.merge(written);
    }
    m_view.setStatus(QString());
    m_busy = true;
    if (m_report.ok()) {
        m_context.messages().message(QStringLiteral("Data Write Completed."),
                                     QStringLiteral("Data Write"), MsgIcon::Information);
        return CommandOutcome::Done;
    }
    m_context.messages().message(QStringLiteral("Data Write Failed.\n")
                                     + m_report.failures.join(QLatin1Char('\n')),
                                 QStringLiteral("Data Write"), MsgIcon::Critical);
    return CommandOutcome::Failed;
}

} // namespace tavrel
