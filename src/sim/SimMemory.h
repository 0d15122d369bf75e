#pragma once
// The simulated meter's memory: readings stored with the Save key or
// command, and finished recordings with their samples. Numbers are 1-based
// as the commands count them; every index from outside is checked.
#include "protocol/Reading.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct TSimSample {
    float Value = 0;
    uint8_t Vst = 0;
    uint32_t Time = 0; // packed date-time
};

struct TSimRecording {
    QByteArray Name; // at most 10 characters
    QByteArray Unit;
    uint16_t Interval = 1; // seconds
    uint32_t PlannedSeconds = 0;
    uint32_t Duration = 0; // seconds actually recorded
    uint32_t StartTime = 0; // packed
    uint8_t Dot = 0;
    std::vector<TSimSample> Samples;
};

// Maximum, average and minimum over a recording's valid samples, each with
// its decimals/overload byte: an overload anywhere shows at the end of the
// scale it ran off; no valid sample gives the "no value" code 3.
struct TSimRecordingSummary {
    float Max = 0, Average = 0, Min = 0;
    uint8_t MaxVst = 0, AverageVst = 0, MinVst = 0;
};
TSimRecordingSummary SummarizeSimRecording(const TSimRecording& rec);

class TSimMemory {
public:
    static constexpr size_t MaxSaved = 1000;
    static constexpr size_t MaxRecordings = 32;
    static constexpr size_t SamplesPerBlock = 250;

    // False when the memory is full.
    bool Save(uint32_t PackedTime, const TReading& Reading);
    // The stored reading with its time (HasSaveTime set).
    std::optional<TReading> SavedAt(size_t Index1) const;
    size_t SaveCount() const { return FSaved.size(); }
    // Cmd::DeleteAllIndex empties the memory; false for no such reading.
    bool DeleteSaved(uint16_t Index1);

    bool RecordingsFull() const { return FRecordings.size() >= MaxRecordings; }
    // False when full.
    bool AddRecording(TSimRecording Rec);
    // A recording that ends: its place was free when it started.
    void FinishRecording(TSimRecording Rec) { FRecordings.push_back(std::move(Rec)); }
    const TSimRecording* RecordingAt(size_t Index1) const;
    size_t RecordingCount() const { return FRecordings.size(); }
    bool DeleteRecording(uint16_t Index1);
    // Up to SamplesPerBlock samples of a recording from sample First1 on;
    // nullopt when the recording or the sample does not exist.
    std::optional<std::vector<TSimSample>> SampleBlock(size_t Recording1, size_t First1) const;

private:
    struct TSaved {
        uint32_t Time;
        TReading Reading;
    };
    std::vector<TSaved> FSaved;
    std::vector<TSimRecording> FRecordings;
};
