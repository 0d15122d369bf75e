#include "SendCmdThread.h"

TSendCmdThread::TSendCmdThread(const TSampleCursor& Cursor, std::shared_ptr<TManualResetEvent> SampleSignal, TSend Send)
    : FCursor(Cursor)
    , FSignal(std::move(SampleSignal))
    , FSend(std::move(Send))
{
}

TSendCmdThread::~TSendCmdThread() { Finish(); }

void TSendCmdThread::Start()
{
    if (!FThread.joinable() && !FDone)
        FThread = std::thread([this] { Execute(); });
}

void TSendCmdThread::Finish()
{
    Terminate();
    FSignal->Set();
    if (FThread.joinable()) {
        FThread.join();
        FDone = true;
    }
}

void TSendCmdThread::Execute()
{
    while (!FTerminated) {
        FWaiting = true;
        FSignal->Wait();
        FWaiting = false;
        if (FTerminated)
            break;
        // Cleared before the index is read: a block handled meanwhile sets
        // it again rather than being lost, and its new index is the one read.
        FSignal->Reset();
        const uint32_t next = FCursor.SampleReadIndex;
        if (next > FCursor.SampleCount)
            break;
        if (FSend)
            FSend(FCursor.Record, next);
    }
    FEnded = true;
}
