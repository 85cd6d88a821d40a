// READ and WRITE of all 16 pages of a camcorder through the page transfer layer, against the
// simulated camcorder, next to the bare unit calls the same work needs. The unit's own time
// is simulated (a clock that counts the per-call delay instead of waiting), so the measured
// wall time is the program's overhead plus the simulator's; the difference to the bare-calls
// benchmark is what the transfer layer adds.

#include "core/context/appcontext.h"
#include "core/app/clock.h"
#include "core/app/messageservice.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "core/modelcfg/modelsetting.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"
#include "core/app/nullrunhost.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tavrel;

constexpr int PageCount = 16;

/// Time stands still; waits are added up, so a delay per unit call costs no wall time.
class CountingClock final : public Clock {
public:
    QDateTime now() const override { return m_start.addMSecs(m_sleptMs); }
    void sleepMs(int ms) override { m_sleptMs += ms; }
    qint64 sleptMs() const { return m_sleptMs; }

private:
    QDateTime m_start = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
    qint64 m_sleptMs = 0;
};

class SilentMessages final : public MessageService {
public:
    MsgResult message(const QString &, const QString &, MsgIcon, MsgButtons) override
    {
        ++count;
        return MsgResult::Ok;
    }
    int customBox(const CustomBox &box) override { return box.cancelButton; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFileName(const FileRequest &) override { return {}; }
    QString saveFileName(const FileRequest &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int count = 0;
};

/// A model with the pages 0..F, one write-enable byte (page 0, F0) and a sub page switch, in
/// a temporary home, with the simulated camcorder open.
struct Bench {
    explicit Bench(int delayMs)
        : faults(unit, clock), context(messages, clock, faults, home.path()),
          transfer(context.camcorder(), store, tabs, view)
    {
        ModelSetting setting;
        setting.ModelName = QStringLiteral("BENCH");
        QList<int> pages;
        for (int p = 0; p < PageCount; ++p)
            pages << p;
        setting.setPages(pages);
        setting.writeEnable = {{QStringLiteral("0"), QStringLiteral("F0"), QStringLiteral("55")}};
        setting.subPage = SubPageSwitch{0x0F, 0xF0, 0x01, 0x00};
        context.selection.ModelName = setting.ModelName;
        context.selection.Destination = QStringLiteral("J");
        context.selection.PortAddress = QStringLiteral("378");
        context.selection.SettingFilePath = home.filePath(QStringLiteral("BENCH-J.cfg"));
        writeModelSetting(context.selection.SettingFilePath, setting);
        tabs.setTabPages(setting.tabPageTexts());
        transfer.setSubPageSwitch(*setting.subPage);
        unit.setSelection(&context.selection);
        unit.setModelSession(&context.modelSession);
        faults.setCallDelayMs(delayMs);
        faults.Vorn_Open(0x378);
    }

    qint64 unitCalls() const
    {
        qint64 calls = 0;
        for (int r = 0; r < int(UnitRoutine::Count); ++r)
            calls += faults.callCount(UnitRoutine(r));
        return calls;
    }

    QTemporaryDir home;
    CountingClock clock;
    SilentMessages messages;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults;
    AppContext context;
    PageStore store;
    PageTabs tabs;
    NullRunHost view;
    PageTransfer transfer;
};

/// Counters: pages per second, unit calls per page, and the unit's own time per page when
/// each camcorder transaction waits the delay (page reads and writes, byte reads and writes,
/// mode switches; the page buffer calls are local to the unit and do not wait). Calls and
/// waits before the measured loop are left out through the offsets.
void report(benchmark::State &state, const Bench &bench, qint64 callsBefore = 0,
            qint64 sleptBefore = 0)
{
    const double pages = double(state.iterations()) * PageCount;
    state.counters["pages/s"] =
        benchmark::Counter(double(PageCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["calls/page"] = double(bench.unitCalls() - callsBefore) / pages;
    state.counters["unit_ms/page"] = double(bench.clock.sleptMs() - sleptBefore) / pages;
}

void BM_ReadAllPages(benchmark::State &state)
{
    Bench bench(int(state.range(0)));
    for (auto _ : state) {
        if (bench.transfer.readCommand(TransferScope::AllPages, {}) != CommandOutcome::Done)
            state.SkipWithError("READ failed");
    }
    report(state, bench);
}

/// WRITE of all pages; argument 1 says whether every page is read back and compared (the
/// default), which should cost no more than a READ of the same pages.
void BM_WriteAllPages(benchmark::State &state)
{
    Bench bench(int(state.range(0)));
    bench.transfer.setVerify(state.range(1) != 0);
    bench.transfer.readCommand(TransferScope::AllPages, {});
    // Page 0 holds the write-enable byte: write back the value that keeps writes enabled.
    bench.tabs.grid(0).setCell(0xF0, StoreCell::byte(0x55));
    const qint64 callsBefore = bench.unitCalls();
    const qint64 sleptBefore = bench.clock.sleptMs();
    for (auto _ : state) {
        if (bench.transfer.writeCommand(TransferScope::AllPages, {}) != CommandOutcome::Done)
            state.SkipWithError("WRITE failed");
    }
    report(state, bench, callsBefore, sleptBefore);
}

/// The bare unit calls of a READ of 16 pages: a page read and 256 byte fetches per page.
void BM_BareUnitRead(benchmark::State &state)
{
    Bench bench(int(state.range(0)));
    for (auto _ : state) {
        for (std::int16_t p = 0; p < PageCount; ++p) {
            bench.unit.SVorn_Page_Read(p);
            for (std::int16_t a = 0; a < 256; ++a)
                benchmark::DoNotOptimize(bench.unit.SVorn_Get_Data(p, a));
        }
    }
    report(state, bench);
}

/// The bare unit calls of a WRITE of 16 pages: 256 buffer bytes and a page write per page.
void BM_BareUnitWrite(benchmark::State &state)
{
    Bench bench(int(state.range(0)));
    for (auto _ : state) {
        for (std::int16_t p = 0; p < PageCount; ++p) {
            for (std::int16_t a = 0; a < 256; ++a)
                bench.unit.SVorn_Set_Data(p, a, -1);
            benchmark::DoNotOptimize(bench.unit.SVorn_PWrite(p));
        }
    }
    report(state, bench);
}

// Argument: simulated delay of every unit call in milliseconds (0: none).
BENCHMARK(BM_ReadAllPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Arguments: the delay, and verify off (0) or on (1).
BENCHMARK(BM_WriteAllPages)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnitRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnitWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
