// What live streaming costs the whole process with no views open: the
// device selector reading an emulated CP2110 cable whose far end is a paced
// simulated meter, chunks crossing to the main thread through the event
// loop, the protocol engine reassembling frames and a receiver decoding each
// reading. The figure is process CPU time (every thread) over wall time.
#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "protocol/Receiver.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double ProcessCpuSeconds()
{
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    auto secs = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) * 1e-6; };
    return secs(ru.ru_utime) + secs(ru.ru_stime);
}

// Stands in for the LCD view: decodes and counts, draws nothing.
class TCountingReceiver : public TReceiver {
public:
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        if (DecodeReading(Data, Size))
            ++Decoded;
        else
            ++Refused;
    }
    uint64_t Decoded = 0;
    uint64_t Refused = 0;
};

void BM_StreamCpu(benchmark::State& state)
{
    const int seconds = int(state.range(0));
    THidBuses::SetSystemBusEnabled(false);
    for (auto _ : state) {
        auto bus = std::make_shared<TEmulatedHidBus>();
        bus->AddCable(std::make_shared<TEmulatedCP2110>(std::make_shared<TSimMeter>(true)));
        THidBuses::Register(bus);
        {
            TCommander commander;
            TCountingReceiver lcd;
            commander.DockForms()[DockLCD] = &lcd;
            TDeviceSelector sel;
            uint64_t chunks = 0;
            commander.SetOnSend([&sel](const uint8_t* d, uint32_t n) { return sel.Write(d, int32_t(n)); });
            QObject::connect(sel.Events(), &TDeviceEvents::OnReadyRead, [&](const uint8_t* d, int32_t n) {
                ++chunks;
                if (n > 0)
                    commander.Receive(d, uint32_t(n));
            });
            if (!sel.Open()) {
                state.SkipWithError("open failed");
                break;
            }
            if (!commander.Cmd_GetData(false)) {
                state.SkipWithError("the request could not be sent");
                sel.Close();
                break;
            }

            QEventLoop loop;
            // Precise: a coarse timer may end the run up to 5 % late.
            QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            const double cpu0 = ProcessCpuSeconds();
            QElapsedTimer wall;
            wall.start();
            loop.exec();
            const double wallSecs = double(wall.nsecsElapsed()) / 1e9;
            const double cpu = ProcessCpuSeconds() - cpu0;

            state.SetIterationTime(wallSecs);
            state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wallSecs;
            state.counters["readings"] = double(lcd.Decoded);
            state.counters["readings_per_s"] = double(lcd.Decoded) / wallSecs;
            // One reading per meter period: far fewer means the path loses data.
            state.counters["readings_expected"] = wallSecs * 1000.0 / TSimMeter::ReadingPeriodMs;
            state.counters["refused"] = double(lcd.Refused);
            state.counters["chunks"] = double(chunks);
            if (lcd.Decoded == 0)
                state.SkipWithError("no readings arrived");

            (void)commander.Cmd_GetData(true); // the link closes next either way
            sel.Close();
            commander.DockForms()[DockLCD] = nullptr;
        }
        THidBuses::Unregister(bus.get());
    }
    THidBuses::SetSystemBusEnabled(true);
}

} // namespace

BENCHMARK(BM_StreamCpu)->Arg(BenchSize(5, 1))->Arg(BenchSize(60, 2))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
