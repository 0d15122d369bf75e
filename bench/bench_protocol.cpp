// Throughput of the receive path: reassembly, checksum, routing and the
// decoding of every reading, on a stream cut into chunks of random size.
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/Reading.h"

#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Builds a random reading. The flags come from one of ten optional-block layouts, plus any mix of
// the Rel, Hold, Auto and Hv bits, so encoded frames differ in length.
TReading MakeReading(std::mt19937& rng)
{
    using namespace ReadingFlag;
    static const uint16_t variants[] = { 0, Aux1, Aux2 | Bar, Aux1 | Aux2 | Aux3 | Bar, COMP, COMP | Bar, Record_,
        Record_ | Bar, MaxMin, MaxMin | COMP };
    TReading r;
    // The mask keeps only those four mode bits of the random word; every other flag comes from the
    // chosen layout.
    r.Flags = static_cast<uint16_t>(variants[rng() % std::size(variants)] | (rng() & (Rel | Hold | Auto | Hv)));
    r.MeasureCode = 0x3111;
    r.Range = static_cast<uint8_t>(1 + rng() % 4);
    // The main value runs from 0 to 59.999; for example, 12345 from the generator becomes 12.345.
    r.Main = { static_cast<float>(rng() % 60000) / 1000.0f, 0x30, "VDC" };
    r.Aux1 = { 50.0f, 0x20, "Hz" };
    r.Aux2 = { 1.0f, 0x10, "mV" };
    r.Aux3 = { -1.0f, 0x31, "k~" };
    r.BarValue = r.Main.Value;
    r.BarUnit = "V";
    r.COMPValue1 = 10;
    r.COMPValue2 = 1;
    r.RecordSamples = rng();
    r.MaxMinUnit = "VDC";
    return r;
}

// Counts the readings that decode and sums a few of their values; the sum goes to DoNotOptimize,
// so the decoding cannot be dropped.
struct TDecodingReceiver : TReceiver {
    uint64_t Readings = 0;
    double Sum = 0;
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        if (const auto r = DecodeReading(Data, Size)) {
            ++Readings;
            Sum += r->Main.Value + r->Aux1.Value + r->BarValue + r->COMPValue1;
        }
    }
};

void BM_ProtocolStream(benchmark::State& state)
{
    std::mt19937 rng(417);
    std::vector<uint8_t> stream;
    size_t frames = 0;
    // Appends whole frames until the stream reaches at least 1 MiB (16 KiB in a smoke run); frames
    // counts them for the loss check after the loop.
    while (stream.size() < size_t(BenchSize(1 << 20, 1 << 14))) {
        const std::vector<uint8_t> frame = BuildFrame(2, EncodeReadingPayload(MakeReading(rng)));
        stream.insert(stream.end(), frame.begin(), frame.end());
        ++frames;
    }
    std::vector<uint32_t> cuts;
    for (size_t pos = 0; pos < stream.size();) {
        // Chunk sizes run from 1 to 64, and the last is clipped to what remains: with 10 bytes
        // left and a draw of 40, the chunk is 10. The cuts are drawn before the timing starts.
        const uint32_t n = std::min<uint32_t>(1 + rng() % 64, static_cast<uint32_t>(stream.size() - pos));
        cuts.push_back(n);
        pos += n;
    }

    TCommander commander;
    TDecodingReceiver receiver;
    // Readings are routed to the receiver in the DockLCD slot.
    commander.DockForms()[DockLCD] = &receiver;
    for (auto _ : state) {
        const uint8_t* p = stream.data();
        for (const uint32_t n : cuts) {
            commander.Receive(p, n);
            p += n;
        }
    }
    // Each iteration feeds the whole stream again, so the expected count is frames times
    // iterations; a frame lost in reassembly makes them differ.
    if (receiver.Readings != frames * state.iterations())
        state.SkipWithError("readings lost");
    benchmark::DoNotOptimize(receiver.Sum);
    state.SetBytesProcessed(static_cast<int64_t>(stream.size()) * state.iterations());
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProtocolStream)->Unit(benchmark::kMillisecond);

// Live readings every 300 ms at the link's 960 bytes/s, handed over in
// 16-byte chunks as they come off the line, with one bit of one reading's
// length field flipped: for every one of the 16 bits, the longest time
// without a reading dispatched (ms, on the stream's clock) and the readings
// that never arrived. The counters are the worst flip's.
void BM_DamagedLengthStall(benchmark::State& state)
{
    constexpr int Readings = 40, Damaged = 20, PeriodMs = 300, BytesPerSecond = 960, ChunkBytes = 16;
    std::mt19937 rng(417);
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < Readings; ++i)
        frames.push_back(BuildFrame(2, EncodeReadingPayload(MakeReading(rng))));
    struct TStampingReceiver : TReceiver {
        double Now = 0;
        std::vector<double> Times;
        void Receive(const uint8_t* Data, uint32_t Size) override
        {
            if (DecodeReading(Data, Size))
                Times.push_back(Now);
        }
    };
    double worstStall = 0;
    int worstLost = 0;
    for (auto _ : state) {
        for (int bit = 0; bit < 16; ++bit) {
            // A fresh engine and receiver for each flipped bit, so no partial frame from the
            // previous run is carried over.
            TCommander commander;
            TStampingReceiver receiver;
            commander.DockForms()[DockLCD] = &receiver;
            for (int i = 0; i < Readings; ++i) {
                // A copy, so the flip touches only this run's frame.
                std::vector<uint8_t> frame = frames[size_t(i)];
                if (i == Damaged)
                    frame[2 + bit / 8] ^= uint8_t(1 << (bit % 8));
                for (size_t at = 0; at < frame.size(); at += ChunkBytes) {
                    const size_t n = std::min<size_t>(ChunkBytes, frame.size() - at);
                    // The time at which the chunk's last byte arrives: for reading 3, a chunk
                    // ending at byte 32 is stamped 900 + 32 × 1000 / 960 ≈ 933.3 ms.
                    receiver.Now = i * PeriodMs + double(at + n) * 1000.0 / BytesPerSecond;
                    commander.Receive(frame.data() + at, uint32_t(n));
                }
            }
            double stall = 0;
            // The stall is the largest gap between two consecutive dispatched readings.
            for (size_t k = 1; k < receiver.Times.size(); ++k)
                stall = std::max(stall, receiver.Times[k] - receiver.Times[k - 1]);
            worstStall = std::max(worstStall, stall);
            // Lost readings are those never decoded; the worst result over all 16 bits is kept.
            worstLost = std::max(worstLost, Readings - int(receiver.Times.size()));
        }
    }
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["readings_lost"] = worstLost;
}
BENCHMARK(BM_DamagedLengthStall)->Unit(benchmark::kMillisecond);

} // namespace
