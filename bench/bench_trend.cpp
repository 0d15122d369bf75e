// The recording view's two long jobs: downloading a recording from a paced
// simulated meter through an emulated CP2110 cable (how close the download
// comes to the time its frames need on the 9600-baud link), and plotting a
// million samples at once (points added with repainting off, one repaint).
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/Reading.h"
#include "common/Pause.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"
#include "trend/Trend.h"
#include "trend/core/TrendDownload.h"
#include "trend/core/TrendFile.h"
#include "waveform/Waveform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

uint32_t PackedAt(const QDateTime& t)
{
    return TPackedDateTime { t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
        t.time().second() }
        .Encode();
}

TSimRecording MakeRecording(int samples)
{
    TSimRecording rec;
    rec.Name = "BENCH";
    rec.Unit = "V";
    rec.Interval = 1;
    rec.PlannedSeconds = rec.Duration = uint32_t(samples);
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
    rec.StartTime = PackedAt(start);
    for (int i = 0; i < samples; ++i)
        rec.Samples.push_back({ float(1.5 + 0.001 * (i % 500)), 0x30, PackedAt(start.addSecs(i)) });
    return rec;
}

void BM_TrendDownload(benchmark::State& state)
{
    const int samples = int(state.range(0));
    THidBuses::SetSystemBusEnabled(false);
    SetPauseHandler([](int) { }); // the 200 ms before asking is the view's own choice, not the link's
    for (auto _ : state) {
        auto meter = std::make_shared<TSimMeter>(true);
        meter->AddRecording(MakeRecording(samples));
        const auto index = uint16_t(meter->RecordingCount());
        auto bus = std::make_shared<TEmulatedHidBus>();
        bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        THidBuses::Register(bus);
        {
            TCommander commander;
            TfrmTrend view;
            view.SetCommander(&commander);
            commander.DockForms()[DockTrend] = &view;
            TDeviceSelector sel;
            std::atomic<uint64_t> toMeter { 0 }, fromMeter { 0 };
            commander.SetOnSend([&](const uint8_t* d, uint32_t n) {
                const bool ok = sel.Write(d, int32_t(n));
                if (ok)
                    toMeter += n;
                return ok;
            });
            QObject::connect(sel.Events(), &TDeviceEvents::OnReadyRead, [&](const uint8_t* d, int32_t n) {
                if (n <= 0)
                    return;
                fromMeter += uint64_t(n);
                commander.Receive(d, uint32_t(n));
            });
            if (!sel.Open()) {
                state.SkipWithError("open failed");
                break;
            }
            view.SetCount(index);

            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (view.Chart()->MainSeries()->BackYValues().size() == size_t(samples))
                    loop.quit();
            });
            poll.start(1);
            QTimer::singleShot(600000, &loop, &QEventLoop::quit);
            QElapsedTimer wall;
            wall.start();
            view.SetCurrIndex(index);
            loop.exec();
            const double secs = double(wall.nsecsElapsed()) / 1e9;
            const double wire = double(toMeter + fromMeter) / TSimMeter::BytesPerSecond;

            state.SetIterationTime(secs);
            state.counters["wire_ratio"] = secs / wire;
            state.counters["wire_s"] = wire;
            state.counters["bytes"] = double(toMeter + fromMeter);
            if (view.Chart()->MainSeries()->BackYValues().size() != size_t(samples))
                state.SkipWithError("download incomplete");
            view.DeviceClosing();
            sel.Close();
            commander.DockForms()[DockTrend] = nullptr;
        }
        THidBuses::Unregister(bus.get());
    }
    SetPauseHandler(nullptr);
    THidBuses::SetSystemBusEnabled(true);
}

// A recording file's contents of n samples, as the recording view loads them.
TrendFile::TRecordData MakeRecordData(uint32_t samples)
{
    std::vector<uint8_t> desc(51, 0);
    desc[0] = TrendLayout::DescCode;
    desc[12] = 'V';
    for (int i = 0; i < 4; ++i)
        desc[26 + i] = uint8_t(samples >> (8 * i));
    TrendFile::TRecordData rd;
    rd.Description = QByteArray(reinterpret_cast<const char*>(desc.data()), qsizetype(desc.size()));
    rd.SlotCount = samples;
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
    std::vector<uint8_t> slotBytes;
    slotBytes.reserve(size_t(samples) * 10);
    for (uint32_t first = 0; first < samples; first += TrendFile::GroupSize) {
        const uint32_t g = std::min(TrendFile::GroupSize, samples - first);
        for (uint32_t i = first; i < first + g; ++i) {
            PutF32(slotBytes, float(std::sin(i * 0.001) * 10));
            slotBytes.push_back(0x30);
            PutU32(slotBytes, PackedAt(start.addSecs(i)));
        }
        slotBytes.insert(slotBytes.end(), g, 0);
    }
    rd.Slots = QByteArray(reinterpret_cast<const char*>(slotBytes.data()), qsizetype(slotBytes.size()));
    return rd;
}

// Loading a recording file of n samples into the download's store and
// points: linear in n (a reserve to the exact size per group once made it
// quadratic, hidden in BM_TrendPlot's untimed set-up).
void BM_TrendFileLoad(benchmark::State& state)
{
    const uint32_t samples = uint32_t(state.range(0));
    const TrendFile::TRecordData rd = MakeRecordData(samples);
    for (auto _ : state) {
        TTrendDownload download;
        download.FeedRecordData(rd);
        if (download.Points().size() != samples)
            state.SkipWithError("not every sample loaded");
    }
    state.counters["s_per_sample"]
        = benchmark::Counter(double(samples), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A loaded recording of n samples, plotted: the time of PlotPoints (every
// point added to the chart, then one painting of the whole chart).
void BM_TrendPlot(benchmark::State& state)
{
    const uint32_t samples = uint32_t(state.range(0));
    const TrendFile::TRecordData rd = MakeRecordData(samples);

    TfrmTrend view;
    view.resize(785, 596);
    view.show();
    QCoreApplication::processEvents();
    view.Download().FeedRecordData(rd);
    int paints = 0;
    QObject::connect(view.Chart(), &TWaveform::Painted, [&] { ++paints; });
    for (auto _ : state) {
        state.PauseTiming();
        view.Chart()->Clear();
        QCoreApplication::processEvents();
        paints = 0;
        state.ResumeTiming();
        view.PlotPoints();
        state.PauseTiming();
        state.counters["repaints"] = paints;
        QCoreApplication::processEvents(); // the shown picture is already painted
        state.counters["repaints_after_events"] = paints;
        state.ResumeTiming();
    }
    if (view.Chart()->MainSeries()->BackYValues().size() != samples)
        state.SkipWithError("not every sample plotted");
}

} // namespace

BENCHMARK(BM_TrendDownload)->Arg(BenchSize(2000, 20))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendFileLoad)
    ->Arg(BenchSize(100000, 500))
    ->Arg(BenchSize(500000, 1000))
    ->Arg(BenchSize(2000000, 2000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TrendPlot)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond)->Iterations(3);
