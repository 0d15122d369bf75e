// The simulated meter: what streaming costs the reader in CPU on a real-time
// link (the program must stay far below 2% of a core), and how fast readings
// are produced on the virtual clock that the tests use.
#include "protocol/Frame.h"
#include "protocol/Protocol.h"
#include "sim/SimMeter.h"

#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

double ThreadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void SendCommand(TSimMeter& m, uint8_t code, const std::vector<uint8_t>& payload)
{
    const std::vector<uint8_t> f = BuildFrame(code, payload);
    m.FromHost(f.data(), f.size());
}

// A reader polling as the bridge's read thread does (100 ms time-out) while
// the meter streams, and then while a 250-sample block crosses the link.
void BM_SimPacedReaderCpu(benchmark::State& state)
{
    const bool block = state.range(0) != 0;
    for (auto _ : state) {
        TSimMeter m(true);
        SendCommand(m, Cmd::GetData, { 1 });
        if (block)
            SendCommand(m, Cmd::GetTrendSample, { 1, 0, 1, 0, 0, 0 });
        uint8_t buf[64];
        size_t bytes = 0;
        const double cpu0 = ThreadCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - wall0 < std::chrono::milliseconds(BenchSize(2000, 200)))
            bytes += m.ToHost(buf, sizeof buf, 100);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["cpu_percent"] = 100.0 * (ThreadCpuSeconds() - cpu0) / wall;
        state.counters["bytes_per_s"] = double(bytes) / wall;
    }
}
BENCHMARK(BM_SimPacedReaderCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Readings produced and drained on the virtual clock.
void BM_SimVirtualReadings(benchmark::State& state)
{
    TSimMeter m(false);
    SendCommand(m, Cmd::GetData, { 1 });
    SendCommand(m, Cmd::ChangeMode, { 0x31, 0x42 }); // Celsius T1-T2: three values and a bar
    uint8_t buf[4096];
    for (auto _ : state) {
        m.Advance(TSimMeter::ReadingPeriodMs);
        benchmark::DoNotOptimize(m.ToHost(buf, sizeof buf, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimVirtualReadings);

} // namespace
