#include "SendCmdThread.h"

TSendCmdThread::TSendCmdThread(const TSampleCursor& Cursor, std::shared_ptr<TManualResetEvent> SampleSignal,
    TSend Send, int RepeatMs)
    : FCursor(Cursor)
    , FSignal(std::move(SampleSignal))
    , FSend(std::move(Send))
    , FRepeatMs(RepeatMs)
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
        // A wait that runs out means no answer came: ask again.
        FSignal->Wait(std::chrono::milliseconds(FRepeatMs));
        if (FTerminated)
            return;
        // Cleared before the index is read: a block handled meanwhile sets
        // it again rather than being lost, and its new index is the one read.
        FSignal->Reset();
        const uint32_t next = FCursor.SampleReadIndex;
        if (next > FCursor.SampleCount)
            return;
        if (FSend)
            FSend(FCursor.CurrIndex, next);
    }
}
