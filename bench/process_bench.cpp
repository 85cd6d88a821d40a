// The process run engine's own cost per step, by kind of step, over the bare unit calls the
// step makes: each kind runs as a button of many steps through ProcessRun and as the same
// calls made straight at the unit, with and without a delay per unit call (a few
// microseconds, spun on the unit's clock as a fast interface unit would take them). Holds and
// waits are 0 seconds and the run's clock never waits, so the difference is the engine.

#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/modelcfg/modelsession.h"
#include "core/process/processhost.h"
#include "core/process/processrun.h"
#include "core/transfer/bytetransfer.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace tavrel;

/// Time stands still and waits cost nothing.
class StillClock final : public Clock {
public:
    QDateTime now() const override { return m_start; }
    void sleepMs(int) override {}

private:
    QDateTime m_start = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
};

/// The unit's clock: each "millisecond" of a call delay is spun as perCallUs microseconds.
class SpinClock final : public Clock {
public:
    explicit SpinClock(int perCallUs) : m_perCallUs(perCallUs) {}
    QDateTime now() const override { return {}; }
    void sleepMs(int ms) override
    {
        const auto until = std::chrono::steady_clock::now()
                           + std::chrono::microseconds(qint64(ms) * m_perCallUs);
        while (std::chrono::steady_clock::now() < until) {
        }
    }

private:
    int m_perCallUs;
};

/// Shows nothing, answers OK, never stops.
class BenchHost final : public ProcessHost {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setStatus(const QString &) override {}
    void letEventsThrough() override {}
    bool stopRequested() const override { return false; }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &, int) override { return OperatorAnswer::Yes; }
    void stepStarted(int, int, const ProcessStep &) override {}
    void timeLeft(int, const QString &) override {}
    OperatorReply askOperator(const QString &) override { return OperatorReply::Ok; }
    void tell(const QString &, const QString &, MsgIcon) override {}

private:
    StillClock m_clock;
};

enum Kind { Command, Write, Judge, Wait, Key };
constexpr int StepsPerRun = 100;

ProcessStep stepOf(Kind kind)
{
    ProcessStep s;
    s.Action = QStringLiteral("bench");
    switch (kind) {
    case Command:
        s.Mode = QStringLiteral("VCR");
        s.Page = QStringLiteral("N");
        s.Time = QStringLiteral("0");
        s.Data = QStringLiteral("0A");
        break;
    case Write:
    case Judge:
        s.ModeNo = kind == Write ? 0 : 1;
        s.Page = QStringLiteral("3");
        s.Time = QStringLiteral("10");
        s.Data = QStringLiteral("20"); // the default camcorder holds 10 ^ 30 = 20 there
        break;
    case Wait:
    case Key:
        s.ModeNo = 2;
        s.Page = kind == Wait ? QStringLiteral("T") : QStringLiteral("K");
        s.Time = QStringLiteral("0");
        break;
    }
    return s;
}

/// The calls a step of the kind makes, straight at the unit.
void bareCalls(Kind kind, InterfaceUnit &unit, const CurrentCamcorder &camcorder)
{
    switch (kind) {
    case Command:
        unit.NVorn_Cmd_Stop(24, 0x0A, 0, 0);
        unit.NVorn_Cmd_Start(24, 0x0A, 0, 0);
        unit.NVorn_Cmd_Stop(24, 0x0A, 0, 0);
        for (int i = 0; i < 3; ++i)
            unit.NVorn_Status(3);
        break;
    case Write:
        unit.SVorn_Write(3, 0x10, 0x20);
        break;
    case Judge:
        benchmark::DoNotOptimize(readByteText(camcorder, 3, 0x10));
        break;
    case Wait:
    case Key:
        break;
    }
}

/// A unit and a camcorder for one benchmark: the simulator behind the fault wrapper with a
/// delay of delayUs per call.
struct Bench {
    explicit Bench(int delayUs) : unitClock(delayUs), faults(sim, unitClock)
    {
        faults.setCallDelayMs(delayUs > 0 ? 1 : 0);
        selection.PortAddress = QStringLiteral("378");
        selection.Language = 2;
        faults.Vorn_Open(0x378);
    }
    CurrentCamcorder camcorder() { return {faults, selection, session, readRetry}; }

    SimulatedCamcorder sim;
    SpinClock unitClock;
    FaultInjectingUnit faults;
    CurrentSelection selection;
    ModelSession session;
    bool readRetry = true;
};

void BM_Engine(benchmark::State &state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    Bench bench(int(state.range(1)));
    BenchHost host;
    QList<ProcessStep> steps;
    for (int i = 1; i <= StepsPerRun; ++i) {
        ProcessStep s = stepOf(kind);
        s.No = i;
        steps << s;
    }
    for (auto _ : state) {
        ProcessRun run(steps, bench.camcorder(), host);
        const ProcessResult result = run.run();
        if (result.verdict() != Verdict::Ok)
            state.SkipWithError("the bench steps did not all pass");
    }
    state.SetItemsProcessed(state.iterations() * StepsPerRun);
    state.counters["us_per_call"] = double(state.range(1));
}

void BM_BareCalls(benchmark::State &state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    Bench bench(int(state.range(1)));
    const CurrentCamcorder camcorder = bench.camcorder();
    for (auto _ : state) {
        bench.faults.Vorn_Open(0x378);
        for (int i = 0; i < StepsPerRun; ++i)
            bareCalls(kind, bench.faults, camcorder);
    }
    state.SetItemsProcessed(state.iterations() * StepsPerRun);
    state.counters["us_per_call"] = double(state.range(1));
}

/// Every kind (0 command .. 4 wait for the operator), without and with 5 µs per unit call.
void kindsAndDelays(benchmark::internal::Benchmark *b)
{
    for (int delay : {0, 5}) {
        for (int kind = Command; kind <= Key; ++kind)
            b->Args({kind, delay});
    }
    b->ArgNames({"kind", "delayUs"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Engine)->Apply(kindsAndDelays);
BENCHMARK(BM_BareCalls)->Apply(kindsAndDelays);

} // namespace

BENCHMARK_MAIN();
