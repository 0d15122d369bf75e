#include "TrendDownload.h"

using namespace TrendLayout;

TTrendDownload::TTrendDownload(QObject* parent)
    : QObject(parent)
{
    tmrRepeat.setInterval(DefaultRepeatMs);
    connect(&tmrRepeat, &TClockTimer::timeout, this, &TTrendDownload::RepeatFired);
}

TTrendDownload::~TTrendDownload()
{
    if (FSendCmdThread)
        FSendCmdThread->Finish();
}

void TTrendDownload::SetSampleCount(uint32_t v)
{
    FCursor.SampleCount = v;
    FCursor.SampleReadIndex = 1;
}

void TTrendDownload::EndWorker()
{
    FRunning = false;
    tmrRepeat.stop();
    FRepeatNum = 0;
    if (FSendCmdThread)
        FSendCmdThread->Finish();
}

bool TTrendDownload::StopWorker()
{
    if (!FSendCmdThread)
        return false;
    EndWorker();
    return true;
}

bool TTrendDownload::HandleDescription(const uint8_t* Data, uint32_t Size, uint16_t Record)
{
    // A loaded recording is shown until the user leaves it: nothing from
    // the meter replaces it meanwhile.
    if (FIsLoadMode)
        return false;
    return TakeDescription(Data, Size, Record);
}

bool TTrendDownload::TakeDescription(const uint8_t* Data, uint32_t Size, uint16_t Record)
{
    const auto desc = TTrendDescription::Decode(Data, Size);
    if (!desc)
        return false; // too short: read nothing, change nothing
    FDescData = TrendFile::StoredDescription(Data, Size);
    FDescription = desc;
    EndWorker();
    FSendCmdThread.reset();
    SampleSignal.reset();
    FPoints.clear();
    FPoints.shrink_to_fit();
    FFromMeter = !FIsLoadMode;
    {
        std::lock_guard g(FRequestLock);
        // Requests still unanswered: the meter answers them after this
        // description when they went out after its request.
        const bool open = FRequestedIndex != 0 && FRequestedIndex == FCursor.SampleReadIndex;
        FStaleBlocks += open ? FRequestsOfIndex : 0;
        FRequestedIndex = 0;
        FRequestsOfIndex = 0;
    }
    // Second answers to the last block's repeated request may come or may
    // have been lost: they are told by their records, so that a lost one
    // does not cost the new download its first block.
    if (FAnswersOwed > 0) {
        FStaleCopies = FAnswersOwed;
        FStaleCopyOf = FLastBlock;
    }
    FLastBlock.clear();
    FAnswersOwed = 0;
    if (FFromMeter) {
        // The samples come from the recording this description is of, even
        // when another is selected before the download ends.
        FCursor.Record = Record;
        FCursor.SampleReadIndex = 1;
        SampleSignal = std::make_shared<TManualResetEvent>(true);
        FSendCmdThread = std::make_unique<TSendCmdThread>(
            FCursor, SampleSignal, [this](uint16_t Record, uint32_t Sample) { return SendRequest(Record, Sample); });
    }
    SetSampleCount(desc->Samples);
    FSampleData.Reset(desc->Samples);
    if (FEvents)
        FEvents->DescriptionArrived(*desc);
    if (FFromMeter) {
        if (desc->Samples == 0) {
            // Nothing to ask for: done at once rather than waiting with the
            // toolbar off for blocks that never come.
            EndWorker();
            if (FEvents)
                FEvents->Completed();
        } else {
            FRunning = true;
            FSendCmdThread->Start();
            tmrRepeat.start();
        }
    }
    return true;
}

bool TTrendDownload::SendRequest(uint16_t Record, uint32_t Sample)
{
    std::lock_guard g(FRequestLock);
    // A block taken meanwhile moved the index on; its signal brings the
    // worker back for the new one.
    if (Sample != FCursor.SampleReadIndex)
        return false;
    if (Sample == FRequestedIndex) {
        ++FRequestsOfIndex;
    } else {
        FRequestedIndex = Sample;
        FRequestsOfIndex = 1;
    }
    return FSend && FSend(Record, Sample);
}

bool TTrendDownload::HandleSamples(const uint8_t* Data, uint32_t Size)
{
    // Only the recording the meter is sending takes its blocks: never a
    // loaded one, in load mode or after it. Such a block still answers a
    // request of the download before: that answer is owed no more, or the
    // next download would drop its own first block in its place.
    if (FIsLoadMode || !FFromMeter) {
        if (Data && Size >= BlockHeadSize && Data[0] == SampleCode && !DropStale(Data, Size) && FStaleBlocks > 0)
            --FStaleBlocks;
        return false;
    }
    return TakeSamples(Data, Size, false);
}

bool TTrendDownload::DropStale(const uint8_t* Data, uint32_t Size)
{
    if (FStaleCopies == 0)
        return false;
    const uint32_t n = Data[1];
    if (Size < BlockHeadSize + n * RecordSize
        || QByteArray::fromRawData(reinterpret_cast<const char*>(Data + BlockHeadSize), qsizetype(n * RecordSize))
            != FStaleCopyOf)
        return false;
    --FStaleCopies;
    return true;
}

bool TTrendDownload::TakeSamples(const uint8_t* Data, uint32_t Size, bool FromFile)
{
    if (!Data || Size < BlockHeadSize || Data[0] != SampleCode)
        return false;
    const uint32_t n = Data[1];
    if (Size < BlockHeadSize + n * RecordSize)
        return false; // shorter than the records it announces
    const uint8_t* records = Data + BlockHeadSize;
    if (n == 0 || FSampleData.Free() == 0)
        return false; // nothing to keep: the request is repeated or given up
    if (!FromFile && DropStale(Data, Size))
        return false; // the second answer to the download before's last request
    if (!FromFile && FStaleBlocks > 0) {
        --FStaleBlocks; // the answer to a request of the download before
        return false;
    }
    const QByteArray block(reinterpret_cast<const char*>(records), qsizetype(n * RecordSize));
    if (!FromFile && FAnswersOwed > 0 && block == FLastBlock) {
        --FAnswersOwed; // the second answer to a request sent twice
        return false;
    }
    if (FEvents)
        FEvents->BlockArriving();

    // Groups read back from a file carry their own filler bytes.
    const bool fileGroup = FromFile && Size >= BlockHeadSize + n * SlotSize;
    const uint32_t taken = FSampleData.Append(records, n, fileGroup ? records + n * RecordSize : nullptr);
    {
        std::lock_guard g(FRequestLock);
        FAnswersOwed = FRequestedIndex == FCursor.SampleReadIndex ? std::max(FRequestsOfIndex - 1, 0) : 0;
        FCursor.SampleReadIndex = FCursor.SampleReadIndex + taken;
    }
    FLastBlock = block;
    if (FEvents)
        FEvents->Progress(FCursor.SampleReadIndex - 1);
    // No reserve to the exact size here: per 250-sample group it would copy
    // every point so far each time (quadratic in a file's length).
    for (uint32_t k = 0; k < taken; ++k) {
        if (const auto p = TTrendRecord::Decode(records + k * RecordSize).Point())
            FPoints.push_back(*p);
    }
    if (FromFile || !Downloading())
        return true; // a file's group, or a late block after Stop or a give-up
    FRepeatNum = 0;
    if (FCursor.SampleReadIndex > FCursor.SampleCount) {
        EndWorker();
        if (FEvents)
            FEvents->Completed();
        return true;
    }
    tmrRepeat.start();
    SampleSignal->Set();
    return true;
}

void TTrendDownload::RepeatFired()
{
    if (!Downloading()) {
        tmrRepeat.stop();
        return;
    }
    // A whole repeat time without an answer: no earlier answer is still coming.
    FAnswersOwed = 0;
    FStaleBlocks = 0;
    FStaleCopies = 0;
    if (FRepeatNum >= MaxRepeats) {
        EndWorker();
        if (FEvents)
            FEvents->GaveUp();
        return;
    }
    ++FRepeatNum;
    SampleSignal->Set();
}

void TTrendDownload::FeedRecordData(const TrendFile::TRecordData& Rd)
{
    FIsLoadMode = true;
    TakeDescription(reinterpret_cast<const uint8_t*>(Rd.Description.constData()), uint32_t(Rd.Description.size()), 0);
    SetSampleReadIndex(1);
    SetSampleCount(Rd.SlotCount);
    QByteArray group;
    for (uint32_t at = 0; at < Rd.SlotCount; at += TrendFile::GroupSize) {
        const uint32_t g = std::min(TrendFile::GroupSize, Rd.SlotCount - at);
        group.resize(0);
        group.append(char(SampleCode));
        group.append(char(g));
        group.append(Rd.Slots.constData() + qsizetype(at) * SlotSize, qsizetype(g) * SlotSize);
        TakeSamples(reinterpret_cast<const uint8_t*>(group.constData()), uint32_t(group.size()), true);
    }
}
