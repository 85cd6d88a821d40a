// The adjustment run engine's own cost per step against the simulated camcorder: a sequence
// of mixed actions, with and without a delay per unit call (a few microseconds, spun on the
// unit's clock as a fast interface unit would take them), and a long jump loop that ends by
// Stop. Steps' Wait and Interval are 0 and the run's clock never waits, so the measured time
// is the engine plus the simulator.

#include "core/adjust/adjusthost.h"
#include "core/adjust/adjustmentrun.h"
#include "core/adjust/sequencestep.h"
#include "core/app/clock.h"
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

/// Answers OK, never tells, and stops after a number of steps (0: never).
class BenchHost final : public AdjustHost {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setStatus(const QString &) override {}
    void letEventsThrough() override {}
    bool stopRequested() const override { return m_stopAfter > 0 && m_steps >= m_stopAfter; }
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &, int) override { return OperatorAnswer::Yes; }
    void stepStarted(int, int, const SequenceStep &) override { ++m_steps; }
    void attemptStarted(int, int) override {}
    void waitLeft(int) override {}
    KeyAnswer askKey(const QString &) override { return KeyAnswer::Ok; }
    void tell(const QString &, const QString &, MsgIcon) override {}

    void stopAfter(qint64 steps)
    {
        m_stopAfter = steps;
        m_steps = 0;
    }
    qint64 steps() const { return m_steps; }

private:
    StillClock m_clock;
    qint64 m_stopAfter = 0;
    qint64 m_steps = 0;
};

SequenceStep makeStep(int no, const char *action, const char *addr, const char *data,
                      const char *mask, const char *comment = "")
{
    SequenceStep s;
    s.No = no;
    s.Action = QString::fromLatin1(action);
    s.Page = QStringLiteral("3");
    s.Addr = QString::fromLatin1(addr);
    s.Data = QString::fromLatin1(data);
    s.Mask = QString::fromLatin1(mask);
    s.Comment = QString::fromLatin1(comment);
    return s;
}

/// Ten steps of every judging and writing action, all OK on the default camcorder.
QList<SequenceStep> mixedSequence()
{
    QList<SequenceStep> steps;
    for (int round = 0; round < 10; ++round) {
        const int base = round * 8;
        steps << makeStep(base + 1, "Write", "10", "80", "00")
              << makeStep(base + 2, "Check", "10", "80", "02")
              << makeStep(base + 3, "WriteBit", "10", "01", "01")
              << makeStep(base + 4, "CheckBit", "10", "01", "01")
              << makeStep(base + 5, "2ByteChk", "30", "31", "0101")
              << makeStep(base + 6, "Calcu", "10", "00", "M1", "M1=D/2+&H10")
              << makeStep(base + 7, "Check", "M1", "50", "00")
              << makeStep(base + 8, "Jump", "00", "00", "00");
    }
    return steps;
}

void BM_MixedActions(benchmark::State &state)
{
    SimulatedCamcorder sim;
    SpinClock unitClock(int(state.range(0)));
    FaultInjectingUnit unit(sim, unitClock);
    unit.setCallDelayMs(state.range(0) > 0 ? 1 : 0);
    unit.Vorn_Open(0x378);
    BenchHost host;
    const QList<SequenceStep> steps = mixedSequence();
    for (auto _ : state) {
        AdjustmentRun run(steps, unit, host);
        const AdjustmentResult result = run.run();
        benchmark::DoNotOptimize(result.end);
        if (result.end != AdjustmentEnd::Ended)
            state.SkipWithError("the mixed sequence did not end normally");
    }
    state.SetItemsProcessed(state.iterations() * steps.size());
    state.counters["us_per_call"] = double(state.range(0));
}
BENCHMARK(BM_MixedActions)->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_JumpLoop(benchmark::State &state)
{
    SimulatedCamcorder sim;
    sim.Vorn_Open(0x378);
    BenchHost host;
    SequenceStep there = makeStep(1, "Jump", "00", "00", "00");
    there.Ok = 2;
    SequenceStep back = makeStep(2, "Jump", "00", "00", "00");
    back.Ok = 1;
    const qint64 loopSteps = state.range(0);
    for (auto _ : state) {
        host.stopAfter(loopSteps);
        AdjustmentRun run({there, back}, sim, host);
        const AdjustmentResult result = run.run();
        benchmark::DoNotOptimize(result.end);
    }
    state.SetItemsProcessed(state.iterations() * loopSteps);
}
BENCHMARK(BM_JumpLoop)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
