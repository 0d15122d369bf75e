#pragma once
// The meter's sending half of the UART: frames and bytes queue up and leave
// at the line's rate (960 bytes a second) on the meter's clock, or all at
// once when unpaced. Faults for tests (a lost, corrupted or cut frame) are
// applied as a frame goes out. Not thread-safe: the meter holds its lock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TSimLink {
public:
    static constexpr int BytesPerSecond = 960; // 9600 baud, 10 bits a byte
    // Bytes the meter lets pile up for a host that does not read, then it
    // drops further frames as a full UART FIFO would.
    static constexpr size_t MaxQueuedBytes = 256 * 1024;
    static constexpr int64_t Never = INT64_MAX;

    explicit TSimLink(bool Paced) : FPaced(Paced) { }

    // Paced: bytes are released at the line's rate from t on. Unpaced:
    // everything queued is there at once.
    void SetPaced(bool on, int64_t t);
    bool Paced() const { return FPaced; }

    // Releases what the line carried by t.
    void Transmit(int64_t t);
    // When the reader is next worth waking for released bytes (Never: idle).
    int64_t NextReleaseMs() const;

    void Enqueue(const std::vector<uint8_t>& bytes, int64_t t);
    // Frames the payload and queues it, unless a pending fault takes it.
    void SendFrame(uint8_t code, const std::vector<uint8_t>& payload, int64_t t);

    enum class TFault { Drop, Corrupt, Cut };
    // Applies to the next frame with this code (any code when -1); Cut
    // keeps the first Keep bytes (half the frame when 0).
    void AddFault(TFault Kind, int Code, size_t Keep = 0);

    // Moves up to Max released bytes to Buffer.
    size_t Take(uint8_t* Buffer, size_t Max);
    size_t Available() const { return static_cast<size_t>(FReleased - FRead); }
    size_t Queued() const { return FOut.size(); }
    // Bytes queued but not yet on the wire.
    uint64_t InFlight() const { return FEnqueued - FReleased; }
    // Drops everything not yet read.
    void Purge();

private:
    struct TPendingFault {
        TFault Kind;
        int Code;
        size_t Keep;
    };

    bool FPaced;
    // [FRead, FEnqueued) are queued; [FRead, FReleased) may be read by the
    // host. Counters are totals since power-up.
    std::deque<uint8_t> FOut;
    uint64_t FEnqueued = 0, FReleased = 0, FRead = 0;
    int64_t FBusyStartMs = 0; // start of the link's present busy spell
    uint64_t FBusyBase = 0; // FReleased at that start
    std::vector<TPendingFault> FFaults;
};
