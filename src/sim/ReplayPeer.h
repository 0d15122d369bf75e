#pragma once
// The far end of a replay cable: plays back the bytes the meter sent in a
// captured session ("<" lines of a traffic capture) with their timing,
// whatever the program writes. The capture is read as it plays, so its
// length costs no memory.
#include "sim/UartPeer.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Event times beyond this (about 31 years) are refused; with them no
// replay speed can take a due time past the clock's range.
constexpr double MaxReplaySeconds = 1e9;

struct TReplayEvent {
    double Time = 0; // seconds since connecting
    bool FromMeter = false; // "<"; else ">" (what the program wrote)
    std::vector<uint8_t> Bytes;
};

// The first bytes of a line as printable text, anything else as \xNN, for
// error messages that must not put raw binary on a terminal.
QString EscapedLine(QByteArrayView line);

// Reads the events of a capture one at a time. Blank lines and '#' comments
// are skipped; reading stops at the first malformed line.
class TReplayReader {
public:
    // Takes an open device (a file, or a buffer in tests).
    explicit TReplayReader(std::unique_ptr<QIODevice> device);
    // The next event; false at the end or at a malformed line (Error() then
    // names it).
    bool Next(TReplayEvent& event);
    // Back to the first line.
    void Rewind();
    bool AtEnd() const { return FEnded; }
    int BadLine() const { return FBadLine; }
    QString Error() const { return FError; }

private:
    std::unique_ptr<QIODevice> FDevice;
    int FLine = 0;
    bool FEnded = false;
    int FBadLine = 0;
    QString FError;
};

// Opens a capture file for reading; null with error set when it cannot be
// opened.
std::unique_ptr<TReplayReader> OpenReplay(const QString& path, QString* error);

// Checks a capture before anything is listed: its first event line must be
// well formed, and the meter must say something. error names the line.
bool CheckReplay(TReplayReader& reader, const QString& path, QString* error);

struct TReplayScript {
    std::vector<TReplayEvent> Events; // the meter's bytes, in file order
    // Set when a malformed line ended the script: its number and a message.
    int BadLine = 0;
    QString Error;
};

// The meter's events of a whole capture held in memory (tests, fuzzing).
TReplayScript ParseReplay(const QByteArray& text);

class TReplayPeer : public TUartPeer {
public:
    // Speed 1 plays as recorded, 2 twice as fast, 0 as fast as it is read.
    TReplayPeer(std::unique_ptr<TReplayReader> reader, double speed);

    void FromHost(const uint8_t*, size_t) override { }
    size_t ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs) override;
    // Opening the chip restarts the playback from its first event.
    void Purge() override;

    bool Finished() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point DueTime(double seconds) const;
    // Loads the next meter event into FCurrent unless one is there.
    bool Fetch();

    const std::unique_ptr<TReplayReader> FReader;
    const double FSpeed;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    TReplayEvent FCurrent;
    bool FHaveCurrent = false;
    size_t FOffset = 0; // bytes of FCurrent already delivered
    bool FStarted = false;
    bool FReported = false;
    Clock::time_point FStart;
};
