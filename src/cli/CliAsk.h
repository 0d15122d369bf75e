#pragma once
// Questions to the meter from a command: send a request, run the event loop
// until its answer came, and ask again when none comes in time. The counts
// of stored readings and recordings arrive through the engine's panel side,
// which a command stands in for while it waits.
#include "CliLink.h"

#include "protocol/Receiver.h"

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
class TCountListener : public TPanelReceiver {
public:
    explicit TCountListener(TCommander& Engine);
    ~TCountListener() override;
    TCountListener(const TCountListener&) = delete;
    TCountListener& operator=(const TCountListener&) = delete;

    std::optional<uint16_t> Saved, Trends;

private:
    void SaveCount(uint16_t Count) override { Saved = Count; }
    void TrendCount(uint16_t Count) override { Trends = Count; }

    TCommander& FEngine;
    TPanelReceiver* FBefore;
};

// The number of readings stored on the meter, and of its recordings.
int AskSaveCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error);
int AskTrendCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error);
