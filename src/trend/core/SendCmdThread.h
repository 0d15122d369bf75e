#pragma once
// The download worker: asks the meter for one sample block at a time. It
// waits on SampleSignal (set by the GUI thread once a block is handled),
// clears it and sends the next request; without an answer it sends the same
// request again after the repeat time.
#include "protocol/ManualResetEvent.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// What the worker reads of the download; written by the GUI thread.
struct TSampleCursor {
    std::atomic<uint16_t> CurrIndex { 0 };
    std::atomic<uint32_t> SampleCount { 0 };
    std::atomic<uint32_t> SampleReadIndex { 1 };
};

class TSendCmdThread {
public:
    // Sends Cmd_GetTrendSample(record, sample); called on the worker thread.
    using TSend = std::function<bool(uint16_t Record, uint32_t Sample)>;

    // Created suspended: nothing runs before Start.
    TSendCmdThread(const TSampleCursor& Cursor, std::shared_ptr<TManualResetEvent> SampleSignal, TSend Send,
        int RepeatMs = 8000);
    ~TSendCmdThread(); // terminates and waits
    TSendCmdThread(const TSendCmdThread&) = delete;
    TSendCmdThread& operator=(const TSendCmdThread&) = delete;

    void Start();
    void Terminate() { FTerminated = true; }
    // Ends the worker: the termination request, the signal so that a
    // waiting worker wakes at once, and the wait for its end.
    void Finish();
    bool Started() const { return FThread.joinable() || FDone; }

private:
    void Execute();

    const TSampleCursor& FCursor;
    std::shared_ptr<TManualResetEvent> FSignal;
    TSend FSend;
    int FRepeatMs;
    std::atomic<bool> FTerminated { false };
    bool FDone = false;
    std::thread FThread;
};
