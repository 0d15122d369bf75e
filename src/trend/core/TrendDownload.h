#pragma once
// One recording's download and what it holds: the stored description, the
// sample store, the decoded points, the worker that asks for the sample
// blocks, and the time-out after the last block. The recording view shows
// it through TTrendDownloadEvents; the command-line tool can run it alone.
// Everything here runs on the thread that owns the object, except the
// worker's requests.
#include "SendCmdThread.h"
#include "TrendFile.h"
#include "TrendData.h"
#include "TrendSampleStore.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// What the download tells its view, in the order of the replies' handling.
class TTrendDownloadEvents {
public:
    virtual ~TTrendDownloadEvents() = default;
    // A description was taken: chart and points are cleared, the store is
    // made anew. Called before the worker starts.
    virtual void DescriptionArrived(const TTrendDescription&) { }
    // A sample block is about to be taken.
    virtual void BlockArriving() { }
    // Samples read so far (SampleReadIndex - 1).
    virtual void Progress(uint32_t) { }
    // The last block is in (or nothing was announced) and the worker ended.
    virtual void Completed() { }
    // The time-out ran out; the worker, when there was one, has ended.
    virtual void TimedOut(bool HadWorker) { Q_UNUSED(HadWorker); }
};

class TTrendDownload : public QObject {
    Q_OBJECT
public:
    explicit TTrendDownload(QObject* parent = nullptr);
    ~TTrendDownload() override;

    void SetEvents(TTrendDownloadEvents* e) { FEvents = e; }
    // How the worker sends Cmd_GetTrendSample.
    void SetSender(TSendCmdThread::TSend s) { FSend = std::move(s); }
    void SetRepeatMs(int ms) { FRepeatMs = ms; }

    uint16_t CurrIndex() const { return FCursor.CurrIndex; }
    void SetCurrIndexField(uint16_t v) { FCursor.CurrIndex = v; }
    uint32_t SampleCount() const { return FCursor.SampleCount; }
    // Also resets SampleReadIndex to 1.
    void SetSampleCount(uint32_t v);
    uint32_t SampleReadIndex() const { return FCursor.SampleReadIndex; }
    void SetSampleReadIndex(uint32_t v) { FCursor.SampleReadIndex = v; }
    bool IsLoadMode() const { return FIsLoadMode; }
    void SetIsLoadMode(bool v) { FIsLoadMode = v; }

    // The description as stored: its 32-bit length and the reply bytes;
    // empty before the first description.
    const QByteArray& DescData() const { return FDescData; }
    const std::optional<TTrendDescription>& Description() const { return FDescription; }
    const TTrendSampleStore& SampleData() const { return FSampleData; }
    const std::vector<TTrendPoint>& Points() const { return FPoints; }
    bool HasWorker() const { return FSendCmdThread != nullptr; }

    // Reply 4 and reply 5, Data at the code byte, Size bytes. False when the
    // reply was refused (too short for its layout) or, for a block, left
    // out: a repeat of samples already stored, or one with no room left.
    bool HandleDescription(const uint8_t* Data, uint32_t Size);
    bool HandleSamples(const uint8_t* Data, uint32_t Size);

    // Takes a checked record-data file as if its replies had just come:
    // load mode on, the description, then the slots in groups of 250.
    void FeedRecordData(const TrendFile::TRecordData& Rd);

    // Ends the worker and waits for it (it stays until the next
    // description). False when there was none.
    bool StopWorker();

    // 10 s after the last block (restarted by each block).
    QTimer& TimeoutTimer() { return tmrTimeout; }

private:
    void TimeoutFired();

    TTrendDownloadEvents* FEvents = nullptr;
    TSendCmdThread::TSend FSend;
    int FRepeatMs = 8000;
    TSampleCursor FCursor;
    bool FIsLoadMode = false;
    QByteArray FDescData;
    std::optional<TTrendDescription> FDescription;
    TTrendSampleStore FSampleData;
    std::vector<TTrendPoint> FPoints;
    std::shared_ptr<TManualResetEvent> SampleSignal;
    std::unique_ptr<TSendCmdThread> FSendCmdThread;
    QTimer tmrTimeout;
};
