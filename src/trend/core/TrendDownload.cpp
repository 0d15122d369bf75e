#include "TrendDownload.h"

using namespace TrendLayout;

TTrendDownload::TTrendDownload(QObject* parent)
    : QObject(parent)
{
    tmrTimeout.setInterval(10000);
    connect(&tmrTimeout, &QTimer::timeout, this, &TTrendDownload::TimeoutFired);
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

bool TTrendDownload::StopWorker()
{
    if (!FSendCmdThread)
        return false;
    FSendCmdThread->Finish();
    return true;
}

bool TTrendDownload::HandleDescription(const uint8_t* Data, uint32_t Size)
{
    const auto desc = TTrendDescription::Decode(Data, Size);
    if (!desc)
        return false; // too short: read nothing, change nothing
    FDescData = TrendFile::StoredDescription(Data, Size);
    FDescription = desc;
    if (FSendCmdThread) {
        FSendCmdThread->Finish();
        FSendCmdThread.reset();
        SampleSignal.reset();
    }
    FPoints.clear();
    FPoints.shrink_to_fit();
    if (!FIsLoadMode) {
        FCursor.SampleReadIndex = 1;
        SampleSignal = std::make_shared<TManualResetEvent>(true);
        FSendCmdThread = std::make_unique<TSendCmdThread>(FCursor, SampleSignal, FSend, FRepeatMs);
    }
    SetSampleCount(desc->Samples);
    FSampleData.Reset(desc->Samples);
    if (FEvents)
        FEvents->DescriptionArrived(*desc);
    if (!FIsLoadMode) {
        if (desc->Samples == 0) {
            // Nothing to ask for: done at once rather than waiting with the
            // toolbar off for blocks that never come.
            FSendCmdThread->Finish();
            if (FEvents)
                FEvents->Completed();
        } else {
            FSendCmdThread->Start();
        }
    }
    return true;
}

bool TTrendDownload::HandleSamples(const uint8_t* Data, uint32_t Size)
{
    if (!Data || Size < BlockHeadSize || Data[0] != SampleCode)
        return false;
    const uint32_t n = Data[1];
    if (Size < BlockHeadSize + n * RecordSize)
        return false; // shorter than the records it announces
    const uint8_t* records = Data + BlockHeadSize;
    if (n == 0 || FSampleData.Free() == 0)
        return false; // nothing to keep: the request is repeated or times out
    if (!FIsLoadMode && !FSampleData.Empty()) {
        // An answer to a request that went out twice brings samples that
        // are already stored: their times do not move on.
        const auto last = PackedToDateTime(FSampleData.LastRecord().Time);
        const auto first = PackedToDateTime(TTrendRecord::Decode(records).Time);
        if (last && first && *first <= *last)
            return false;
    }
    if (FEvents)
        FEvents->BlockArriving();
    tmrTimeout.start();

    // Groups read back from a file carry their own filler bytes.
    const bool fileGroup = FIsLoadMode && Size >= BlockHeadSize + n * SlotSize;
    const uint32_t taken = FSampleData.Append(records, n, fileGroup ? records + n * RecordSize : nullptr);
    FCursor.SampleReadIndex = FCursor.SampleReadIndex + taken;
    if (FEvents)
        FEvents->Progress(FCursor.SampleReadIndex - 1);
    FPoints.reserve(FPoints.size() + taken);
    for (uint32_t k = 0; k < taken; ++k) {
        if (const auto p = TTrendRecord::Decode(records + k * RecordSize).Point())
            FPoints.push_back(*p);
    }
    if (FIsLoadMode)
        return true;
    if (FCursor.SampleReadIndex > FCursor.SampleCount && FSendCmdThread) {
        FSendCmdThread->Finish();
        if (FEvents)
            FEvents->Completed();
    }
    if (SampleSignal)
        SampleSignal->Set();
    return true;
}

void TTrendDownload::FeedRecordData(const TrendFile::TRecordData& Rd)
{
    FIsLoadMode = true;
    HandleDescription(reinterpret_cast<const uint8_t*>(Rd.Description.constData()), uint32_t(Rd.Description.size()));
    SetSampleReadIndex(1);
    SetSampleCount(Rd.SlotCount);
    QByteArray group;
    for (uint32_t at = 0; at < Rd.SlotCount; at += TrendFile::GroupSize) {
        const uint32_t g = std::min(TrendFile::GroupSize, Rd.SlotCount - at);
        group.resize(0);
        group.append(char(SampleCode));
        group.append(char(g));
        group.append(Rd.Slots.constData() + qsizetype(at) * SlotSize, qsizetype(g) * SlotSize);
        HandleSamples(reinterpret_cast<const uint8_t*>(group.constData()), uint32_t(group.size()));
    }
}

void TTrendDownload::TimeoutFired()
{
    tmrTimeout.stop();
    const bool hadWorker = StopWorker();
    if (FEvents)
        FEvents->TimedOut(hadWorker);
}
