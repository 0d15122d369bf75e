#pragma once
// The far end of a replay cable: plays back the bytes the meter sent in a
// captured session ("<" lines of a traffic capture) with their timing,
// whatever the program writes.
#include "sim/UartPeer.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

struct TReplayEvent {
    double Time = 0; // seconds since connecting
    std::vector<uint8_t> Bytes;
};

struct TReplayScript {
    std::vector<TReplayEvent> Events; // the meter's bytes, in file order
    // Set when a malformed line ended the script: its number and a message.
    int BadLine = 0;
    QString Error;
};

// Parses a capture. Blank lines and '#' comments are skipped, ">" events
// are not needed; parsing stops at the first malformed event line.
TReplayScript ParseReplay(const QByteArray& text);
bool LoadReplay(const QString& path, TReplayScript& script, QString* error);

class TReplayPeer : public TUartPeer {
public:
    // Speed 1 plays as recorded, 2 twice as fast, 0 as fast as it is read.
    TReplayPeer(TReplayScript script, double speed);

    void FromHost(const uint8_t*, size_t) override { }
    size_t ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs) override;
    // Opening the chip restarts the playback from its first event.
    void Purge() override;

    bool Finished() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point DueTime(size_t index) const;

    const TReplayScript FScript;
    const double FSpeed;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    size_t FNext = 0; // next event
    size_t FOffset = 0; // bytes of it already delivered
    bool FStarted = false;
    bool FReported = false;
    Clock::time_point FStart;
};
