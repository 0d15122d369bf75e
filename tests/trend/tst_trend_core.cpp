// Recording data without a window: decoding, the sample store's bounds,
// the download's requests and the record-data, text and CSV files.
#include "TrendTestUtil.h"
#include "common/ClockTimer.h"
#include "trend/core/SendCmdThread.h"
#include "trend/core/TrendDownload.h"
#include "trend/core/TrendFile.h"

#include <QStringDecoder>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <zlib.h>

using namespace TrendTest;

namespace {

// Collects the worker's requests and the download's events.
struct TProbe : TTrendDownloadEvents {
    std::mutex lock;
    std::vector<uint32_t> requests;
    int completed = 0, gaveUp = 0, descriptions = 0;
    uint32_t progress = 0;

    void DescriptionArrived(const TTrendDescription&) override { ++descriptions; }
    void Progress(uint32_t v) override { progress = v; }
    void Completed() override { ++completed; }
    void GaveUp() override { ++gaveUp; }
    size_t requestCount()
    {
        std::lock_guard g(lock);
        return requests.size();
    }
    uint32_t lastRequest()
    {
        std::lock_guard g(lock);
        return requests.empty() ? 0 : requests.back();
    }
};

// A download on the virtual clock, its requests collected.
struct TRun {
    TVirtualClock clock;
    TProbe probe;
    TTrendDownload dl;
    explicit TRun(int repeatMs = TTrendDownload::DefaultRepeatMs)
    {
        dl.SetEvents(&probe);
        dl.SetRepeatMs(repeatMs);
        dl.SetSender([this](uint16_t rec, uint32_t sample) {
            std::lock_guard g(probe.lock);
            probe.requests.push_back(rec * 1000000u + sample);
            return true;
        });
        dl.SetCurrIndexField(2);
    }
    bool desc(uint32_t samples)
    {
        TDesc d;
        d.Samples = samples;
        const auto r = DescReply(d);
        return dl.HandleDescription(r.data(), uint32_t(r.size()));
    }
    bool block(const std::vector<TSample>& s)
    {
        const auto r = BlockReply(s);
        return dl.HandleSamples(r.data(), uint32_t(r.size()));
    }
    // Moves the clock on, one timer at a time, and lets the worker send
    // what each asked of it.
    bool advance(int ms)
    {
        const int64_t until = clock.Now() + ms;
        if (!QTest::qWaitFor([&] { return dl.WorkerIdle(); }))
            return false;
        do {
            const int64_t next = clock.NextDue();
            clock.Advance((next >= 0 && next < until ? next : until) - clock.Now());
            if (!QTest::qWaitFor([&] { return dl.WorkerIdle(); }))
                return false;
        } while (clock.Now() < until);
        return true;
    }
};

// n samples all stamped with the same second: a meter clock that stands still.
std::vector<TSample> StillClock(uint32_t first, uint32_t n)
{
    auto s = Samples(first, n);
    for (TSample& x : s)
        x.Time = Packed(2017, 5, 23, 9, 4, 5);
    return s;
}

QByteArray Deflate(const QByteArray& raw)
{
    uLongf n = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(n), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), Z_DEFAULT_COMPRESSION);
    out.truncate(qsizetype(n));
    return out;
}

QByteArray Inflate(const QByteArray& z)
{
    QByteArray out(64 * 1024 * 1024, '\0');
    uLongf n = uLongf(out.size());
    uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(z.constData()),
        uLong(z.size()));
    out.truncate(qsizetype(n));
    return out;
}

QByteArray Raw(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }

} // namespace

class TestTrendCore : public QObject {
    Q_OBJECT

private slots:
    void descriptionTexts_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("unitText");
        QTest::addColumn<QString>("valueText");
        QTest::newRow("three decimals") << QByteArray("V") << 1.5f << 0x30 << "C" << "V" << "1.500";
        QTest::newRow("locale comma") << QByteArray("V") << 1.5f << 0x30 << "de_DE" << "V" << "1,500";
        QTest::newRow("kilo-ohm") << QByteArray("k~") << 2.0f << 0x01 << "C" << "k\u03A9" << "OL";
        QTest::newRow("first ~ only") << QByteArray("~~") << 2.0f << 0x02 << "C" << "\u03A9~" << "-OL";
        QTest::newRow("degrees") << QByteArray("\xB0" "C") << 2.0f << 0x03 << "C" << "\u00B0C" << "-OL";
        QTest::newRow("negative, no decimals") << QByteArray("mV") << -12.0f << 0x00 << "C" << "mV" << "-12";
    }
    void descriptionTexts()
    {
        QFETCH(QByteArray, unit);
        QFETCH(float, value);
        QFETCH(int, status);
        QFETCH(QString, locale);
        TDesc d;
        d.Unit = unit;
        d.Max = value;
        d.MaxSt = uint8_t(status);
        const auto r = DescReply(d);
        const auto desc = TTrendDescription::Decode(r.data(), uint32_t(r.size()));
        QVERIFY(desc);
        const auto t = TTrendDescriptionText::From(*desc, QLocale(locale));
        QTEST(t.Unit, "unitText");
        QTEST(t.Max, "valueText");
        QCOMPARE(t.Name, QString("BATT"));
        QCOMPARE(t.StartTime, QString("17/05/23 09:04:05"));
        QCOMPARE(QStringList({ t.IntervalMin, t.IntervalSec }), QStringList({ "1", "15" }));
        QCOMPARE(QStringList({ t.DurationDay, t.DurationHour, t.DurationMin, t.DurationSec }),
            QStringList({ "1", "2", "3", "4" }));
    }

    void shortRepliesAreRefused()
    {
        TRun run;
        auto d = DescReply(TDesc {});
        QVERIFY(!run.dl.HandleDescription(d.data(), 48)); // one byte short of the start time
        QVERIFY(run.dl.DescData().isEmpty());
        QCOMPARE(run.probe.descriptions, 0);
        QVERIFY(run.desc(3));
        auto b = BlockReply(Samples(0, 3));
        QVERIFY(!run.dl.HandleSamples(b.data(), 2 + 27 - 1)); // the third record is cut
        QCOMPARE(run.dl.SampleData().Count(), 0u);
        QCOMPARE(run.dl.SampleReadIndex(), 1u);
    }

    void packedTimes()
    {
        const uint32_t p = Packed(2017, 5, 23, 9, 4, 5);
        QCOMPARE(QList<int>({ GetYear(p), GetMonth(p), GetDay(p), GetHour(p), GetMinute(p), GetSecond(p) }),
            QList<int>({ 17, 5, 23, 9, 4, 5 }));
        QVERIFY(!PackedToDateTime(Packed(2017, 13, 1, 0, 0, 0)));
        QVERIFY(!PackedToDateTime(Packed(2017, 2, 30, 0, 0, 0)));
        QVERIFY(!PackedToDateTime(Packed(2017, 5, 23, 24, 0, 0)));
        QCOMPARE(TrendFile::DateTimeText(*PackedToDateTime(p), QLatin1Char('.')), QString("2017-05-23 09.04.05"));
    }

    // 600 samples in blocks of 250, 250 and 100: one request each, from
    // the sample after the last one stored; a bad time is kept but not a point.
    void downloadRequestsEachBlockOnce()
    {
        TRun run;
        QVERIFY(run.desc(600));
        QTRY_COMPARE(run.probe.requestCount(), size_t(1));
        QCOMPARE(run.probe.lastRequest(), 2000001u);
        auto first = Samples(0, 250);
        first[7].Time = Packed(2017, 13, 23, 9, 4, 12);
        QVERIFY(run.block(first));
        QTRY_COMPARE(run.probe.requestCount(), size_t(2));
        QCOMPARE(run.probe.lastRequest(), 2000251u);
        QVERIFY(run.block(Samples(250, 250)));
        QTRY_COMPARE(run.probe.requestCount(), size_t(3));
        QCOMPARE(run.probe.lastRequest(), 2000501u);
        QCOMPARE(run.probe.completed, 0);
        QVERIFY(run.block(Samples(500, 100)));
        QCOMPARE(run.probe.completed, 1);
        QCOMPARE(run.probe.progress, 600u);
        QCOMPARE(run.dl.SampleData().Count(), 600u);
        QCOMPARE(run.dl.Points().size(), size_t(599));
        QCOMPARE(run.dl.SampleReadIndex(), 601u);
        QCOMPARE(run.probe.requestCount(), size_t(3)); // the worker ended without asking again
        // Nothing runs on after the last block that could end the next download.
        QVERIFY(!run.dl.RepeatTimer().isActive());
        QCOMPARE(run.clock.NextDue(), int64_t(-1));
    }

    // A finished download leaves nothing behind that ends the next one: the
    // next recording, asked for 8 s later, still downloads whole after
    // another 4 s without a block.
    void nextDownloadAfterAFinishedOne()
    {
        TRun run;
        QVERIFY(run.desc(250));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(Samples(0, 250)));
        QCOMPARE(run.probe.completed, 1);
        QVERIFY(run.advance(8000));
        run.dl.SetCurrIndexField(3);
        QVERIFY(run.desc(300));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(Samples(0, 250)));
        QVERIFY(run.advance(4000));
        QVERIFY(run.block(Samples(250, 50)));
        QCOMPARE(run.probe.completed, 2);
        QCOMPARE(run.probe.gaveUp, 0);
        QCOMPARE(run.dl.SampleData().Count(), 300u);
    }

    // Blocks are told apart by what they are, not by their times: a meter
    // clock that stands still (or ticks in whole seconds across a block
    // boundary) brings blocks whose first time is not later than the last.
    void blocksWhoseTimesDoNotMoveOn()
    {
        TRun run;
        QVERIFY(run.desc(600));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(StillClock(0, 250)));
        QVERIFY(run.advance(0));
        auto second = Samples(250, 250);
        second[0].Time = Samples(249, 1)[0].Time; // the same second as the last of the first
        QVERIFY(run.block(second));
        QVERIFY(run.advance(0));
        // Even a block equal byte for byte to the one before is new when it
        // answers a request sent once.
        auto third = StillClock(0, 100);
        QVERIFY(run.block(third));
        QCOMPARE(run.probe.completed, 1);
        QCOMPARE(run.dl.SampleData().Count(), 600u);
        QCOMPARE(run.probe.requestCount(), size_t(3));
    }

    // No answer: the same request again after the repeat time. The answer to
    // both then arrives twice; the second copy is not stored again, even
    // when the next block looks the same.
    void repeatedRequestAndItsDoubleAnswer()
    {
        TRun run;
        QVERIFY(run.desc(550));
        QVERIFY(run.advance(0));
        QCOMPARE(run.probe.requestCount(), size_t(1));
        QVERIFY(run.advance(TTrendDownload::DefaultRepeatMs - 1));
        QCOMPARE(run.probe.requestCount(), size_t(1));
        QVERIFY(run.advance(1));
        QCOMPARE(run.probe.requestCount(), size_t(2));
        {
            std::lock_guard g(run.probe.lock);
            QCOMPARE(run.probe.requests[0], run.probe.requests[1]);
        }
        const auto block = StillClock(0, 250);
        QVERIFY(run.block(block));
        QVERIFY(!run.block(block));
        QCOMPARE(run.dl.SampleData().Count(), 250u);
        QCOMPARE(run.dl.SampleReadIndex(), 251u);
        QCOMPARE(run.dl.Points().size(), size_t(250));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(block)); // asked once: the next 250
        QVERIFY(run.advance(0));
        QVERIFY(run.block(Samples(500, 50)));
        QCOMPARE(run.probe.completed, 1);
        QCOMPARE(run.dl.SampleData().Count(), 550u);
    }

    // The last block came for a repeated request: its second answer may still
    // come after the next description, and is dropped there as what it is
    // (the same records), not in place of whatever block comes first. When
    // it was lost, the next recording's first block is taken at once.
    void answerOwedToARepeatAfterTheNextDescription_data()
    {
        QTest::addColumn<bool>("duplicateComes");
        QTest::newRow("the second answer comes") << true;
        QTest::newRow("the second answer was lost") << false;
    }
    void answerOwedToARepeatAfterTheNextDescription()
    {
        QFETCH(bool, duplicateComes);
        TRun run;
        QVERIFY(run.desc(10));
        QVERIFY(run.advance(TTrendDownload::DefaultRepeatMs));
        QCOMPARE(run.probe.requestCount(), size_t(2));
        const auto last = Samples(0, 10);
        QVERIFY(run.block(last));
        QCOMPARE(run.probe.completed, 1);

        run.dl.SetCurrIndexField(3);
        QVERIFY(run.desc(10));
        QVERIFY(run.advance(0));
        QCOMPARE(run.probe.lastRequest(), 3000001u);
        if (duplicateComes)
            QVERIFY(!run.block(last));
        QVERIFY(run.block(Samples(100, 10)));
        QCOMPARE(run.probe.completed, 2);
        QCOMPARE(run.dl.Points().front().Value, 100.0f);
    }

    // The store never grows past the announced room: the surplus of a long
    // block and blocks after the last are left out.
    void storeStaysInsideItsRoom()
    {
        TRun run;
        QVERIFY(run.desc(3));
        QVERIFY(run.block(Samples(0, 5)));
        QCOMPARE(run.dl.SampleData().Count(), 3u);
        QCOMPARE(run.dl.Points().size(), size_t(3));
        QCOMPARE(run.probe.completed, 1);
        QVERIFY(!run.block(Samples(5, 2)));
        QCOMPARE(run.dl.SampleData().Count(), 3u);
        QCOMPARE(TrendFile::BuildCsv(*run.dl.Description(), run.dl.SampleData()).count("\r\n"), 4);
    }

    void nothingAnnouncedCompletesAtOnce()
    {
        TRun run;
        QVERIFY(run.desc(0));
        QCOMPARE(run.probe.completed, 1);
        QVERIFY(!run.dl.RepeatTimer().isActive());
        QCOMPARE(run.probe.requestCount(), size_t(0));
    }

    // One lost block does not end a download: the request goes again after
    // the repeat time, twice, and only then does the download give up. A
    // block resets the count; the first block is watched as well.
    void givesUpAfterTwoRepeatsWithoutProgress_data()
    {
        QTest::addColumn<int>("repeatMs");
        QTest::newRow("window") << TTrendDownload::DefaultRepeatMs;
        QTest::newRow("short repeat") << 400;
    }
    void givesUpAfterTwoRepeatsWithoutProgress()
    {
        QFETCH(int, repeatMs);
        TRun run(repeatMs);
        QVERIFY(run.desc(750));
        QVERIFY(run.advance(2 * repeatMs));
        QCOMPARE(run.probe.requestCount(), size_t(3)); // the request and two repeats
        QVERIFY(run.block(Samples(0, 250)));
        QVERIFY(run.advance(0));
        QVERIFY(run.advance(2 * repeatMs));
        QCOMPARE(run.probe.requestCount(), size_t(6));
        QVERIFY(run.block(Samples(250, 250)));
        QVERIFY(run.advance(3 * repeatMs - 1));
        QCOMPARE(run.probe.gaveUp, 0);
        QCOMPARE(run.probe.requestCount(), size_t(9));
        QVERIFY(run.advance(1));
        QCOMPARE(run.probe.gaveUp, 1);
        QVERIFY(!run.dl.Downloading());
        QCOMPARE(run.clock.NextDue(), int64_t(-1));
        // A late block is still kept, and asks for nothing more.
        QVERIFY(run.block(Samples(500, 250)));
        QCOMPARE(run.dl.SampleData().Count(), 750u);
        QCOMPARE(run.probe.completed, 0);
        QCOMPARE(run.probe.requestCount(), size_t(9));
    }

    // A loaded recording takes nothing from the meter: not in load mode,
    // and not after it, until the meter's next description.
    void loadedRecordingTakesNoMeterBlocks()
    {
        TRun run;
        QVERIFY(run.desc(500));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(Samples(0, 250)));
        const auto rd = TrendFile::ParseRecordData(TrendFile::BuildRecordData(run.dl.DescData(), run.dl.SampleData()));
        QVERIFY(rd);
        QVERIFY(run.dl.StopWorker());

        TRun loaded;
        loaded.dl.FeedRecordData(*rd);
        const QByteArray file = TrendFile::BuildRecordData(loaded.dl.DescData(), loaded.dl.SampleData());
        QVERIFY(!loaded.block(Samples(250, 51)));
        TDesc other;
        other.Name = "ROOM";
        other.Samples = 3;
        const auto d = DescReply(other);
        QVERIFY(!loaded.dl.HandleDescription(d.data(), uint32_t(d.size())));
        loaded.dl.SetIsLoadMode(false); // Exit
        QVERIFY(!loaded.block(Samples(250, 51)));
        QCOMPARE(loaded.dl.SampleData().Count(), 250u);
        QCOMPARE(TrendFile::BuildRecordData(loaded.dl.DescData(), loaded.dl.SampleData()), file);
        QCOMPARE(loaded.probe.requestCount(), size_t(0));
        QVERIFY(loaded.dl.HandleDescription(d.data(), uint32_t(d.size())));
        QVERIFY(loaded.advance(0));
        QVERIFY(loaded.block(Samples(0, 3)));
        QCOMPARE(loaded.probe.completed, 1);
    }

    // Stopped with a request out, a file loaded: the request's answer comes
    // in load mode or after Exit. It is not added to the file's recording,
    // and it is no longer owed: the next download takes its first block.
    void answerOwedToAStoppedDownload_data()
    {
        QTest::addColumn<bool>("inLoadMode");
        QTest::newRow("in load mode") << true;
        QTest::newRow("after Exit") << false;
    }
    void answerOwedToAStoppedDownload()
    {
        QFETCH(bool, inLoadMode);
        TRun run;
        QVERIFY(run.desc(301));
        QVERIFY(run.advance(0));
        QVERIFY(run.block(Samples(0, 250)));
        QVERIFY(run.advance(0));
        QCOMPARE(run.probe.lastRequest(), 2000251u);
        QVERIFY(run.dl.StopWorker());
        const auto rd = TrendFile::ParseRecordData(TrendFile::BuildRecordData(run.dl.DescData(), run.dl.SampleData()));
        QVERIFY(rd);
        run.dl.FeedRecordData(*rd);
        if (inLoadMode)
            QVERIFY(!run.block(Samples(250, 51)));
        run.dl.SetIsLoadMode(false); // Exit
        if (!inLoadMode)
            QVERIFY(!run.block(Samples(250, 51)));
        QCOMPARE(run.dl.SampleData().Count(), 250u);

        run.dl.SetCurrIndexField(1);
        QVERIFY(run.desc(301));
        QVERIFY(run.advance(0));
        QCOMPARE(run.probe.lastRequest(), 1000001u);
        QVERIFY(run.block(Samples(0, 250)));
        QVERIFY(run.advance(0));
        QCOMPARE(run.probe.lastRequest(), 1000251u);
        QVERIFY(run.block(Samples(250, 51)));
        QCOMPARE(run.probe.completed, 1);
        QCOMPARE(run.probe.requestCount(), size_t(4));
    }

    // Written in groups of 250 whatever the blocks were; read back; the
    // same bytes when written again; an early stop writes what arrived.
    void recordDataRoundTrip()
    {
        TRun run;
        QVERIFY(run.desc(700));
        for (uint32_t at = 0; at < 600; at += 120)
            QVERIFY(run.block(Samples(at, 120)));
        const QByteArray file = TrendFile::BuildRecordData(run.dl.DescData(), run.dl.SampleData());
        const QByteArray raw = Inflate(file);
        QCOMPARE(raw.left(7), QByteArray("ZR417RD"));
        QCOMPARE(raw.size(), 7 + 4 + 51 + 4 + 6000);

        TrendFile::TLoadError err;
        const auto rd = TrendFile::ParseRecordData(file, &err);
        QVERIFY(rd);
        QCOMPARE(rd->SlotCount, 600u);
        QCOMPARE(rd->Description, Raw(DescReply([] { TDesc d; d.Samples = 700; return d; }())));

        // Fed back as the loader does: groups of 250, 250 and 100.
        TRun back;
        back.dl.FeedRecordData(*rd);
        QVERIFY(back.dl.IsLoadMode());
        QCOMPARE(back.dl.SampleData().Groups(), std::vector<uint32_t>({ 250, 250, 100 }));
        QCOMPARE(back.dl.SampleCount(), 600u);
        QCOMPARE(back.dl.Description()->Samples, 700u);
        QCOMPARE(back.dl.Points().size(), size_t(600));
        QCOMPARE(back.dl.Points()[599].Value, 599.0f);
        QCOMPARE(back.probe.requestCount(), size_t(0));
        QCOMPARE(TrendFile::BuildRecordData(back.dl.DescData(), back.dl.SampleData()), file);
    }

    // A test that holds a second clock for a while (two downloads, one fed
    // from the other's file): a timer started on the first clock is still
    // stopped, and forgotten when destroyed, on that clock.
    void timerStaysOnItsOwnClock()
    {
        TVirtualClock first;
        int fired = 0;
        TClockTimer stopped;
        QObject::connect(&stopped, &TClockTimer::timeout, [&] { ++fired; });
        stopped.start(100);
        auto destroyed = std::make_unique<TClockTimer>();
        destroyed->start(50);
        { TVirtualClock second; }
        stopped.stop();
        destroyed.reset();
        QCOMPARE(first.NextDue(), int64_t(-1));
        first.Advance(500);
        QCOMPARE(fired, 0);
    }

    // Seen idle, the worker has sent what the last signal asked for: a
    // caller that waits for it to go idle then finds the request out, however
    // the two threads interleave.
    void workerIdleOnlyAfterItsRequest()
    {
        TSampleCursor cursor;
        cursor.Record = 2;
        cursor.SampleCount = 1000000;
        auto signal = std::make_shared<TManualResetEvent>(true);
        std::atomic<uint32_t> sent { 0 };
        TSendCmdThread worker(cursor, signal, [&](uint16_t, uint32_t sample) {
            sent = sample;
            return true;
        });
        worker.Start();
        for (uint32_t next = 1; next <= 200000; ++next) {
            if (next > 1) {
                cursor.SampleReadIndex = next;
                signal->Set();
            }
            while (!worker.Idle())
                std::this_thread::yield();
            if (const uint32_t last = sent; last != next)
                QFAIL(qPrintable(QString("idle before request %1 went out (last sent %2)").arg(next).arg(last)));
        }
    }

    void recordDataRefusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("error");
        TDesc d;
        d.Samples = 2;
        const QByteArray desc = Raw(DescReply(d));
        auto build = [&](const QByteArray& magic, uint32_t L, const QByteArray& descBytes, uint32_t c, int nSlots) {
            QByteArray raw = magic;
            for (int i = 0; i < 4; ++i)
                raw.append(char(L >> (8 * i)));
            raw.append(descBytes);
            for (int i = 0; i < 4; ++i)
                raw.append(char(c >> (8 * i)));
            raw.append(QByteArray(nSlots * 10, '\x01'));
            return Deflate(raw);
        };
        using E = TrendFile::TLoadError;
        QTest::newRow("good") << build("ZR417RD", 51, desc, 2, 2) << int(E::None);
        QTest::newRow("magic") << build("ZR417RX", 51, desc, 2, 2) << int(E::BadMagic);
        QTest::newRow("L past the end") << build("ZR417RD", 5000, desc, 2, 2) << int(E::BadLayout);
        QTest::newRow("c past the end") << build("ZR417RD", 51, desc, 2, 1) << int(E::BadLayout);
        QTest::newRow("bytes after the slots") << build("ZR417RD", 51, desc, 1, 2) << int(E::BadLayout);
        QTest::newRow("c above the announced count") << build("ZR417RD", 51, desc, 3, 3) << int(E::BadLayout);
        QTest::newRow("description too short") << build("ZR417RD", 40, desc.left(40), 0, 0) << int(E::BadLayout);
        QTest::newRow("not a description") << build("ZR417RD", 51, QByteArray(1, 5) + desc.mid(1), 0, 0)
                                           << int(E::BadLayout);
        QTest::newRow("not zlib") << QByteArray("ZR417RD plain") << int(E::NotZlib);
        QTest::newRow("cut stream") << build("ZR417RD", 51, desc, 2, 2).chopped(6) << int(E::NotZlib);
        QTest::newRow("empty") << QByteArray() << int(E::NotZlib);
        QTest::newRow("inflates past the bound")
            << Deflate(QByteArray("ZR417RD") + QByteArray(TrendFile::MaxInflatedSize, '\0')) << int(E::TooLarge);
    }
    void recordDataRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, error);
        TrendFile::TLoadError err = TrendFile::TLoadError::None;
        const auto rd = TrendFile::ParseRecordData(file, &err);
        QCOMPARE(int(err), error);
        QCOMPARE(bool(rd), error == int(TrendFile::TLoadError::None));
    }

    // The export's lines; values in fixed notation with up to 15
    // significant digits, never an exponent; a name holding a TAB or a line
    // break stays on its line.
    void textExport()
    {
        TRun run;
        TDesc d;
        d.Name = "A\tB\rC\nD";
        d.Samples = 5;
        d.MinSt = 0x02;
        const auto r = DescReply(d);
        QVERIFY(run.dl.HandleDescription(r.data(), uint32_t(r.size())));
        const auto t = TTrendDescriptionText::From(*run.dl.Description(), QLocale::c());
        const double x = *PackedToDateTime(Packed(2017, 5, 23, 9, 4, 5));
        const double s = 1 / 86400.0;
        const QByteArray bytes = TrendFile::BuildTextExport(t, { x, x + s, x + 2 * s, x + 3 * s, x + 4 * s },
            { double(1.23f), -4, double(0.0001f), -1.5e-7, 123456789012.0 }, QLocale::c(), QLatin1Char(':'));
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QStringDecoder dec(QStringConverter::Utf16LE);
        const QString text = dec(bytes.mid(2));
        QCOMPARE(text,
            QString("Description: \r\nName: A B C D\r\nStart: 17/05/23 09:04:05\r\nInterval: 1min 15sec\r\n"
                    "Duration: 1day 2hrs 3min 4sec \r\nSamples: 5\r\nMaximum: 1.500\r\nAverage: 1.250\r\n"
                    "Minimum: -OL\r\n\r\n\r\nPoints: \r\nNo.\tTime\tValue\t\r\n"
                    "1\t2017-05-23 09:04:05\t1.23000001907349\r\n2\t2017-05-23 09:04:06\t-4\r\n"
                    "3\t2017-05-23 09:04:07\t0.0000999999974737875\r\n"
                    "4\t2017-05-23 09:04:08\t-0.00000015\r\n5\t2017-05-23 09:04:09\t123456789012\r\n"));
        // The locale's decimal separator.
        const QString de = dec(TrendFile::BuildTextExport(t, { x }, { double(0.0001f) }, QLocale("de_DE"), QLatin1Char(':')).mid(2));
        QVERIFY(de.endsWith("\t0,0000999999974737875\r\n"));
    }

    void csvExport()
    {
        TRun run;
        TDesc d;
        d.Samples = 3;
        d.Unit = "k~";
        const auto r = DescReply(d);
        QVERIFY(run.dl.HandleDescription(r.data(), uint32_t(r.size())));
        auto s = Samples(0, 3);
        s[0].Value = 1.5f;
        s[1].Status = 0x31;
        s[2].Status = 0x22;
        s[2].Time = Packed(2017, 13, 1, 0, 0, 0);
        QVERIFY(run.block(s));
        QCOMPARE(TrendFile::BuildCsv(*run.dl.Description(), run.dl.SampleData()),
            QByteArray("Index,Time,Value,Status,Unit\r\n"
                       "1,2017-05-23T09:04:05,1.500,,k\xCE\xA9\r\n"
                       "2,2017-05-23T09:04:06,,OL,k\xCE\xA9\r\n"
                       "3,,,-OL,k\xCE\xA9\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTrendCore)
#include "tst_trend_core.moc"
