#pragma once
// Questions to the meter from a command: send a request, run the event loop
// until its answer came, and ask again when none comes in time. The counts
// of stored readings and recordings arrive through the meter session.
#include "CliLink.h"

#include <QString>

#include <functional>
#include <optional>

struct TAskTiming {
    int WaitMs = 2000; // for one answer
    int Tries = 3; // requests in all
};

// Sends with Send until Answered() holds, at most Timing.Tries times, each
// followed by a wait of Timing.WaitMs. Returns the exit status; on failure
// Error says "the meter did not " What ("send recording 2's description").
int AskMeter(TCliLink& Link, const std::function<bool()>& Send, const std::function<bool()>& Answered,
    const TAskTiming& Timing, const QString& What, QString& Error);

// Asks the meter to stop its live stream, as the desktop program does before
// a download, and waits for the acknowledgement (a meter that was not
// streaming acknowledges too). Nothing fails here: the download's own
// questions tell whether the meter answers.
void StopStreamForDownload(TCliLink& Link, const TAskTiming& Timing);

// The count replies while it lives.
class TCountListener {
public:
    explicit TCountListener(TMeterSession& Session);
    ~TCountListener();
    TCountListener(const TCountListener&) = delete;
    TCountListener& operator=(const TCountListener&) = delete;

    std::optional<uint16_t> Saved, Trends;

private:
    QMetaObject::Connection FSaved, FTrends;
};

// Whether the meter acknowledged the commands sent while it lives.
class TAckListener {
public:
    explicit TAckListener(TMeterSession& Session);
    ~TAckListener();
    TAckListener(const TAckListener&) = delete;
    TAckListener& operator=(const TAckListener&) = delete;

    // Forgets what came before the next command.
    void Reset() { Acked = TimedOut = false; }
    bool Acked = false;
    bool TimedOut = false;

private:
    QMetaObject::Connection FAck, FTimeout;
};

// The number of readings stored on the meter, and of its recordings.
int AskSaveCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error);
int AskTrendCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error);
