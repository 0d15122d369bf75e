#pragma once
// A simulated meter at the far end of the bridge's UART. It speaks the whole
// protocol: acknowledges commands, streams live readings in every variant,
// follows mode/range/REL/Max-Min/Hold commands, keeps saved readings and
// recordings. Paced: real time, bytes leave at the 9600-baud rate (960 B/s).
// Unpaced: a virtual clock moved only by Advance(), for deterministic tests.
#include "SimCatalog.h"
#include "SimFrameSplitter.h"
#include "UartPeer.h"

#include "protocol/Reading.h"

#include <QDateTime>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// Comparison setup made on the meter's own keys (no command sets it).
struct TSimCompare {
    uint8_t Mode = 0; // 0 inside, 1 outside, 2 below Value1, 3 above Value1
    float Value1 = 0; // upper limit, or the single limit of modes 2 and 3
    float Value2 = 0; // lower limit (modes 0 and 1)
};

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

class TSimMeter : public TUartPeer {
public:
    static constexpr int ReadingPeriodMs = 300;
    static constexpr int BytesPerSecond = 960; // 9600 baud, 10 bits a byte
    static constexpr size_t SamplesPerBlock = 250;
    static constexpr size_t MaxSaved = 1000;
    static constexpr size_t MaxRecordings = 32;
    static constexpr size_t MaxSamples = 100000;
    // Bytes the meter lets pile up for a host that does not read, then it
    // drops further frames as a full UART FIFO would.
    static constexpr size_t MaxQueuedBytes = 256 * 1024;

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
    struct TModeState {
        uint16_t Code = 0x3111;
        uint8_t Range = 1;
        bool Auto = true;
        bool RangeLocked = false;
        double RelRefBase = 0; // REL reference in base units (dB for the dB modes)
    };
    struct TMeasured {
        TReading Reading;
        uint8_t Range = 1;
        double MainBase = 0; // main quantity in base units, before REL
        double Factor = 1;
    };
    struct TMaxMinStats {
        bool Active = false;
        int64_t StartMs = 0;
        uint32_t Count = 0;
        double Sum = 0;
        float Max = 0, Min = 0;
        uint32_t MaxAt = 0, MinAt = 0;
        bool MaxOL = false, MinOL = false;
    };
    struct TRunningRecording {
        bool Active = false;
        TSimRecording Rec;
        int64_t StartMs = 0;
        int64_t EndMs = 0;
        int64_t NextSampleMs = 0;
    };
    enum class TFaultKind { Drop, Corrupt, Cut };
    struct TFault {
        TFaultKind Kind;
        int Code;
        size_t Keep;
    };

    using Clock = std::chrono::steady_clock;

    int64_t ClockMsLocked() const;
    uint32_t PackedAtLocked(int64_t ms) const;
    void UpdateLocked(int64_t now);
    void TickLocked(int64_t t);
    void TakeSampleLocked(int64_t t);
    void FinishRecordingLocked(int64_t t);
    TMeasured MeasureLocked(const TModeState& m, int64_t t) const;
    double InputLocked(const TSimFunction& f, int64_t t, int channel) const;
    double Noise(int64_t t, int channel) const;
    TReading BuildReadingLocked(int64_t t);

    void HandleFrameLocked(const TSimFrame& f, int64_t now);
    void AckLocked(uint8_t code, bool accepted, int64_t now);
    void SendCountLocked(uint8_t sub, size_t count, int64_t now);
    void SendFrameLocked(uint8_t code, const std::vector<uint8_t>& payload, int64_t t);
    void EnqueueLocked(const std::vector<uint8_t>& bytes, int64_t t);
    void TransmitLocked(int64_t t);
    int64_t NextOutputDueLocked() const;
    size_t AvailableLocked() const { return static_cast<size_t>(FReleased - FRead); }

    void ChangeModeLocked(uint16_t code, int64_t now);
    void PreloadLocked();

    const bool FPaced;
    const uint32_t FSeed;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    int FWaitingReaders = 0;
    Clock::time_point FStart;
    int64_t FVirtualMs = 0;
    QDateTime FClockStart; // meter-local date-time at power-up, kept as UTC fields
    bool FLinkPaced;
    uint32_t FBaud = 9600;

    // Outgoing bytes: [FRead, FEnqueued) are queued; [FRead, FReleased) may
    // be read by the host. Counters are totals since power-up.
    std::deque<uint8_t> FOut;
    uint64_t FEnqueued = 0, FReleased = 0, FRead = 0;
    int64_t FBusyStartMs = 0; // start of the link's present busy spell
    uint64_t FBusyBase = 0; // FReleased at that start

    int64_t FNextTickMs = 0;
    TSimFrameSplitter FSplitter { 64 };
    std::vector<TSimFrame> FCommandLog;
    std::vector<TFault> FFaults;

    TModeState FMode;
    bool FStreaming = false;
    bool FHold = false;
    std::optional<TReading> FHeld;
    TMaxMinStats FMaxMin;
    std::optional<TSimCompare> FCompare;
    std::optional<double> FInput;
    uint16_t FExtraFlags = 0;
    TReading FLast;

    struct TSaved {
        uint32_t Time;
        TReading Reading;
    };
    std::vector<TSaved> FSaved;
    std::vector<TSimRecording> FRecordings;
    TRunningRecording FRec;
};
