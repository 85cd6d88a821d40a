// Calls per second of the interface unit: single byte reads and whole pages (one page read
// and 256 buffered bytes), on the simulated camcorder directly and through the library
// back-end.

#include "core/unit/libraryunit.h"
#include "core/unit/simulatedcamcorder.h"

#include <QLibrary>

#include <benchmark/benchmark.h>


using namespace tavrel;

namespace {

/// A unit to measure, open at the usual port.
class Bench {
public:
    virtual ~Bench() = default;
    // The base measures the simulator itself; LibraryBench overrides this with the library
    // back-end, so open() and the benchmarks reach whichever unit the object returns.
    virtual InterfaceUnit &unit() { return m_sim; }
    // Only a return of 0 from Vorn_Open counts as opened; any other value makes the benchmark
    // skip.
    bool open() { return unit().Vorn_Open(0x378) == 0; }

protected:
    SimulatedCamcorder m_sim;
};

#ifdef TAVREL_BENCH_UNITLIB
class LibraryBench : public Bench {
public:
    // Two handles on the same library: LibraryUnit drives the unit calls, and the QLibrary only
    // resolves the attach hook that hands it m_sim as the camcorder behind the calls.
    LibraryBench()
        : m_unit(QStringLiteral(TAVREL_BENCH_UNITLIB)),
          m_control(QStringLiteral(TAVREL_BENCH_UNITLIB))
    {
        m_loaded = m_unit.load().ok();
        m_attach = reinterpret_cast<void (*)(void *)>(m_control.resolve("TavrelTest_Attach"));
        if (m_attach)
            m_attach(&m_sim);
    }
    // Passing nullptr keeps the library from holding the address of m_sim, which the base part
    // destroys after this body.
    ~LibraryBench() override
    {
        if (m_attach)
            m_attach(nullptr);
    }
    InterfaceUnit &unit() override { return m_unit; }
    // Both the load and the hook are needed, or the library calls would have no camcorder behind
    // them.
    bool usable() const { return m_loaded && m_attach; }

private:
    LibraryUnit m_unit;
    QLibrary m_control;
    void (*m_attach)(void *) = nullptr;
    bool m_loaded = false;
};
#endif

void readBytes(benchmark::State &state, InterfaceUnit &unit)
{
    std::int16_t address = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit.SVorn_Read(3, address));
        // The mask wraps the address from 255 back to 0, so page 3 is read round and round.
        address = static_cast<std::int16_t>((address + 1) & 0xFF);
    }
    state.SetItemsProcessed(state.iterations());
}

void readPages(benchmark::State &state, InterfaceUnit &unit)
{
    std::int16_t page = 0;
    for (auto _ : state) {
        unit.SVorn_Page_Read(page);
        for (std::int16_t a = 0; a < 256; ++a)
            benchmark::DoNotOptimize(unit.SVorn_Get_Data(page, a));
        // Pages cycle 0..15: after page 15, 16 & 0x0F gives 0.
        page = static_cast<std::int16_t>((page + 1) & 0x0F);
    }
    // One item is a whole page: one page read and 256 byte fetches.
    state.SetItemsProcessed(state.iterations()); // pages per second
}

void BM_SimulatedRead(benchmark::State &state)
{
    Bench bench;
    if (!bench.open())
        state.SkipWithError("the simulated unit does not open");
    readBytes(state, bench.unit());
}
BENCHMARK(BM_SimulatedRead);

void BM_SimulatedPage(benchmark::State &state)
{
    Bench bench;
    if (!bench.open())
        state.SkipWithError("the simulated unit does not open");
    readPages(state, bench.unit());
}
BENCHMARK(BM_SimulatedPage);

#ifdef TAVREL_BENCH_UNITLIB
void BM_LibraryRead(benchmark::State &state)
{
    LibraryBench bench;
    if (!bench.usable() || !bench.open())
        state.SkipWithError("the driver library cannot be used");
    readBytes(state, bench.unit());
}
BENCHMARK(BM_LibraryRead);

void BM_LibraryPage(benchmark::State &state)
{
    LibraryBench bench;
    if (!bench.usable() || !bench.open())
        state.SkipWithError("the driver library cannot be used");
    readPages(state, bench.unit());
}
BENCHMARK(BM_LibraryPage);
#endif

} // namespace

BENCHMARK_MAIN();
