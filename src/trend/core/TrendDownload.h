#pragma once
// One recording's download and what it holds: the stored description, the
// sample store, the decoded points, the worker that asks for the sample
// blocks, and the repeat of a request that goes unanswered. The recording
// view shows it through TTrendDownloadEvents; the command-line tool runs it
// alone. Everything here runs on the thread that owns the object, except
// the worker's requests.
#include "SendCmdThread.h"
#include "TrendFile.h"
#include "TrendData.h"
#include "TrendSampleStore.h"

#include "common/ClockTimer.h"

#include <QObject>

#include <memory>
#include <mutex>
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
    // The request went unanswered through all its repeats: the worker has
    // ended, and the samples that came stay in the store.
    virtual void GaveUp() { }
};

class TTrendDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultRepeatMs = 8000;
    // A download gives up when the request and this many repeats of it
    // bring no block: the rule of the window and of the command line.
    static constexpr int MaxRepeats = 2;

    explicit TTrendDownload(QObject* parent = nullptr);
    ~TTrendDownload() override;

    void SetEvents(TTrendDownloadEvents* e) { FEvents = e; }
    // How the worker sends Cmd_GetTrendSample.
    void SetSender(TSendCmdThread::TSend s) { FSend = std::move(s); }
    // The time a request may go unanswered before it is sent again.
    void SetRepeatMs(int ms) { tmrRepeat.setInterval(ms); }
    int RepeatMs() const { return tmrRepeat.interval(); }

    uint16_t CurrIndex() const { return FCursor.CurrIndex; }
    // The number of the recording held, as it was selected when its
    // description came from the meter.
    uint16_t RecordIndex() const { return FCursor.Record; }
    void SetCurrIndexField(uint16_t v) { FCursor.CurrIndex = v; }
    uint32_t SampleCount() const { return FCursor.SampleCount; }
    // Also resets SampleReadIndex to 1.
    void SetSampleCount(uint32_t v);
    uint32_t SampleReadIndex() const { return FCursor.SampleReadIndex; }
    void SetSampleReadIndex(uint32_t v) { FCursor.SampleReadIndex = v; }
    bool IsLoadMode() const { return FIsLoadMode; }
    // The recording held came from the meter (not from a file).
    bool FromMeter() const { return FFromMeter; }
    // Leaving load mode keeps the loaded recording shown, but the meter's
    // replies do not add to it: only its next description starts anew.
    void SetIsLoadMode(bool v) { FIsLoadMode = v; }

    // The description as stored: its 32-bit length and the reply bytes;
    // empty before the first description.
    const QByteArray& DescData() const { return FDescData; }
    const std::optional<TTrendDescription>& Description() const { return FDescription; }
    const TTrendSampleStore& SampleData() const { return FSampleData; }
    const std::vector<TTrendPoint>& Points() const { return FPoints; }
    bool HasWorker() const { return FSendCmdThread != nullptr; }
    // A download from the meter runs: its worker asks for blocks.
    bool Downloading() const { return FRunning; }
    // The worker has sent what it was asked to (tests wait for this).
    bool WorkerIdle() const { return !FSendCmdThread || FSendCmdThread->Idle(); }
    // Repeats sent since the last block.
    int RepeatNum() const { return FRepeatNum; }

    // Reply 4 and reply 5 from the meter, Data at the code byte, Size
    // bytes. False when the reply was refused: too short for its layout,
    // in load mode, a block for a recording that did not come from the
    // meter, an answer to a repeated request, or one with no room left.
    // The samples are asked for under Record, the number the description
    // was asked by (by default the one selected now).
    bool HandleDescription(const uint8_t* Data, uint32_t Size) { return HandleDescription(Data, Size, CurrIndex()); }
    bool HandleDescription(const uint8_t* Data, uint32_t Size, uint16_t Record);
    bool HandleSamples(const uint8_t* Data, uint32_t Size);

    // Takes a checked record-data file as if its replies had just come:
    // load mode on, the description, then the slots in groups of 250.
    void FeedRecordData(const TrendFile::TRecordData& Rd);

    // Ends the worker and waits for it (it stays until the next
    // description). False when there was none.
    bool StopWorker();

    // Fires when a request went unanswered for RepeatMs.
    TClockTimer& RepeatTimer() { return tmrRepeat; }

private:
    bool TakeDescription(const uint8_t* Data, uint32_t Size, uint16_t Record);
    bool TakeSamples(const uint8_t* Data, uint32_t Size, bool FromFile);
    // A sample reply (its head checked) that is a second answer owed to the
    // download before's repeated last request: counted off.
    bool DropStale(const uint8_t* Data, uint32_t Size);
    // On the worker's thread: sends the request unless the index moved on.
    bool SendRequest(uint16_t Record, uint32_t Sample);
    void RepeatFired();
    void EndWorker();

    TTrendDownloadEvents* FEvents = nullptr;
    TSendCmdThread::TSend FSend;
    TSampleCursor FCursor;
    bool FIsLoadMode = false;
    // The store holds a recording the meter is sending (not a file's).
    bool FFromMeter = false;
    QByteArray FDescData;
    std::optional<TTrendDescription> FDescription;
    TTrendSampleStore FSampleData;
    std::vector<TTrendPoint> FPoints;
    std::shared_ptr<TManualResetEvent> SampleSignal;
    std::unique_ptr<TSendCmdThread> FSendCmdThread;
    TClockTimer tmrRepeat;
    int FRepeatNum = 0;
    // From the start of a meter download until it completes, stops or gives up.
    bool FRunning = false;

    // Requests and their answers. Blocks carry no sample number: an answer
    // to a request that went out twice comes twice. The worker counts the
    // requests for each index; the answers owed beyond the first are
    // dropped when they equal the block taken last.
    std::mutex FRequestLock;
    uint32_t FRequestedIndex = 0; // guarded
    int FRequestsOfIndex = 0; // guarded
    QByteArray FLastBlock;
    int FAnswersOwed = 0;
    // Answers still owed to requests of a download that a new description
    // replaced: they would be taken for the new recording's first samples.
    int FStaleBlocks = 0;
    // Second answers owed to that download's repeated last request, and
    // the records they carry.
    int FStaleCopies = 0;
    QByteArray FStaleCopyOf;
};
