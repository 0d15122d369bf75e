// Time from opening an emulated cable (paced simulated meter behind it) to
// the first chunk handed over to the GUI thread, the live stream having been
// asked for right after the open, as the main window does.
#include "protocol/Commander.h"
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

namespace {
template <class TChip>
void OpenToFirstChunk(benchmark::State& state)
{
    THidBuses::SetSystemBusEnabled(false);
    for (auto _ : state) {
        auto bus = std::make_shared<TEmulatedHidBus>();
        bus->AddCable(std::make_shared<TChip>(std::make_shared<TSimMeter>(true)));
        THidBuses::Register(bus);
        {
            TCommander commander;
            TDeviceSelector sel;
            bool got = false;
            commander.SetOnSend([&sel](const uint8_t* d, uint32_t n) { return sel.Write(d, int32_t(n)); });
            QObject::connect(sel.Events(), &TDeviceEvents::OnReadyRead, [&got](const uint8_t*, int32_t n) { got = got || n > 0; });
            QElapsedTimer t;
            t.start();
            if (!sel.Open()) {
                state.SkipWithError("open failed");
                break;
            }
            if (!commander.Cmd_GetData(false)) {
                state.SkipWithError("the request could not be sent");
                sel.Close();
                break;
            }
            while (!got && t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
            (void)commander.Cmd_GetData(true); // the link closes next either way
            sel.Close();
        }
        THidBuses::Unregister(bus.get());
    }
    THidBuses::SetSystemBusEnabled(true);
}
}

BENCHMARK(OpenToFirstChunk<TEmulatedCP2110>)->Name("Transport/OpenToFirstChunk/CP2110")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchSize(10, 2));
BENCHMARK(OpenToFirstChunk<TEmulatedCH9329>)->Name("Transport/OpenToFirstChunk/CH9329")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchSize(10, 2));
