#pragma once
// `recordings` and `recording N`: the recordings on the meter listed from
// their descriptions, and one recording downloaded through the recording
// view's own download (trend/core): its description, then its sample blocks
// asked for by the download worker, then written as the program saves it.
#include "CliAsk.h"

#include "trend/core/TrendDownload.h"

#include <QIODevice>
#include <QObject>

#include <functional>
#include <optional>

// One line per recording, tab-separated: number, name, start
// (yyyy-mm-dd hh:mm:ss, "-" when the meter's clock held no valid time),
// interval ("2s"), samples. Each line goes to Print as it comes; a status
// Print returns other than 0 ends the list with it (its message said).
int ListRecordings(TCliLink& Link, const std::function<int(const QByteArray&)>& Print, const TAskTiming& Timing,
    QString& Error);

class TRecordingFetch : public QObject, private TReceiver, private TTrendDownloadEvents {
    Q_OBJECT
public:
    // Progress: where "recording N: k of M samples" is kept up to date (a
    // terminal), or null.
    TRecordingFetch(TCliLink& Link, QIODevice* Progress, const TAskTiming& Timing, int RepeatMs);
    ~TRecordingFetch() override;

    // Downloads recording Index (1-based). Returns the exit status; on
    // failure Error says how far it came.
    int Run(uint16_t Index, QString& Error);
    const TTrendDownload& Download() const { return FDownload; }

private:
    void Receive(const uint8_t* Data, uint32_t Size) override;
    void DescriptionArrived(const TTrendDescription& d) override;
    void Progress(uint32_t Read) override;
    void Completed() override;
    void GaveUp() override;

    TCliLink& FLink;
    QIODevice* FProgress;
    TAskTiming FTiming;
    TTrendDownload FDownload;
    uint16_t FIndex = 0;
    bool FDescribed = false;
    bool FProgressShown = false;
    std::optional<bool> FComplete; // set when the download ended
};
