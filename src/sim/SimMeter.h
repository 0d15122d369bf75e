#pragma once
// A simulated meter at the far end of the bridge's UART. It speaks the whole
// protocol: acknowledges commands, streams live readings in every variant,
// follows mode/range/REL/Max-Min/Hold commands, keeps saved readings and
// recordings. Paced: real time, bytes leave at the 9600-baud rate (960 B/s).
// Unpaced: a virtual clock moved only by Advance(), for deterministic tests.
// This class keeps the clock, the lock and the recording in progress; its
// parts do the rest: TSimLink the paced bytes to the host, TSimMeasurement
// the input and its plain reading, TSimReadingBuilder Max/Min, Hold and the
// other display states, TSimCommandTable the commands, TSimMemory the stored
// readings and recordings.
#include "SimCommandTable.h"
#include "SimFrameSplitter.h"
#include "SimLink.h"
#include "SimMeasurement.h"
#include "SimMemory.h"
#include "SimReadingBuilder.h"
#include "UartPeer.h"

#include "protocol/Reading.h"

#include <QDateTime>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class TSimMeter : public TUartPeer {
public:
    static constexpr int ReadingPeriodMs = 300;
    static constexpr int BytesPerSecond = TSimLink::BytesPerSecond;
    static constexpr size_t MaxSamples = 100000; // of one recording

    explicit TSimMeter(bool Paced = true, uint32_t Seed = 0x417A);
    ~TSimMeter() override;
    TSimMeter(const TSimMeter&) = delete;
    TSimMeter& operator=(const TSimMeter&) = delete;

    // TUartPeer
    void FromHost(const uint8_t* Data, size_t Size) override;
    size_t ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs) override;
    // The chip's rate, as the chip was set (the meter's own stays 9600: a
    // chip set otherwise makes garbage of both directions).
    void SetBaudRate(uint32_t Baud) override;
    void Purge() override;
    uint32_t LineBaud() const override { return 9600; }
    size_t Waiting() const override;

    // Clock. Unpaced only: moves the virtual clock and produces what fell due.
    void Advance(int ms);
    bool Paced() const { return FPaced; }
    int64_t NowMs() const; // meter time since power-up
    uint32_t PackedNow() const;
    // The meter's own date and time at power-up (its clock is set to local time).
    void SetClockStart(const QDateTime& dt);
    // Unpaced only: bytes leave at the link's rate on the virtual clock as
    // they do in real time (off by default: everything is there at once).
    void SetLinkPaced(bool on);

    // Fault injection: applied to the next outgoing frame with this reply
    // code (any code when -1).
    void DropNextReply(int Code = -1);
    void CorruptNextChecksum(int Code = -1);
    // Sends only the first KeepBytes of the frame (half of it when 0).
    void CutNextFrame(int Code = -1, size_t KeepBytes = 0);
    void InjectFrame(uint8_t Code, const std::vector<uint8_t>& Payload);
    void InjectBytes(const std::vector<uint8_t>& Bytes);

    // Direct state for tests (as if set on the meter's own keys). SetState
    // takes any code, even one the meter would refuse from the program.
    void SetState(uint16_t Code, uint8_t Range, bool AutoRange);
    void SetExtraFlags(uint16_t Flags); // or-ed into every reading (Hv, LEAD_X, Cap_Dc...)
    void SetCompare(std::optional<TSimCompare> Compare);
    // Fixes the input in base units (V, A, ohm, F, Hz, s, degree C); nullopt
    // brings back the slowly wandering signal.
    void SetInput(std::optional<double> BaseValue);
    void SetStreaming(bool on);
    // Stores a finished recording as the meter's last one (nothing when its
    // memory already holds MaxRecordings).
    void AddRecording(TSimRecording Rec);

    // What the meter is doing, all taken under one lock so the parts agree.
    struct TSnapshot {
        bool Streaming = false;
        uint16_t MeasureCode = 0;
        uint8_t Range = 0;
        bool Auto = false;
        bool Rel = false;
        float RelValue = 0; // in the present range's unit
        bool Hold = false;
        bool MaxMin = false;
        bool Recording = false;
        size_t SaveCount = 0;
        size_t RecordingCount = 0;
        size_t BadCommandFrames = 0;
        uint32_t Baud = 0;
        // Bytes ready for the host now, and all bytes not yet taken by it.
        size_t AvailableBytes = 0;
        size_t QueuedBytes = 0;
        // True while a reader waits in ToHost for bytes to come.
        bool ReaderWaiting = false;
    };
    TSnapshot Snapshot() const;

    // One part of the snapshot each.
    bool Streaming() const { return Snapshot().Streaming; }
    uint16_t MeasureCode() const { return Snapshot().MeasureCode; }
    uint8_t Range() const { return Snapshot().Range; }
    bool Auto() const { return Snapshot().Auto; }
    bool Rel() const { return Snapshot().Rel; }
    float RelValue() const { return Snapshot().RelValue; }
    bool Hold() const { return Snapshot().Hold; }
    bool MaxMin() const { return Snapshot().MaxMin; }
    bool Recording() const { return Snapshot().Recording; }
    size_t SaveCount() const { return Snapshot().SaveCount; }
    size_t RecordingCount() const { return Snapshot().RecordingCount; }
    size_t BadCommandFrames() const { return Snapshot().BadCommandFrames; }
    uint32_t Baud() const { return Snapshot().Baud; }
    size_t AvailableBytes() const { return Snapshot().AvailableBytes; }
    size_t QueuedBytes() const { return Snapshot().QueuedBytes; }
    bool ReaderWaiting() const { return Snapshot().ReaderWaiting; }

    std::optional<TSimRecording> RecordingAt(size_t Index1) const;
    // A stored reading with its stored time (HasSaveTime set).
    std::optional<TReading> SavedAt(size_t Index1) const;
    std::vector<TSimFrame> CommandLog() const;
    void ClearCommandLog();
    TReading LastReading() const;

private:
    struct TRunningRecording {
        bool Active = false;
        TSimRecording Rec;
        int64_t StartMs = 0;
        int64_t EndMs = 0;
        int64_t NextSampleMs = 0;
    };
    using Clock = std::chrono::steady_clock;
    using TPayload = TSimCommandTable::TPayload;
    using TReplies = std::vector<TSimReply>;

    int64_t ClockMsLocked() const;
    uint32_t PackedAtLocked(int64_t ms) const;
    void UpdateLocked(int64_t now);
    void TickLocked(int64_t t);
    void TakeSampleLocked(int64_t t);
    void FinishRecordingLocked(int64_t t);
    TReading BuildReadingLocked(int64_t t);
    int64_t NextOutputDueLocked() const;
    void ChangeModeLocked(uint16_t code, int64_t now);
    void PreloadLocked();

    // The command table's handlers, called under the lock.
    void AddCommands();
    bool OnChangeMode(const TPayload& p, int64_t now);
    bool OnChangeRange(const TPayload& p);
    bool OnSetRelValue(const TPayload& p, int64_t now);
    bool OnSetMaxMin(const TPayload& p, int64_t now);
    bool OnGetData(const TPayload& p);
    bool OnSave(int64_t now);
    bool OnGetSave(const TPayload& p, TReplies& replies) const;
    bool OnGetCount(uint8_t command, size_t count, TReplies& replies) const;
    bool OnStartTrend(const TPayload& p, int64_t now);
    bool OnStopTrend(int64_t now);
    bool OnGetTrendDesc(const TPayload& p, TReplies& replies) const;
    bool OnGetTrendSample(const TPayload& p, TReplies& replies) const;
    bool OnHold(const TPayload& p);

    const bool FPaced;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    int FWaitingReaders = 0;
    Clock::time_point FStart;
    int64_t FVirtualMs = 0;
    QDateTime FClockStart; // meter-local date-time at power-up, kept as UTC fields
    uint32_t FBaud = 9600;

    TSimLink FLink;
    int64_t FNextTickMs = 0;
    TSimFrameSplitter FSplitter { 64 };
    std::vector<TSimFrame> FCommandLog;
    TSimCommandTable FCommands;

    TSimMeasurement FMeasurement;
    TSimReadingBuilder FBuilder;
    TSimMode FMode;
    bool FStreaming = false;
    TReading FLast;

    TSimMemory FMemory;
    TRunningRecording FRec;
};
