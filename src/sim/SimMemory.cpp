/*
 * Keeps saved readings and recordings in two vectors in insertion order, with 1-based numbers
 * checked against their sizes, and summarizes a recording's samples. Deleting one entry moves
 * every later one down a number.
 */
#include "SimMemory.h"

#include "SimMeasurement.h"

#include "protocol/Protocol.h"

#include <algorithm>

TSimRecordingSummary SummarizeSimRecording(const TSimRecording& rec)
{
    float mx = 0, mn = 0;
    double sum = 0;
    size_t valid = 0;
    bool olHigh = false, olLow = false;
    for (const TSimSample& s : rec.Samples) {
        const uint8_t ol = s.Vst & 0x0F;
        if (ol == Overload::Positive)
            olHigh = true;
        else if (ol == Overload::Negative)
            olLow = true;
        else if (ol == Overload::Valid) {
            // The first valid sample sets both Max and Min, so the starting 0 never leaks into
            // them.
            mx = valid ? std::max(mx, s.Value) : s.Value;
            mn = valid ? std::min(mn, s.Value) : s.Value;
            sum += s.Value;
            ++valid;
        }
    }
    const uint8_t dotBits = static_cast<uint8_t>(rec.Dot << 4);
    // With no valid sample, all three values get code 3 unless an overload shows, and Average is
    // 0.
    const uint8_t none = valid ? Overload::Valid : 3;
    TSimRecordingSummary out;
    out.Max = mx;
    // An overload wins over the valid maximum: samples 1, 2 and one positive overload give Max 2
    // with the positive code and Average 1.5 marked valid.
    out.MaxVst = dotBits | (olHigh ? Overload::Positive : none);
    out.Average = valid ? SimRoundTo(sum / valid, rec.Dot) : 0.0f;
    out.AverageVst = dotBits | none;
    out.Min = mn;
    out.MinVst = dotBits | (olLow ? Overload::Negative : none);
    return out;
}

bool TSimMemory::Save(uint32_t PackedTime, const TReading& Reading)
{
    // The memory is full at 1000 readings; each is stored with its packed time.
    if (FSaved.size() >= MaxSaved)
        return false;
    FSaved.push_back({ PackedTime, Reading });
    return true;
}

std::optional<TReading> TSimMemory::SavedAt(size_t Index1) const
{
    if (Index1 < 1 || Index1 > FSaved.size())
        return std::nullopt;
    TReading r = FSaved[Index1 - 1].Reading;
    r.HasSaveTime = true;
    r.SaveTime = FSaved[Index1 - 1].Time;
    return r;
}

bool TSimMemory::DeleteSaved(uint16_t Index1)
{
    // This is checked before the range test, so the delete-all number works even on an empty
    // memory.
    if (Index1 == Cmd::DeleteAllIndex) {
        FSaved.clear();
        return true;
    }
    if (Index1 < 1 || Index1 > FSaved.size())
        return false;
    FSaved.erase(FSaved.begin() + (Index1 - 1));
    return true;
}

bool TSimMemory::AddRecording(TSimRecording Rec)
{
    if (RecordingsFull())
        return false;
    FRecordings.push_back(std::move(Rec));
    return true;
}

const TSimRecording* TSimMemory::RecordingAt(size_t Index1) const
{
    if (Index1 < 1 || Index1 > FRecordings.size())
        return nullptr;
    return &FRecordings[Index1 - 1];
}

bool TSimMemory::DeleteRecording(uint16_t Index1)
{
    if (Index1 == Cmd::DeleteAllIndex) {
        FRecordings.clear();
        return true;
    }
    if (Index1 < 1 || Index1 > FRecordings.size())
        return false;
    FRecordings.erase(FRecordings.begin() + (Index1 - 1));
    return true;
}

std::optional<std::vector<TSimSample>> TSimMemory::SampleBlock(size_t Recording1, size_t First1) const
{
    const TSimRecording* rec = RecordingAt(Recording1);
    if (!rec || First1 < 1 || First1 > rec->Samples.size())
        return std::nullopt;
    // Counts what remains from First1: of 600 samples, starting at 501 gives 100 and starting at 1
    // gives 250.
    const size_t count = std::min(SamplesPerBlock, rec->Samples.size() - (First1 - 1));
    const auto from = rec->Samples.begin() + static_cast<std::ptrdiff_t>(First1 - 1);
    return std::vector<TSimSample>(from, from + static_cast<std::ptrdiff_t>(count));
}
