#include "CliRecording.h"

#include "CliStatus.h"

namespace {

QString StartText(uint32_t packed)
{
    const auto t = PackedToDateTime(packed);
    return t ? TrendFile::DateTimeText(*t, QLatin1Char(':')) : QStringLiteral("-");
}

// Takes one description reply per request. Replies carry no index: when a
// request had to be repeated, its second answer may still come while the
// next index is awaited; an answer equal to the one taken before is such a
// late answer while any are owed, and is dropped.
class TDescriptionTaker : public TReceiver {
public:
    explicit TDescriptionTaker(TCommander& Engine)
        : FEngine(Engine)
    {
        FEngine.DockForms()[DockTrend] = this;
    }
    ~TDescriptionTaker() override
    {
        if (FEngine.DockForms()[DockTrend] == this)
            FEngine.DockForms()[DockTrend] = nullptr;
    }

    // Before the next index is asked for; Requests: how often the index
    // before was asked for.
    void Next(int Requests)
    {
        FOwed = std::max(Requests - 1, 0);
        Taken.reset();
    }
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        const auto d = TTrendDescription::Decode(Data, Size);
        if (!d)
            return;
        const QByteArray reply(reinterpret_cast<const char*>(Data), qsizetype(Size));
        if (FOwed > 0 && reply == FLast) {
            --FOwed;
            return;
        }
        if (Taken)
            return;
        Taken = d;
        FLast = reply;
    }

    std::optional<TTrendDescription> Taken;

private:
    TCommander& FEngine;
    int FOwed = 0;
    QByteArray FLast;
};

} // namespace

int ListRecordings(TCliLink& Link, const std::function<int(const QByteArray&)>& Print, const TAskTiming& Timing, QString& Error)
{
    uint16_t count = 0;
    if (const int s = AskTrendCount(Link, Timing, count, Error); s != CliStatus::Ok)
        return s;
    TDescriptionTaker taker(Link.Commander());
    int requests = 0;
    for (uint16_t i = 1; i <= count && i != 0; ++i) {
        taker.Next(requests);
        requests = 0;
        const int s = AskMeter(
            Link,
            [&] {
                ++requests;
                return Link.Commander().Cmd_GetTrendDesc(i);
            },
            [&] { return taker.Taken.has_value(); }, Timing,
            QStringLiteral("send the description of recording %1").arg(i), Error);
        if (s != CliStatus::Ok)
            return s;
        const TTrendDescription& d = *taker.Taken;
        const QByteArray line = QStringLiteral("%1\t%2\t%3\t%4s\t%5\n")
                                    .arg(i)
                                    .arg(NameText(d.Name), StartText(d.StartTime))
                                    .arg(d.Interval)
                                    .arg(d.Samples)
                                    .toUtf8();
        if (const int p = Print(line); p != CliStatus::Ok)
            return p;
    }
    return CliStatus::Ok;
}

TRecordingFetch::TRecordingFetch(TCliLink& Link, QIODevice* Progress, const TAskTiming& Timing, int RepeatMs)
    : FLink(Link)
    , FProgress(Progress)
    , FTiming(Timing)
{
    FDownload.SetEvents(this);
    TCommander* engine = &Link.Commander();
    // Called on the worker's thread; the engine serialises its sends.
    FDownload.SetSender([engine](uint16_t Record, uint32_t Sample) { return engine->Cmd_GetTrendSample(Record, Sample); });
    // The window's rule: a request that goes unanswered is sent again, and
    // the download gives up after two repeats without a block.
    FDownload.SetRepeatMs(RepeatMs);
}

TRecordingFetch::~TRecordingFetch()
{
    FDownload.StopWorker();
    TDockForms& forms = FLink.Commander().DockForms();
    if (forms[DockTrend] == this)
        forms[DockTrend] = nullptr;
}

int TRecordingFetch::Run(uint16_t Index, QString& Error)
{
    FIndex = Index;
    FDownload.SetCurrIndexField(Index);
    TCommander& engine = FLink.Commander();
    engine.DockForms()[DockTrend] = this;
    int status = AskMeter(
        FLink, [&] { return engine.Cmd_GetTrendDesc(Index); }, [&] { return FDescribed; }, FTiming,
        QStringLiteral("send the description of recording %1").arg(Index), Error);
    if (status == CliStatus::Ok)
        TCliLink::WaitFor([&] { return FComplete.has_value() || FLink.Gone(); }, -1);
    FDownload.StopWorker();
    engine.DockForms()[DockTrend] = nullptr;
    if (FProgressShown)
        FProgress->write("\n");
    if (status != CliStatus::Ok)
        return status;
    const QString got = QStringLiteral("%1 of %2 samples").arg(FDownload.SampleData().Count()).arg(FDownload.SampleCount());
    if (FComplete == true)
        return CliStatus::Ok;
    if (FLink.Gone()) {
        Error = QStringLiteral("the cable was unplugged after %1").arg(got);
        return CliStatus::Unplugged;
    }
    Error = QStringLiteral("the meter stopped sending recording %1 after %2").arg(Index).arg(got);
    return CliStatus::Failure;
}

void TRecordingFetch::Receive(const uint8_t* Data, uint32_t Size)
{
    if (!Data || Size == 0 || FComplete)
        return;
    // The first description is the one asked for; a second would start the
    // download over.
    if (Data[0] == TrendLayout::DescCode && !FDescribed)
        FDescribed = FDownload.HandleDescription(Data, Size);
    else if (Data[0] == TrendLayout::SampleCode && FDescribed)
        FDownload.HandleSamples(Data, Size);
}

void TRecordingFetch::DescriptionArrived(const TTrendDescription&) { Progress(0); }

void TRecordingFetch::Progress(uint32_t Read)
{
    if (!FProgress)
        return;
    FProgress->write(QStringLiteral("\rrecording %1: %2 of %3 samples").arg(FIndex).arg(Read).arg(FDownload.SampleCount()).toUtf8());
    FProgressShown = true;
}

void TRecordingFetch::Completed() { FComplete = true; }

void TRecordingFetch::GaveUp() { FComplete = false; }
