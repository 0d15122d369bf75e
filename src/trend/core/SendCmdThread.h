#pragma once
// The download worker: asks the meter for one sample block at a time. It
// waits on SampleSignal, clears it and sends the request for the next
// sample. The GUI thread sets the signal once a block is handled, and again
// when a request went unanswered for too long, so the worker asks again.
#include "protocol/ManualResetEvent.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// What the worker reads of the download; written by the GUI thread.
struct TSampleCursor {
    // The recording selected; a new selection may come while a download runs.
    std::atomic<uint16_t> CurrIndex { 0 };
    // The recording being downloaded: the selection when its description came.
    std::atomic<uint16_t> Record { 0 };
    std::atomic<uint32_t> SampleCount { 0 };
    std::atomic<uint32_t> SampleReadIndex { 1 };
};

class TSendCmdThread {
public:
    // Sends Cmd_GetTrendSample(record, sample); called on the worker thread.
    using TSend = std::function<bool(uint16_t Record, uint32_t Sample)>;

    // Created suspended: nothing runs before Start.
    TSendCmdThread(const TSampleCursor& Cursor, std::shared_ptr<TManualResetEvent> SampleSignal, TSend Send);
    ~TSendCmdThread(); // terminates and waits
    TSendCmdThread(const TSendCmdThread&) = delete;
    TSendCmdThread& operator=(const TSendCmdThread&) = delete;

    void Start();
    void Terminate() { FTerminated = true; }
    // Ends the worker: the termination request, the signal so that a
    // waiting worker wakes at once, and the wait for its end.
    void Finish();
    bool Started() const { return FThread.joinable() || FDone; }
    // Nothing left to do until the signal is set again: waiting with the
    // signal clear, or ended. Asked on the thread that sets the signal. The
    // signal is read first: only the worker clears it, after it stopped
    // waiting, so a clear signal and then a waiting worker mean the request
    // went out. Read the other way round, a worker that wakes between the
    // two reads looks idle before it sent anything.
    bool Idle() const
    {
        if (FEnded || !Started())
            return true;
        const bool signalled = FSignal->IsSet();
        return !signalled && FWaiting;
    }

private:
    void Execute();

    const TSampleCursor& FCursor;
    std::shared_ptr<TManualResetEvent> FSignal;
    TSend FSend;
    std::atomic<bool> FTerminated { false };
    std::atomic<bool> FWaiting { false };
    std::atomic<bool> FEnded { false };
    bool FDone = false;
    std::thread FThread;
};
