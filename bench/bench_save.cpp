// One page of saved readings (20) downloaded from a paced simulated meter
// through an emulated CP2110 cable: the device selector's read thread, the
// hand-over to the main thread, the protocol engine and the download core,
// exactly as the saved-readings view runs it. wire_ratio is the measured
// time over the time the request and reply frames need at 960 bytes/s.
#include "log/core/SaveDownload.h"
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/Protocol.h"
#include "protocol/MeterSession.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

constexpr int PageReadings = 20;

// Stands in for the view: the session hands saved readings to the download;
// the code-3 replies and their bytes on the wire (header, length field and
// body) are counted.
struct TSaveReplies {
    TSaveReplies(TMeterSession& Session, TSaveDownload& Download)
    {
        QObject::connect(&Session, &TMeterSession::SavedReadingArrived, &Download, &TSaveDownload::Take);
        QObject::connect(&Session, &TMeterSession::ReplyReceived, [this](uint8_t Code, uint32_t Size) {
            if (Code == Reply::Saved) {
                Bytes += Size + 4;
                ++Frames;
            }
        });
    }
    uint64_t Bytes = 0;
    uint64_t Frames = 0;
};

void BM_SavedPageDownload(benchmark::State& state)
{
    THidBuses::SetSystemBusEnabled(false);
    auto meter = std::make_shared<TSimMeter>(true);
    // A meter on a function with auxiliary values, so that each reply is as
    // long as a typical stored reading (VAC with its frequency).
    meter->SetState(0x1121, 1, true);
    meter->SetInput(1.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(TSimMeter::ReadingPeriodMs + 50));
    const std::vector<uint8_t> save = BuildFrame(Cmd::Save, nullptr, 0);
    while (meter->SaveCount() < PageReadings)
        meter->FromHost(save.data(), save.size());
    auto bus = std::make_shared<TEmulatedHidBus>();
    bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
    THidBuses::Register(bus);
    {
        TCommander commander;
        TSaveDownload download(&commander);
        TMeterSession session(commander);
        TSaveReplies replies(session, download);
        TDeviceSelector sel;
        uint64_t sentBytes = 0;
        uint64_t requests = 0;
        commander.SetOnSend([&](const uint8_t* d, uint32_t n) {
            sentBytes += n;
            ++requests;
            return sel.Write(d, int32_t(n));
        });
        QObject::connect(sel.Events(), &TDeviceEvents::OnReadyRead, [&](const uint8_t* d, int32_t n) {
            if (n > 0)
                commander.Receive(d, uint32_t(n));
        });
        if (!sel.Open()) {
            state.SkipWithError("open failed");
        } else {
            download.SetSaveCount(PageReadings);
            download.SetRecordsPerPageText(QString::number(PageReadings));
            double measured = 0, wire = 0;
            uint64_t replyFrames = 0, totalRequests = 0, replyBytes = 0, requestBytes = 0;
            for (auto _ : state) {
                replies.Bytes = replies.Frames = 0;
                sentBytes = requests = 0;
                QEventLoop loop;
                bool complete = false;
                const auto conn = QObject::connect(&download, &TSaveDownload::Finished, &loop, [&](bool c) {
                    complete = c;
                    loop.quit();
                });
                QTimer::singleShot(30000, &loop, &QEventLoop::quit);
                QElapsedTimer wall;
                wall.start();
                download.LayoutTick();
                loop.exec();
                const double secs = double(wall.nsecsElapsed()) / 1e9;
                QObject::disconnect(conn);
                if (!complete || replies.Frames != PageReadings) {
                    state.SkipWithError("page incomplete");
                    break;
                }
                state.SetIterationTime(secs);
                measured += secs;
                wire += double(sentBytes + replies.Bytes) / TSimMeter::BytesPerSecond;
                replyFrames += replies.Frames;
                replyBytes += replies.Bytes;
                requestBytes += sentBytes;
                totalRequests += requests;
            }
            if (wire > 0) {
                const double n = double(state.iterations());
                state.counters["wire_ratio"] = measured / wire;
                state.counters["wire_ms"] = 1000.0 * wire / n;
                state.counters["requests"] = double(totalRequests) / n;
                state.counters["request_bytes"] = double(requestBytes) / n;
                state.counters["reply_bytes"] = double(replyBytes) / n;
                // Acknowledgements the meter sends before each reply: on the
                // wire too, though not part of the page.
                state.counters["ack_ms"] = 1000.0 * double(totalRequests) / n * 9 / TSimMeter::BytesPerSecond;
            }
            sel.Close();
        }
        commander.DockForms()[DockSave] = nullptr;
    }
    THidBuses::Unregister(bus.get());
    THidBuses::SetSystemBusEnabled(true);
}

} // namespace

BENCHMARK(BM_SavedPageDownload)->Iterations(BenchSize(5, 1))->UseManualTime()->Unit(benchmark::kMillisecond);
