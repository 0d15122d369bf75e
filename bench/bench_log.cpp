// Record log: appending readings, memory per row, saving and loading files.
#include "log/Record.h"
#include "log/RecordFile.h"
#include "log/RecordStats.h"
#include "protocol/Protocol.h"
#include "protocol/Reading.h"

#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint16_t CodeVDC = 0x3111, CodeVAC = 0x1111;

std::vector<uint8_t> Frame(float v, uint16_t flags = 0, uint16_t code = CodeVDC)
{
    TReading r;
    r.Flags = flags;
    r.MeasureCode = code;
    r.Range = 2;
    r.Main.Value = v;
    r.Main.Vst = 0x30;
    r.Main.Unit = "V";
    r.Aux1.Value = 50;
    r.Aux1.Vst = 0x10;
    r.Aux1.Unit = "Hz";
    std::vector<uint8_t> b { Reply::Reading };
    const auto p = EncodeReadingPayload(r);
    b.insert(b.end(), p.begin(), p.end());
    b.push_back(0);
    b.push_back(0);
    return b;
}

// A log of `rows` rows built the way the meter fills it: the first reading
// of the function is its first row.
void Fill(TfrmRecord& log, int rows)
{
    // Each reading is decoded from its frame, as the engine hands it over.
    const auto take = [&log](const std::vector<uint8_t>& frame) {
        if (const std::optional<TReading> r = DecodeReading(frame.data(), uint32_t(frame.size())))
            log.Display(*r);
    };
    auto frame = Frame(0, ReadingFlag::Aux1);
    for (int i = 0; i < rows; ++i) {
        const float v = float(i % 6000) / 1000.0f;
        std::memcpy(frame.data() + 6, &v, 4);
        take(frame);
    }
}

} // namespace

// Appends readings through Display up to a million rows. No chart is wired,
// so this is the log's own cost per row.
// Without the statistics strip; BM_RecordLogAppendWithStats shows it.
static void RecordLogAppend(benchmark::State& state, bool withStats)
{
    const int rows = int(state.range(0));
    double bytesPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto log = std::make_unique<TfrmRecord>();
        log->SetStatsShown(withStats);
        state.ResumeTiming();
        Fill(*log, rows);
        state.PauseTiming();
        bytesPerRow = double(log->Model()->Store().MemoryBytes()) / double(log->RecordCount());
        log.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["ns_per_row"] = benchmark::Counter(double(rows) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(int64_t(rows) * state.iterations());
}

static void BM_RecordLogAppend(benchmark::State& state) { RecordLogAppend(state, false); }
BENCHMARK(BM_RecordLogAppend)->Arg(BenchSize(100000, 1000))->Arg(BenchSize(1000000, 2000))->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the statistics strip shown: each row is also folded into the
// running figures.
static void BM_RecordLogAppendWithStats(benchmark::State& state) { RecordLogAppend(state, true); }
BENCHMARK(BM_RecordLogAppendWithStats)->Arg(BenchSize(100000, 1000))->Arg(BenchSize(1000000, 2000))->Unit(benchmark::kMillisecond)->Iterations(1);

// The statistics' own share of a row: folding a million stored rows in.
static void BM_RecordStatsAdd(benchmark::State& state)
{
    TfrmRecord log;
    log.SetStatsShown(false);
    Fill(log, int(state.range(0)));
    const TRecordStore& store = log.Model()->Store();
    for (auto _ : state) {
        TRecordStats stats;
        for (int i = 0; i < store.Count(); ++i)
            stats.Add(store, i);
        benchmark::DoNotOptimize(stats.Mean());
    }
    state.counters["ns_per_row"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordStatsAdd)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond);

static void BM_RecordFileSave(benchmark::State& state)
{
    QTemporaryDir dir;
    TfrmRecord log;
    Fill(log, int(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("bench.xls"));
    for (auto _ : state) {
        if (!log.SaveToFile(path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK(BM_RecordFileSave)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RecordFileLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xls"));
    {
        TfrmRecord log;
        Fill(log, int(state.range(0)));
        if (!log.SaveToFile(path))
            state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto log = std::make_unique<TfrmRecord>();
        state.ResumeTiming();
        // The timing may not be paused once the run is marked failed.
        if (!log->LoadFromFile(path) || log->RecordCount() != state.range(0)) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        log.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK(BM_RecordFileLoad)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond)->Iterations(3);

// A change of function with a full table: what the main thread spends
// before the new function's first row is in (the rows' copy for their
// backup); the file is written on another thread, outside the timing.
static void BM_RecordFunctionChange(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto log = std::make_unique<TfrmRecord>();
        log->SetBackupFolder(dir.filePath(QStringLiteral("backup")));
        Fill(*log, int(state.range(0)));
        const auto frame = Frame(1, 0, CodeVAC);
        const std::optional<TReading> vac = DecodeReading(frame.data(), uint32_t(frame.size()));
        state.ResumeTiming();
        if (!vac || !log->Display(*vac)) {
            state.SkipWithError("the reading was refused");
            break;
        }
        state.PauseTiming();
        const bool running = log->BackupRunning();
        log->FinishBackup();
        if (!running || log->RecordCount() != 1) {
            state.SkipWithError("the old rows were not backed up");
            break;
        }
        log.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordFunctionChange)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond)->Iterations(BenchSize(3, 1));

// The grid jumping to the far end of a million rows.
static void BM_RecordGridScrollTo(benchmark::State& state)
{
    TfrmRecord log;
    log.resize(900, 600);
    Fill(log, int(state.range(0)));
    log.Model()->Flush();
    QTableView* grid = log.Grid();
    int row = 0;
    for (auto _ : state) {
        row = (row + 499999) % log.RecordCount();
        grid->scrollTo(log.Model()->index(row, 0));
        benchmark::DoNotOptimize(grid->rowAt(0));
    }
}
BENCHMARK(BM_RecordGridScrollTo)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMicrosecond);
