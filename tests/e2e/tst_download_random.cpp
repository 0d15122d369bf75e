// Random user actions on the two download views, against the simulated meter
// on a virtual clock: the views' timers, the meter's clock and the link's
// 960 bytes a second all move together, so a sequence runs the same way
// every time its seed is given. After every step the views must show the
// meter's data for what was asked (or a loaded file's), never a mix; a
// Delete removes exactly the reading or recording the user saw; every
// download ends plotted whole or with a message and the idle tool bar; and
// nothing is sent for a view after it was closed.
//
// ZR417A_RANDOM_SEQUENCES sets the number of sequences per view (a few
// dozen by default), ZR417A_RANDOM_SEED the first seed.
#include "common/ClockTimer.h"
#include "common/FakeDialogs.h"
#include "control/Setting.h"
#include "display/LCDView.h"
#include "log/RecordRowBuilder.h"
#include "log/RecordStore.h"
#include "log/Save.h"
#include "protocol/Commander.h"
#include "protocol/MeterSession.h"
#include "protocol/Protocol.h"
#include "sim/SimMeter.h"
#include "trend/Trend.h"
#include "trend/core/TrendFile.h"
#include "waveform/Waveform.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLabel>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <random>

namespace {

// What the sequences did, so that a run shows it exercised the views.
struct TTally {
    // Plotted and Ended are counted when a download stops, Deleted after each checked delete, and
    // RowsChecked for each shown row matched against the meter. Each test slot resets these and
    // prints them at its end.
    int Plotted = 0, Ended = 0, Deleted = 0, RowsChecked = 0;
};
TTally GTally;

// A variable that is unset or not an integer gives the fallback; a set 0 is taken as 0.
int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// The engine, the panel and the two views wired as the main window wires
// them, the meter at the far end of a link that the test can pull.
struct TBench {
    TVirtualClock clock;
    TFakeDialogs dialogs;
    // It is constructed from the sequence's seed, so the recordings and readings the meter starts
    // with repeat for a given seed.
    std::shared_ptr<TSimMeter> meter;
    TCommander commander;
    // It is declared after commander, so the commander already exists when the session is built on
    // it.
    TMeterSession session { commander };
    TfrmLCD lcd;
    TfrmSetting panel;
    TfrmSave save;
    TfrmTrend trend;
    QTemporaryDir dir;
    // While false, sends are refused and bytes the meter still produces are drained but not handed
    // to the commander.
    std::atomic<bool> linked { true };
    // Which views the user has open, as the sends see it.
    std::atomic<bool> saveOpen { false }, trendOpen { false };
    // Counts save- and trend-view commands sent while that view is marked closed; the codes are
    // kept under the mutex for the failure text.
    std::atomic<int> sentWhileClosed { 0 };
    std::mutex lock;
    QStringList sentWhileClosedText;

    explicit TBench(uint32_t seed)
        : meter(std::make_shared<TSimMeter>(false, seed))
    {
        // A blocking pause stops the program, not the meter.
        SetPauseHandler([this](int ms) { meter->Advance(ms); });
        meter->SetLinkPaced(true);
        // Returning false makes an unlinked write fail as the commander sees it; each frame that
        // does go out passes Watch before reaching the meter.
        commander.SetOnSend([this](const uint8_t* d, uint32_t n) {
            if (!linked)
                return false;
            Watch(d, n);
            meter->FromHost(d, n);
            return true;
        });
        lcd.SetCommander(&commander);
        panel.SetCommander(&commander);
        save.SetCommander(&commander);
        trend.SetCommander(&commander);
        panel.SetLCD(&lcd);
        lcd.SetListener(&panel);
        panel.SetSaveView(&save);
        panel.SetTrendView(&trend);
        // Wired as the main window wires them.
        QObject::connect(&session, &TMeterSession::ReadingArrived, &lcd, &TfrmLCD::ShowReading);
        QObject::connect(&session, &TMeterSession::SavedReadingArrived, &save, &TfrmSave::OnSavedReading);
        QObject::connect(&session, &TMeterSession::SaveCountArrived, &panel, &TfrmSetting::WMSaveCount);
        QObject::connect(&session, &TMeterSession::TrendCountArrived, &panel, &TfrmSetting::WMTrendCount);
        commander.DockForms()[DockLCD] = &lcd;
        commander.DockForms()[DockSetting] = &panel;
        commander.DockForms()[DockSave] = &save;
        commander.DockForms()[DockTrend] = &trend;
        // One virtual second after connecting lets the first exchange finish before any step is
        // taken.
        Connected();
        Run(1000);
    }
    ~TBench()
    {
        // Ends any recording download before the members, including the meter, are destroyed.
        trend.DeviceClosing();
        SetPauseHandler(nullptr);
    }

    void Watch(const uint8_t* d, uint32_t n)
    {
        // Frames shorter than 5 bytes have no command code, which is read from byte 4.
        if (n < 5)
            return;
        const uint8_t code = d[4];
        // Setting ZR417A_RANDOM_TRACE logs each sent frame from its code on, stamped with virtual
        // time.
        if (qEnvironmentVariableIsSet("ZR417A_RANDOM_TRACE"))
            qInfo("%lld sent %s", static_cast<long long>(clock.Now()),
                QByteArray(reinterpret_cast<const char*>(d + 4), int(n) - 6).toHex(' ').constData());
        const bool forSave = code == Cmd::GetSave || code == Cmd::DeleteSave;
        const bool forTrend = code == Cmd::GetTrendDesc || code == Cmd::GetTrendSample || code == Cmd::DeleteTrend;
        // Only recorded: the frame is still delivered to the meter, and the sequence reports it at
        // the next check.
        if ((forSave && !saveOpen) || (forTrend && !trendOpen)) {
            ++sentWhileClosed;
            std::lock_guard g(lock);
            sentWhileClosedText << QString::number(code);
        }
    }

    // As the main window does when the link opens and closes.
    void Connected()
    {
        linked = true;
        (void)commander.Cmd_GetData(save.isVisible() || trend.isVisible());
        save.SetConnected(true);
        panel.SetConnected(true);
    }
    void Disconnected()
    {
        trend.DeviceClosing();
        panel.SetConnected(false);
        save.SetConnected(false);
        // The link is cleared last, so anything the views send while being told still reaches the
        // meter.
        linked = false;
    }

    // Hands over what the meter sent so far.
    void Pump()
    {
        uint8_t buf[4096];
        for (;;) {
            // The loop runs until ToHost returns nothing, so a burst larger than the buffer is
            // delivered in pieces within one step.
            const size_t n = meter->ToHost(buf, sizeof buf, 0);
            if (n == 0)
                return;
            if (linked)
                commander.Receive(buf, uint32_t(n));
            if (qEnvironmentVariableIsSet("ZR417A_RANDOM_TRACE"))
                qInfo("%lld got %d bytes%s: %s", static_cast<long long>(clock.Now()), int(n), linked ? "" : " (unlinked)",
                    QByteArray(reinterpret_cast<const char*>(buf), int(std::min<size_t>(n, 12))).toHex(' ').constData());
        }
    }
    // Waits in real time, processing events, for up to 10 s for the download worker to go idle;
    // false means it never did.
    bool Settle() { return QTest::qWaitFor([&] { return trend.Download().WorkerIdle(); }, 10000); }

    // Moves time on by ms in steps of at most 20 ms, stopping at each timer.
    bool Run(int ms)
    {
        // Meter and clock are advanced by the same amount, so they never drift apart. A negative
        // NextDue means no timer is pending. For example, from 1000 with ms = 50 and a timer due
        // at 1013, the steps end at 1013, 1033 and 1050.
        const int64_t until = clock.Now() + ms;
        if (!Settle())
            return false;
        while (clock.Now() < until) {
            const int64_t next = clock.NextDue();
            int64_t to = std::min<int64_t>(until, clock.Now() + 20);
            if (next >= 0 && next < to)
                to = next;
            const int64_t d = to - clock.Now();
            meter->Advance(int(d));
            clock.Advance(d);
            Pump();
            if (!Settle())
                return false;
        }
        return true;
    }
};

// The recordings the meter held at any time, to tell where shown data came from.
bool SameRecording(const TSimRecording& r, const TTrendDescription& d)
{
    // Only name, start time and sample count are compared, not the sample values; the download
    // check compares the values separately.
    return r.Name == d.Name && r.StartTime == d.StartTime && r.Samples.size() == d.Samples;
}

} // namespace

class TestDownloadRandom : public QObject {
    Q_OBJECT

private slots:
    void recordingView();
    void savedReadingsView();

private:
    // 24 sequences by default.
    static int Sequences() { return EnvInt("ZR417A_RANDOM_SEQUENCES", 24); }
    // The sequences use consecutive seeds starting here, 1 by default.
    static uint32_t FirstSeed() { return uint32_t(EnvInt("ZR417A_RANDOM_SEED", 1)); }
    static QString RecordingSequence(uint32_t seed);
    static QString SavedSequence(uint32_t seed);
};

// One sequence on the recording view; an empty text when it held, else what broke.
QString TestDownloadRandom::RecordingSequence(uint32_t seed)
{
    std::mt19937 rng(seed);
    // Yields a value in [0, n) from the seeded generator, so the choices repeat for a given seed.
    const auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    TBench b(seed);
    TfrmTrend& v = b.trend;
    // Snapshot of the meter's recordings, numbered from 1. New recordings are added to it and
    // deleted ones are never removed, so data downloaded before a delete still matches a known
    // recording.
    std::vector<TSimRecording> known;
    for (size_t i = 1; i <= b.meter->RecordingCount(); ++i)
        known.push_back(*b.meter->RecordingAt(i));
    std::vector<QByteArray> files; // record-data files saved in this sequence
    QString log;
    // The dialog message count at the previous check, used to tell whether a message came since.
    int messages = 0;
    bool wasDownloading = false, endedByUser = false;
    // The description of a download that ended cut (the link closed) or
    // given up: what came of it is plotted, and the view said so.
    QByteArray toldPart;

    // Runs after every slice of virtual time; it returns the first broken rule, or an empty
    // string.
    const auto check = [&]() -> QString {
        if (b.sentWhileClosed > 0)
            return "sent for the closed view: " + b.sentWhileClosedText.join(',');
        const TTrendDownload& dl = v.Download();
        const bool downloading = dl.Downloading();
        if (downloading && !v.isVisible())
            return "downloading with the view closed";
        // What the store holds: a loaded file's recording, byte for byte, or
        // the first samples of one recording of the meter.
        if (dl.Description()) {
            const TTrendDescription& d = *dl.Description();
            // Rebuilds the record-data bytes from the store so they can be compared with the files
            // saved earlier in this sequence.
            const QByteArray mine = TrendFile::BuildRecordData(dl.DescData(), dl.SampleData());
            const bool fromFile = std::find(files.begin(), files.end(), mine) != files.end();
            if (dl.IsLoadMode() && !fromFile)
                return "load mode shows what no file held";
            if (!fromFile) {
                const auto rec = std::find_if(known.begin(), known.end(), [&](const TSimRecording& r) { return SameRecording(r, d); });
                if (rec == known.end())
                    return "a description of no recording: " + QString::fromLatin1(d.Name);
                QString bad;
                // The store may hold fewer samples than the recording, as a download in progress
                // does. Each held sample must equal the meter's at the same index, and an index
                // past the recording's end counts as wrong.
                dl.SampleData().ForEachRecord([&](uint32_t k, const TTrendRecord& r) {
                    if (bad.isEmpty()
                        && (k >= rec->Samples.size() || r.Value != rec->Samples[k].Value || r.Status != rec->Samples[k].Vst
                            || r.Time != rec->Samples[k].Time))
                        bad = QString("sample %1 of %2 is not the meter's (%3 %4 %5, not %6 %7 %8)")
                                  .arg(k + 1)
                                  .arg(QString::fromLatin1(d.Name))
                                  .arg(r.Value)
                                  .arg(r.Status)
                                  .arg(r.Time)
                                  .arg(k < rec->Samples.size() ? rec->Samples[k].Value : -1)
                                  .arg(k < rec->Samples.size() ? rec->Samples[k].Vst : -1)
                                  .arg(k < rec->Samples.size() ? rec->Samples[k].Time : 0);
                });
                if (!bad.isEmpty())
                    return bad;
            }
            if (v.NameBox()->text() != NameText(d.Name))
                return "the name shown is not the description's";
            // The chart: empty, or every point of the whole recording, or
            // of the part that came of a download that said it ended there.
            const auto* note = v.findChild<QLabel*>(QStringLiteral("lblNote"));
            // A message that arrived since the last check and mentions "stopped sending" counts as
            // the view saying it gave up.
            const bool gaveUp = b.dialogs.Messages.size() > messages && b.dialogs.Messages.last().contains("stopped sending");
            if ((note && note->isVisibleTo(&v)) || gaveUp)
                toldPart = dl.DescData();
            const auto& ys = v.Chart()->MainSeries()->BackYValues();
            if (!ys.empty()) {
                if (ys.size() != dl.Points().size())
                    return QString("%1 points plotted of %2").arg(ys.size()).arg(dl.Points().size());
                // A chart shorter than the recording is accepted only from a file or for the
                // description the view said had ended short.
                if (!fromFile && dl.SampleData().Count() != d.Samples && toldPart != dl.DescData())
                    return "a part of a recording plotted";
                for (size_t i = 0; i < ys.size(); ++i)
                    if (ys[i] != double(dl.Points()[i].Value))
                        return "a plotted value is not the store's";
            }
        }
        // A download ends plotted whole, stopped by the user, or with a message.
        if (wasDownloading && !downloading) {
            const bool plotted = !v.Chart()->MainSeries()->BackYValues().empty();
            ++(plotted ? GTally.Plotted : GTally.Ended);
            // It is silent when nothing was plotted, no user action ended it, and no message
            // appeared since the previous check.
            if (!plotted && !endedByUser && b.dialogs.Messages.size() == messages)
                return "a download ended silently";
            if (v.isVisible() && !v.IsLoadMode() && !v.TopToolbar()->isEnabled())
                return "the tool bar stayed off after a download";
        }
        // A new download clears the flag, so an earlier stop, close or pull cannot excuse how this
        // one ends.
        if (downloading && !wasDownloading)
            endedByUser = false;
        wasDownloading = downloading;
        messages = b.dialogs.Messages.size();
        return {};
    };

    // The flag is set before the trigger, so the commands the view sends on opening are not
    // counted as sent while closed.
    b.trendOpen = true;
    b.panel.actRecordView()->trigger();
    // Acts only as a user could: on a showing view with the button enabled.
    const auto clickable = [&](QPushButton* p) { return v.isVisible() && p->isEnabled(); };
    for (int step = 0; step < 40; ++step) {
        QString what;
        // Cases 0 to 13 are actions; 14 and 15 fall to waiting, and "next" is weighted double.
        switch (pick(16)) {
        case 0:
        case 1:
            what = "next";
            if (clickable(v.NextButton()))
                v.NextButton()->click();
            break;
        case 2:
            what = "prior";
            if (clickable(v.PrevButton()))
                v.PrevButton()->click();
            break;
        case 3:
            what = "refresh";
            if (clickable(v.RefreshButton()))
                v.RefreshButton()->click();
            break;
        case 4: {
            what = "delete";
            // Without the cable the command cannot be written (the status bar says so).
            if (!clickable(v.DeleteButton()) || !b.linked)
                break;
            // Taken before the click, since the delete may change what the view shows.
            const auto shown = v.Download().Description();
            std::vector<TSimRecording> before;
            for (size_t i = 1; i <= b.meter->RecordingCount(); ++i)
                before.push_back(*b.meter->RecordingAt(i));
            // The confirmation dialog will be answered Yes.
            b.dialogs.MessageAnswers = { QMessageBox::Yes };
            v.DeleteButton()->click();
            if (b.meter->RecordingCount() != before.size() - 1)
                return log + what + ": nothing deleted";
            size_t gone = 0;
            const auto same = [](const TSimRecording& x, const TSimRecording& y) {
                return x.Name == y.Name && x.StartTime == y.StartTime && x.Samples.size() == y.Samples.size();
            };
            // Finds the first position where the earlier list and the meter differ; if none
            // differs, the last one went. For example, with A B C before and A C after, gone = 1,
            // which is B.
            while (gone < before.size() - 1 && same(before[gone], *b.meter->RecordingAt(gone + 1)))
                ++gone;
            if (!shown || !SameRecording(before[gone], *shown))
                return log + what + ": another recording than the one shown was deleted";
            ++GTally.Deleted;
            break;
        }
        case 5:
            what = "stop";
            if (clickable(v.StopButton())) {
                endedByUser = true;
                v.StopButton()->click();
            }
            break;
        case 6: {
            what = "save";
            if (!clickable(v.SaveButton()) || !v.Download().Description())
                break;
            // Files are named r<index>.rd by their place in files, so a load can pick one by
            // index.
            const QString name = b.dir.filePath(QString("r%1.rd").arg(files.size()));
            b.dialogs.FileAnswers = { name };
            v.SaveButton()->click();
            QFile f(name);
            // Only a file that was actually written joins the list that loaded data is checked
            // against.
            if (f.open(QIODevice::ReadOnly))
                files.push_back(f.readAll());
            break;
        }
        case 7:
            what = "load";
            if (!files.empty() && clickable(v.OpenButton())) {
                // Loading a file also ends any running download, so it counts as the user's doing.
                endedByUser = true;
                b.dialogs.FileAnswers = { b.dir.filePath(QString("r%1.rd").arg(pick(int(files.size())))) };
                v.OpenButton()->click();
            }
            break;
        case 8:
            what = "exit";
            if (clickable(v.CloseLoadModeButton()))
                v.CloseLoadModeButton()->click();
            break;
        case 9:
            what = "close";
            if (v.isVisible()) {
                endedByUser = true;
                v.close();
                // Cleared after the close, so commands the view sends while closing still count as
                // sent while open.
                b.trendOpen = false;
            }
            break;
        case 10:
            what = "view";
            if (!v.isVisible() && b.linked) {
                b.trendOpen = true;
                b.panel.actRecordView()->trigger();
            }
            break;
        case 11:
            what = "type";
            if (v.isVisible() && v.IndexBox()->isEnabled()) {
                v.IndexBox()->clear();
                // Types a digit from 0 to 5 into the index box.
                QTest::keyClicks(v.IndexBox(), QString::number(pick(6)));
            }
            break;
        case 12:
            what = b.linked ? "pull" : "plug";
            if (b.linked) {
                // Pulling the link may cut a download, which is then not required to end with a
                // message.
                endedByUser = true;
                b.Disconnected();
            } else {
                b.Connected();
            }
            break;
        case 13: {
            what = "new recording";
            TSimRecording r;
            // The name is unique within the sequence because it carries the step number.
            r.Name = QByteArray("R") + QByteArray::number(seed % 1000) + "_" + QByteArray::number(step);
            r.Unit = "V";
            r.StartTime = b.meter->PackedNow();
            // Between 1 and 600 samples with values from 0 to 9.99. The time steps once every two
            // samples, or stays at the start time when still is set.
            const int n = 1 + pick(600);
            const bool still = pick(2) == 0; // a clock that stands still
            for (int i = 0; i < n; ++i)
                r.Samples.push_back({ float(pick(1000)) / 100, 0x20, still ? r.StartTime : r.StartTime + uint32_t(i / 2) });
            const size_t count = b.meter->RecordingCount();
            b.meter->AddRecording(r);
            // Added to known only when the meter's count actually grew.
            if (b.meter->RecordingCount() > count)
                known.push_back(r);
            break;
        }
        default:
            what = "wait";
            break;
        }
        // Mostly quick, now and then long enough for a download or a give-up.
        const int wait = pick(4) == 0 ? pick(12000) : pick(400);
        log += QString("%1@%2 ").arg(what).arg(b.clock.Now());
        // The wait runs in slices of at most 100 ms with a check after each; a zero wait runs no
        // slice, and the check after the loop still runs.
        for (int t = 0; t < wait; t += 100) {
            if (!b.Run(std::min(100, wait - t)))
                return log + ": the worker did not settle";
            if (const QString e = check(); !e.isEmpty())
                return log + ": " + e;
        }
        if (const QString e = check(); !e.isEmpty())
            return log + ": " + e;
    }
    // Left alone, everything ends and nothing runs on.
    if (!b.linked)
        b.Connected();
    for (int t = 0; t < 40000; t += 500) {
        if (!b.Run(500))
            return log + ": the worker did not settle";
        if (const QString e = check(); !e.isEmpty())
            return log + "(quiet): " + e;
    }
    if (v.Download().Downloading())
        return log + ": still downloading after 40 s";
    if (v.isVisible() && !v.IsLoadMode() && !v.TopToolbar()->isEnabled())
        return log + ": the tool bar is off at the end";
    return {};
}

void TestDownloadRandom::recordingView()
{
    GTally = {};
    const uint32_t first = FirstSeed();
    // Stops at the first failing sequence and names its seed, so that run can be repeated with
    // ZR417A_RANDOM_SEED.
    for (int i = 0; i < Sequences(); ++i) {
        const uint32_t seed = first + uint32_t(i);
        const QString failure = RecordingSequence(seed);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QString("seed %1: %2").arg(seed).arg(failure)));
    }
    qInfo("%d sequences from seed %u: %d downloads plotted whole, %d ended otherwise, %d recordings deleted",
        Sequences(), first, GTally.Plotted, GTally.Ended, GTally.Deleted);
}

// One sequence on the saved-readings view.
QString TestDownloadRandom::SavedSequence(uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    TBench b(seed);
    TfrmSave& v = b.save;
    QString log;
    // A separate store and builder turn the meter's readings into rows the same way the view does,
    // so the two can be compared field by field.
    TRecordStore store;
    TRecordRowBuilder builder(store);
    // n counts from 1; when the meter has no reading there, the result is false with a default
    // row.
    const auto meterRow = [&](int n) {
        TRecordRow row;
        const auto r = b.meter->SavedAt(size_t(n));
        if (r)
            builder.BuildSaved(*r, uint16_t(n), row);
        return std::make_pair(bool(r), row);
    };
    // Row numbers are not compared, so two equal readings at different numbers compare the same.
    const auto sameReading = [](const TRecordRow& a, const TRecordRow& c) {
        return a.Time == c.Time && std::equal(std::begin(a.Value), std::end(a.Value), std::begin(c.Value));
    };
    // Rows the view shows, compared with the meter while the page is current
    // (Delete offered): each row holds the reading the meter has under its number.
    const auto check = [&]() -> QString {
        if (b.sentWhileClosed > 0)
            return "sent for the closed view: " + b.sentWhileClosedText.join(',');
        if (!v.isVisible() && v.Download().Downloading())
            return "downloading with the view closed";
        // The model is flushed first so its store holds every row that has arrived.
        v.Model()->Flush();
        // A hidden or unlinked view is not compared with the meter.
        if (!v.isVisible() || !b.linked)
            return {};
        const TRecordStore& shown = v.Model()->Store();
        // Row numbers must rise strictly down the page; 0 below any valid number starts the
        // comparison.
        int previous = 0;
        for (int i = 0; i < shown.Count(); ++i) {
            const TRecordRow& row = shown.Row(i);
            if (row.No <= previous)
                return "rows out of order";
            previous = row.No;
        }
        // Rows are compared with the meter only while the view says its page is current.
        if (!v.PageCurrent())
            return {};
        for (int i = 0; i < shown.Count(); ++i) {
            const TRecordRow& row = shown.Row(i);
            const auto [ok, m] = meterRow(row.No);
            if (!ok || !sameReading(row, m))
                return QString("row %1 shows NO. %2, which is another reading on the meter").arg(i).arg(row.No);
            ++GTally.RowsChecked;
        }
        return {};
    };

    b.saveOpen = true;
    b.panel.actSaveView()->trigger();
    for (int step = 0; step < 40; ++step) {
        QString what;
        // Cases 0 to 11 are actions; 12 and 13 wait, and next and delete are weighted double.
        switch (pick(14)) {
        case 0:
        case 1:
            what = "next";
            if (v.isVisible() && v.Connected())
                v.NextClick();
            break;
        case 2:
            what = "prior";
            if (v.isVisible() && v.Connected())
                v.PriorClick();
            break;
        case 3:
            what = "refresh";
            if (v.isVisible() && v.Connected())
                v.RefreshClick();
            break;
        case 4:
        case 5: {
            what = "delete";
            // Flushed so RecordCount and the store match what the grid shows before a row is
            // picked.
            v.Model()->Flush();
            if (!v.isVisible() || v.RecordCount() == 0 || !b.linked)
                break;
            const int row = pick(v.RecordCount());
            v.Grid()->selectRow(row);
            // If Delete stays off for this selection, the step does nothing.
            if (!v.DeleteButton()->isEnabled())
                break;
            const TRecordRow chosen = v.Model()->Store().Row(row);
            const size_t before = b.meter->SaveCount();
            // The meter's readings before the delete, as rows, where all[n - 1] holds number n.
            std::vector<TRecordRow> all;
            for (size_t n = 1; n <= before; ++n)
                all.push_back(meterRow(int(n)).second);
            b.dialogs.MessageAnswers = { QMessageBox::Yes };
            v.DeleteClick();
            if (b.meter->SaveCount() != before - 1)
                return log + what + ": nothing deleted";
            // The meter holds what it held less the chosen reading, under the
            // number it was chosen by (two equal readings may stand side by side).
            if (chosen.No < 1 || size_t(chosen.No) > before || !sameReading(all[size_t(chosen.No) - 1], chosen))
                return log + QString("%1: NO. %2 chosen, which the meter held as another reading").arg(what).arg(chosen.No);
            // What remains, in order, must match the meter's readings numbered 1 to before - 1
            // after the delete.
            all.erase(all.begin() + (chosen.No - 1));
            for (size_t n = 1; n < before; ++n)
                if (!sameReading(all[n - 1], meterRow(int(n)).second))
                    return log + QString("%1: NO. %2 was chosen, another went").arg(what).arg(chosen.No);
            ++GTally.Deleted;
            break;
        }
        case 6:
            what = "per page";
            if (v.isVisible() && v.RecordsBox()->isEnabled()) {
                v.RecordsBox()->selectAll();
                // Sets records per page to a value from 1 to 25.
                QTest::keyClicks(v.RecordsBox(), QString::number(1 + pick(25)));
            }
            break;
        case 7:
            what = "page";
            if (v.isVisible() && v.PageBox()->isEnabled()) {
                v.PageBox()->selectAll();
                // Asks for a page from 1 to 4.
                QTest::keyClicks(v.PageBox(), QString::number(1 + pick(4)));
            }
            break;
        case 8:
            what = "close";
            if (v.isVisible()) {
                v.close();
                b.saveOpen = false;
            }
            break;
        case 9:
            what = "view";
            if (!v.isVisible() && b.linked) {
                b.saveOpen = true;
                b.panel.actSaveView()->trigger();
            }
            break;
        case 10:
            what = b.linked ? "pull" : "plug";
            if (b.linked)
                b.Disconnected();
            else
                b.Connected();
            break;
        case 11:
            what = "store";
            if (b.linked) {
                // Sets the simulated input, then asks the meter to store a reading; the send
                // result is ignored.
                b.meter->SetInput(double(pick(1000)) / 100);
                (void)b.commander.Cmd_Save();
            }
            break;
        default:
            what = "wait";
            break;
        }
        // The waits here are up to 6 s, shorter than in the recording sequence.
        const int wait = pick(4) == 0 ? pick(6000) : pick(400);
        log += QString("%1@%2 ").arg(what).arg(b.clock.Now());
        for (int t = 0; t < wait; t += 100) {
            if (!b.Run(std::min(100, wait - t)))
                return log + ": did not settle";
            if (const QString e = check(); !e.isEmpty())
                return log + ": " + e;
        }
        if (const QString e = check(); !e.isEmpty())
            return log + ": " + e;
    }
    if (!b.linked)
        b.Connected();
    // Ten quiet virtual seconds with the link restored must leave no download running.
    if (!b.Run(10000))
        return log + ": did not settle";
    if (v.Download().Downloading())
        return log + ": still downloading at the end";
    return {};
}

void TestDownloadRandom::savedReadingsView()
{
    // Resetting the tally means the printed counts cover this slot only.
    GTally = {};
    const uint32_t first = FirstSeed();
    for (int i = 0; i < Sequences(); ++i) {
        const uint32_t seed = first + uint32_t(i);
        const QString failure = SavedSequence(seed);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QString("seed %1: %2").arg(seed).arg(failure)));
    }
    qInfo("%d sequences from seed %u: %d rows checked against the meter, %d readings deleted", Sequences(), first,
        GTally.RowsChecked, GTally.Deleted);
}

// The views are widgets, so this needs a full application, not the core one the dock test uses.
QTEST_MAIN(TestDownloadRandom)
#include "tst_download_random.moc"
