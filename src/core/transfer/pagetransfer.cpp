#include "core/transfer/pagetransfer.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/unit/checklink.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitproblem.h"
#include "core/transfer/bytetransfer.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/settingreaders.h"
#include "core/transfer/transferview.h"

#include <algorithm>

namespace tavrel {

namespace {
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
    for (qsizetype i = 0; i < addresses.size() && i < ListedAddresses; ++i)
        names << HexText::byte(addresses.at(i));
    QString text = names.join(QStringLiteral(", "));
    if (addresses.size() > ListedAddresses)
        text += QStringLiteral(" and %1 more").arg(addresses.size() - ListedAddresses);
    return text;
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
        m_transfer.m_mode = Mode::Unknown;
        m_transfer.m_subModeSent = false;
        m_transfer.m_ended = false;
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
/// however the work in between ends. Switching off is tried twice; a camcorder that kept any
/// write-enable byte on is reported as left write-enabled.
class PageTransfer::WriteEnableGuard {
public:
    WriteEnableGuard(AppContext &context, TransferReport &report)
        : m_context(context), m_report(report)
    {
        const QStringList failed = Set_WriteEnable(m_context, true, &m_taken);
        m_onFailed = !failed.isEmpty();
        m_report.add(failed);
    }
    ~WriteEnableGuard()
    {
        try {
            switchOff();
        } catch (...) {
        }
    }
    WriteEnableGuard(const WriteEnableGuard &) = delete;
    WriteEnableGuard &operator=(const WriteEnableGuard &) = delete;

    /// True when some write-enable byte was not taken.
    bool onFailed() const { return m_onFailed; }

private:
    void switchOff()
    {
        QStringList failed = Set_WriteEnable(m_context, false);
        if (!failed.isEmpty())
            failed = Set_WriteEnable(m_context, false);
        // When nothing was switched on, nothing can have stayed on.
        if (failed.isEmpty() || m_taken == 0)
            return;
        m_report.add(QStringLiteral("The camcorder is left write-enabled: switching "
                                    "write-enable off failed."));
        m_report.add(failed);
    }

    AppContext &m_context;
    TransferReport &m_report;
    int m_taken = 0;
    bool m_onFailed = false;
};

PageTransfer::PageTransfer(AppContext &context, PageStore &store, PageTabs &tabs,
                           TransferView &view)
    : m_context(context), m_store(store), m_tabs(tabs), m_view(view),
      m_linkCheck([&context] { return CheckLink(context); })
{
}

QStringList PageTransfer::switchMode(Mode mode)
{
    const int value = mode == Mode::Sub ? m_switch.subValue : m_switch.normalValue;
    if (mode == Mode::Sub)
        m_subModeSent = true;
    m_mode = Mode::Unknown;
    const QStringList refused = switchPageMode(m_context, m_switch.page, m_switch.address, value);
    if (refused.isEmpty())
        m_mode = mode;
    return refused;
}

bool PageTransfer::useModeFor(int page, const QString &verb, TransferReport &report)
{
    const Mode wanted = isSubPage(page) ? Mode::Sub : Mode::Normal;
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
    m_ended = true;
    return false;
}

bool PageTransfer::startInNormalMode(const QString &verb, TransferReport &report)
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

void PageTransfer::returnToNormal(TransferReport &report)
{
    QStringList refused = switchMode(Mode::Normal);
    if (!refused.isEmpty())
        refused = switchMode(Mode::Normal);
    // A camcorder that was never sent to sub page mode is still in normal mode.
    if (refused.isEmpty() || !m_subModeSent)
        return;
    report.add(QStringLiteral("The camcorder is left in sub page mode: the switch back to "
                              "normal mode failed."));
    report.add(refused);
}

void PageTransfer::endCommand(TransferReport &report)
{
    if (m_ended)
        return;
    m_ended = true;
    report.add(linkErrorText(m_context.selection.Language, LinkErrorCode));
}

int PageTransfer::pagesToTransfer()
{
    return std::min(Count_PageTabs(m_context), m_tabs.TabCount());
}

// ---- READ ----

void PageTransfer::readBytes(int page, std::array<bool, 256> wanted,
                             std::array<StoreCell, 256> &cells, TransferReport &report)
{
    QList<int> failed;
    int failedInARow = 0;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        if (!wanted[std::size_t(a)])
            continue;
        const QString v = readByteText(m_context, libraryPage(page), a);
        const auto value = HexText::parse(v);
        if (v.startsWith(QLatin1Char('-')) || !value
            || (*value > 0xFF && v != QLatin1String("FFFF"))) {
            failed << a;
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

bool PageTransfer::Read_PageToGrid(int page, int tab, TransferReport &report)
{
    PageGrid &grid = m_tabs.grid(tab);
    std::array<StoreCell, 256> cells{};
    grid.setCells(cells);
    m_view.repaint();

    InterfaceUnit &unit = m_context.unit();
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    const VornResult r = unit.SVorn_Page_Read(lib);
    std::array<bool, 256> unread{};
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
            if (v >= 0 && v <= 0xFF)
                cells[std::size_t(a)] = StoreCell::byte(v);
            else if (v == -1)
                cells[std::size_t(a)] = StoreCell::noData();
            else
                unread[std::size_t(a)] = true; // an error code is no byte
        }
    }
    const auto unreadCount = std::count(unread.begin(), unread.end(), true);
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
        complete = complete && !cells[std::size_t(a)].isEmpty();
    }
    grid.setCells(cells);
    grid.setMarked(grid.currentAddress(), false);
    return complete;
}

void PageTransfer::readOneData(const CellEntry &entry, TransferReport &report)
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
    const QString v = readByteText(m_context, libraryPage(page), address);
    if (v.startsWith(QLatin1Char('-'))) {
        report.add(where + QStringLiteral(" could not be read (%1).").arg(v));
        if (v == QLatin1String("-2") || v == QLatin1String("-3") || v == QLatin1String("-5"))
            endCommand(report);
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
    if (!useModeFor(page, QStringLiteral("read"), report))
        return;
    m_tabs.Clear_PageGrid(tab, m_store);
    m_view.setProgressValue(1);
    Read_PageToGrid(page, tab, report);
    m_view.setProgressValue(2);
}

void PageTransfer::readAllPages(TransferReport &report)
{
    if (!startInNormalMode(QStringLiteral("read"), report))
        return;
    for (int t = 0; t < PageTabs::MaxTabs; ++t)
        m_tabs.Clear_PageGrid(t, m_store);
    const int n = pagesToTransfer();
    m_view.setProgressMaximum(n);
    int progress = 1;
    m_view.setProgressValue(progress);
    for (int t = 0; t < n && !m_ended; ++t) {
        m_tabs.setCurrentTab(t);
        const int page = m_tabs.tabPageNumber(t);
        m_view.setStatus(QStringLiteral("Reading: ") + m_tabs.Get_TabPage());
        if (!useModeFor(page, QStringLiteral("read"), report))
            break;
        m_view.repaint();
        Read_PageToGrid(page, t, report);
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

bool PageTransfer::Write_GridToPage(int page, int tab, TransferReport &report)
{
    InterfaceUnit &unit = m_context.unit();
    const PageGrid &grid = m_tabs.grid(tab);
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    std::array<std::int16_t, 256> sent{};
    for (int a = 0; a < PageStore::Addresses; ++a)
        sent[std::size_t(a)] = static_cast<std::int16_t>(grid.cell(a).value());
    // A page read while write-enable was off holds the locking values at the write-enable
    // addresses; sending those would lock the camcorder before the rest of the pages.
    if (!isSubPage(page)) {
        for (const UnitByte &b : m_writeEnable) {
            if (b.page == page)
                sent[std::size_t(b.address)] = b.value;
        }
    }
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
    if (r < 0) {
        reportRefusedPageWrite(page, r, sent, report);
        return false;
    }
    return true;
}

void PageTransfer::reportRefusedPageWrite(int page, VornResult code,
                                          const std::array<std::int16_t, 256> &sent,
                                          TransferReport &report)
{
    const QString failed =
        QStringLiteral("Communication Failed. Page %1 (%2): ").arg(HexText::page(page)).arg(code);
    // The page may have gone over in part: read it back to say what the camcorder holds.
    InterfaceUnit &unit = m_context.unit();
    const auto lib = static_cast<std::int16_t>(libraryPage(page));
    const VornResult r = unit.SVorn_Page_Read(lib);
    if (r < 0 && isLinkLoss(r)) {
        report.add(failed + QStringLiteral("it may be partly written; it cannot be read back "
                                           "(%1).")
                                .arg(r));
        endCommand(report);
        return;
    }
    QList<int> missing;
    int sentCount = 0;
    for (int a = 0; a < PageStore::Addresses; ++a) {
        const std::int16_t value = sent[std::size_t(a)];
        if (value < 0)
            continue;
        ++sentCount;
        if (unit.SVorn_Get_Data(lib, static_cast<std::int16_t>(a)) != value)
            missing << a;
    }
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
    if (!data->isByte() || !useModeFor(page, QStringLiteral("written"), report))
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
    if (!useModeFor(page, QStringLiteral("written"), report))
        return;
    m_view.setProgressMaximum(2);
    m_view.setProgressValue(1);
    Write_GridToPage(page, tab, report);
    m_view.setProgressValue(2);
}

void PageTransfer::writeAllPages(TransferReport &report)
{
    const int n = pagesToTransfer();
    m_view.setProgressMaximum(n);
    m_view.setProgressValue(1);
    for (int t = 0; t < n && !m_ended; ++t) {
        m_tabs.setCurrentTab(t);
        const int page = m_tabs.tabPageNumber(t);
        m_view.setStatus(QStringLiteral("Writing: ") + m_tabs.Get_TabPage());
        m_view.repaint();
        if (!useModeFor(page, QStringLiteral("written"), report))
            break;
        Write_GridToPage(page, t, report);
        m_view.setProgressValue(t + 1);
    }
}

TransferReport PageTransfer::Write_Camcorder(TransferScope scope, const CellEntry &entry)
{
    TransferReport report;
    PictureGuard picture(m_view, 2);
    ModeGuard normalAtEnd(*this, report);
    // Whatever mode the camcorder was left in, the writes start from normal mode.
    if (!startInNormalMode(QStringLiteral("written"), report))
        return report;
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

void PageTransfer::showSummary(const QString &failed, const QString &title) const
{
    // The unit's own reason (an image it cannot keep, say) says what to repair.
    m_context.messages().message(withUnitProblem(failed + QLatin1Char('\n')
                                                     + m_report.failures.join(QLatin1Char('\n')),
                                                 m_context.unit()),
                                 title, MsgIcon::Critical);
}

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
    m_report.merge(Read_Camcorder(scope, entry));
    m_busy = true;
    if (m_report.ok())
        return CommandOutcome::Done;
    showSummary(QStringLiteral("Data Read Failed."), QStringLiteral("Data Read"));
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
    m_writeEnable = writeEnableBytes(m_context);
    {
        WriteEnableGuard writeEnable(m_context, m_report);
        m_view.setProgressValue(0);
        // A camcorder that did not take write-enable would refuse every byte: nothing goes.
        if (writeEnable.onFailed()) {
            m_report.add(QStringLiteral("Nothing was written: the camcorder did not take "
                                        "write-enable."));
        } else {
            m_report.merge(Write_Camcorder(scope, entry));
        }
    }
    m_writeEnable.clear();
    m_view.setStatus(QString());
    m_busy = true;
    if (m_report.ok()) {
        m_context.messages().message(QStringLiteral("Data Write Completed."),
                                     QStringLiteral("Data Write"), MsgIcon::Information);
        return CommandOutcome::Done;
    }
    showSummary(QStringLiteral("Data Write Failed."), QStringLiteral("Data Write"));
    return CommandOutcome::Failed;
}

} // namespace tavrel
