// Capture of a session against the simulated meter, and its replay.
#include "common/EndlessDevice.h"
#include "common/FakeDialogs.h"
#include "common/FileSizeLimit.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "protocol/Frame.h"
#include "protocol/Protocol.h"
#include "protocol/Reading.h"
#include "shell/MainForm.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/ReplayCable.h"
#include "sim/ReplayPeer.h"
#include "sim/SimMeter.h"
#include "transport/Device.h"
#include "transport/DeviceSelector.h"
#include "transport/TrafficCapture.h"

#include <QAction>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// What a user saw of a session: the LCD's measure code and main text, and each record row's main
// value with its unit. Comparing two of these tells whether a replay showed the same session as
// its recording.
struct TSessionView {
    uint16_t code = 0;
    QString main;
    QStringList rows;
};

// Reads the LCD and record docks of the form, casting each dock to its concrete type; each row
// becomes "value unit", so a change in value or unit shows in the comparison.
TSessionView viewOf(TMainForm& w)
{
    TSessionView v;
    auto* lcd = static_cast<TfrmLCD*>(w.DockForm(DockLCD));
    auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
    v.code = lcd->MeasureCode();
    v.main = lcd->DisplayMainText();
    for (int i = 0; i < record->RecordCount(); ++i) {
        QString value, unit;
        record->MainValueOfRow(i, value, unit);
        v.rows << value + " " + unit;
    }
    return v;
}

// One capture line for a reading the meter sent ('<') at time t, ending in a newline so lines can
// be written one after another into a file. Measure code 0x3111 and range 2 match what the
// simulated meter is set to in the round-trip case.
QByteArray readingLine(double t, float value)
{
    TReading r;
    r.Flags = ReadingFlag::Auto;
    r.MeasureCode = 0x3111;
    r.Range = 2;
    r.Main.Value = value;
    r.Main.Vst = 0x30;
    r.Main.Unit = "V";
    const auto frame = BuildFrame(Reply::Reading, EncodeReadingPayload(r));
    return TTrafficCapture::FormatLine(t, '<', frame.data(), uint32_t(frame.size())) + "\n";
}

// The meter's acknowledgement of the connect's stream request, as every
// recorded session has it before the readings: what comes before it would
// be taken for what the cable held from before.
QByteArray ackLine(double t)
{
    // The same line format as readingLine, so the two can be mixed freely in a hand-written
    // capture.
    const auto frame = BuildFrame(Reply::Ack, { Cmd::GetData, 0 });
    return TTrafficCapture::FormatLine(t, '<', frame.data(), uint32_t(frame.size())) + "\n";
}
}

// Every case shares one temporary directory for its capture files and Config.ini; it is removed
// when the object goes away.
class TestCapture : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Runs once, before every case, so the buses seen are only those the cases register
    // themselves.
    void initTestCase() { THidBuses::SetSystemBusEnabled(false); }

    void lineFormat()
    {
        // Time is printed with three decimals (12.4 gives "12.400"), then the direction, then each
        // byte as two upper-case hex digits; no newline is added here, which is why readingLine
        // appends one.
        const uint8_t bytes[] = { 0xAB, 0xCD, 0x04, 0x00, 0x05, 0x01, 0x0A, 0x00 };
        QCOMPARE(TTrafficCapture::FormatLine(12.4, '>', bytes, sizeof bytes),
            QByteArray("12.400 > AB CD 04 00 05 01 0A 00"));
    }

    // Columns: the file text, the events expected, and the line of the first bad line (0 when
    // none). The "plain" row has three data lines but expects 2 events, so a '>' line gives no
    // event. Every row with a bad line expects only the events before it: parsing stops there.
    void parseSkipsCommentsAndStopsAtBadLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("badLine");
        QTest::newRow("plain") << QByteArray("# ZR417A traffic capture, version 1\n\n0.5 < AB CD\n0.6 > 01\n1 < 02 03\n") << 2 << 0;
        QTest::newRow("bad hex") << QByteArray("0.5 < AB\n0.7 < AZ\n1 < 02\n") << 1 << 2;
        QTest::newRow("no direction") << QByteArray("0.5 AB CD\n") << 0 << 1;
        QTest::newRow("negative time") << QByteArray("1 < 01\n-1 < 02\n") << 1 << 2;
        QTest::newRow("three-digit byte") << QByteArray("1 < 101\n") << 0 << 1;
        QTest::newRow("crlf") << QByteArray("0.1 < 01\r\n0.2 < 02\r\n") << 2 << 0;
        // Times the clock cannot hold are refused, not converted.
        QTest::newRow("nan time") << QByteArray("1 < 01\nnan < 02\n") << 1 << 2;
        QTest::newRow("infinite time") << QByteArray("inf < 02\n") << 0 << 1;
        QTest::newRow("time beyond the clock") << QByteArray("1 < 01\n1e300 < 02\n") << 1 << 2;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n") << 0 << 1;
    }
    // When a line is bad, the error must name it as "line N", counted from 1 with comment and
    // blank lines included.
    void parseSkipsCommentsAndStopsAtBadLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, events);
        QFETCH(int, badLine);
        const TReplayScript s = ParseReplay(text);
        QCOMPARE(int(s.Events.size()), events);
        QCOMPARE(s.BadLine, badLine);
        if (badLine)
            QVERIFY(s.Error.contains(QString("line %1").arg(badLine)));
    }

    // The argument is "file" or "file,speed", with speed 1.0 when omitted. The split is at the
    // last comma ("x,y.txt,0" gives file "x,y.txt" and speed 0), and speeds that are not numbers,
    // negative, NaN or infinite are refused.
    void replayArgument()
    {
        QString file, error;
        double speed = -1;
        QVERIFY(ParseReplayArgument("a.txt", file, speed, &error));
        QCOMPARE(file, QString("a.txt"));
        QCOMPARE(speed, 1.0);
        QVERIFY(ParseReplayArgument("x,y.txt,0", file, speed, &error));
        QCOMPARE(file, QString("x,y.txt"));
        QCOMPARE(speed, 0.0);
        QVERIFY(!ParseReplayArgument("a.txt,fast", file, speed, &error));
        QVERIFY(!ParseReplayArgument("a.txt,-2", file, speed, &error));
        QVERIFY(!ParseReplayArgument("a.txt,nan", file, speed, &error));
        QVERIFY(!ParseReplayArgument("a.txt,inf", file, speed, &error));
        QVERIFY(!InstallReplayCable(dir.filePath("missing.txt"), &error));
        QVERIFY(error.contains("missing.txt"));
    }

    // The first line is written with no limit and kept as the baseline. Inside the block the file
    // may grow only 10 bytes more, less than one formatted line, so the first FromMeter fails with
    // EFBIG. The capture must close, report strerror(EFBIG), leave no partial line, and show one
    // message although a second write followed. QTRY is used because the message may arrive
    // through the event loop.
    void captureStopsOnFullDiskAndSaysWhy()
    {
        const QString path = dir.filePath("full.txt");
        TFakeDialogs dialogs;
        TTrafficCapture capture;
        QVERIFY(capture.Open(path));
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.SetCapture(&capture);
        const uint8_t bytes[] = { 0xAB, 0xCD, 0x04, 0x00, 0x05, 0x01, 0x0A, 0x00 };
        capture.ToMeter(bytes, sizeof bytes);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray kept = f.readAll();
        {
            TFileSizeLimit limit(rlim_t(kept.size() + 10));
            capture.FromMeter(bytes, sizeof bytes);
            capture.FromMeter(bytes, sizeof bytes);
        }
        QVERIFY(!capture.IsOpen());
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        QCOMPARE(capture.Failure(), reason);
        f.seek(0);
        QCOMPARE(f.readAll(), kept);
        QTRY_COMPARE(dialogs.Messages, QStringList { "The traffic capture stopped: " + reason });
    }

    // Columns: the file content and a fragment its error must contain. The binary row passes its
    // length so the embedded zero bytes are kept; its expected text shows the first line cut at
    // the newline and its non-printable bytes escaped (\x89, and the CR as \x0d).
    void notACaptureIsRefusedBeforeListing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16)
                                << QString("line 1 is not an event (\"<time> <|> <hex bytes>\"): \\x89PNG\\x0d");
        QTest::newRow("text") << QByteArray("# notes\nhello world\n") << QString("line 2 is not an event");
        QTest::newRow("comments only") << QByteArray("# ZR417A traffic capture, version 1\n\n")
                                       << QString("holds nothing the meter sent");
        QTest::newRow("program's bytes only") << QByteArray("0.1 > AB CD 04\n") << QString("holds nothing the meter sent");
    }
    // A refused file must leave the enumerated buses as they were, and its error must start with
    // the path and hold only printable ASCII, so binary content never reaches the message raw.
    void notACaptureIsRefusedBeforeListing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, says);
        const QString path = dir.filePath("notcapture.bin");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        const auto before = THidBuses::Enumerate().size();
        QString error;
        QVERIFY(!InstallReplayCable(path, &error));
        QVERIFY2(error.startsWith(path) && error.contains(says), qPrintable(error));
        for (const QChar c : error)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(error));
        QCOMPARE(THidBuses::Enumerate().size(), before);
    }

    // The endless device yields the header and then the reading line forever. Each of 1000 calls
    // fills the whole 64-byte buffer (64000 bytes in all), while the text taken stays under 4
    // bytes per delivered byte plus 64 KiB, so the reader takes text as it plays instead of first
    // reading everything. The second peer's event at 1e9 seconds, at speed 1e-300, lies about
    // 1e309 seconds ahead, past the largest double (about 1.8e308); it is simply not yet due, so
    // nothing is delivered.
    void replayReadsAsItPlays()
    {
        // An endless capture: playing it takes no more of it than is due.
        const QByteArray line = readingLine(0, 1.5f);
        auto device = std::make_unique<TEndlessDevice>("# ZR417A traffic capture, version 1\n", line);
        TEndlessDevice* file = device.get();
        TReplayPeer peer(std::make_unique<TReplayReader>(std::move(device)), 0);
        uint8_t buffer[64];
        size_t delivered = 0;
        for (int i = 0; i < 1000; ++i)
            delivered += peer.ToHost(buffer, sizeof buffer, 0);
        QCOMPARE(delivered, size_t(64 * 1000));
        QVERIFY(file->Taken < qint64(4 * delivered + 64 * 1024)); // hex text is about 3 bytes a byte
        QVERIFY(!peer.Finished());

        // Late times at a crawl wait without overflowing the clock.
        TReplayPeer slow(std::make_unique<TReplayReader>(std::make_unique<TEndlessDevice>("", "1000000000 < 01\n")), 1e-300);
        QCOMPARE(slow.ToHost(buffer, sizeof buffer, 0), size_t(0));
    }

    // The recording half stays inside a block, so its form, capture and bus registration are gone
    // before the file is read. Each Advance is waited on until the reader has emptied the meter,
    // and the second trigger of the connect action stops streaming, which puts the stop frame in
    // the file. The replay at speed 0 must then end with the same code, main text and rows as the
    // recording.
    void captureThenReplayShowsTheSameSession()
    {
        const QString path = dir.filePath("session.txt");
        TSessionView recorded;
        {
            auto bus = std::make_shared<TEmulatedHidBus>();
            auto meter = std::make_shared<TSimMeter>(false);
            bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
            THidBuses::Register(bus);
            TFakeDialogs dialogs;
            TRecordedPauses pauses;
            TTrafficCapture capture;
            QVERIFY(capture.Open(path));
            TMainForm w(nullptr, dir.filePath("Config.ini"));
            w.SetCapture(&capture);
            w.ActionConnect()->trigger();
            QVERIFY(w.DeviceSelector()->Actived());
            meter->SetState(0x3111, 2, false);
            for (int i = 0; i < 10; ++i) {
                meter->Advance(500);
                QTRY_COMPARE(meter->AvailableBytes(), size_t(0)); // the reader took it
            }
            auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
            QTRY_VERIFY(record->RecordCount() >= 10);
            // The capture is written from the same hand-over that feeds the
            // views, so whatever they showed is in the file: no need to drain.
            w.ActionConnect()->trigger();
            recorded = viewOf(w);
            THidBuses::Unregister(bus.get());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith(TTrafficCapture::Header));
        QVERIFY(text.contains(" > AB CD 04 00 05 01 0A 00\n")); // start streaming
        QVERIFY(text.contains(" > AB CD 04 00 05 00 09 00\n")); // stop streaming
        QVERIFY(text.contains(" < AB CD "));

        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QString error;
        auto cable = InstallReplayCable(path + ",0", &error);
        QVERIFY2(cable, qPrintable(error));
        // The chooser tells a replayed capture from a simulated meter.
        QCOMPARE(THidBuses::Describe(cable->Path), "Replayed capture " + QFileInfo(path).fileName());
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        QTRY_VERIFY(cable->Peer->Finished());
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QTRY_COMPARE(record->RecordCount(), recorded.rows.size());
        const TSessionView replayed = viewOf(w);
        QCOMPARE(replayed.code, recorded.code);
        QCOMPARE(replayed.main, recorded.main);
        QCOMPARE(replayed.rows, recorded.rows);
        w.close();
        THidBuses::Unregister(cable->Bus.get());
    }

    void malformedLineStopsReplayAfterTheGoodPart()
    {
        const QString path = dir.filePath("bad.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ackLine(0.0));
            f.write(readingLine(0.0, 1.5f));
            f.write(readingLine(0.1, 2.5f));
            f.write("0.2 < AB CD zz\n");
            f.write(readingLine(0.3, 3.5f));
        }
        // The replay holds the two readings before the bad line and nothing after.
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const TReplayScript script = ParseReplay(f.readAll());
            QCOMPARE(script.Events.size(), size_t(3));
            QCOMPARE(script.BadLine, 4);
        }
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QString error;
        auto cable = InstallReplayCable(path + ",0", &error);
        QVERIFY(cable);
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.ActionConnect()->trigger();
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QTRY_VERIFY(cable->Peer->Finished());
        // The two good readings give two rows (the first one of a function
        // is logged too), and nothing more was there to deliver.
        QTRY_COMPARE(record->RecordCount(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(record->RecordCount(), 2);
        QString value, unit;
        QVERIFY(record->MainValueOfRow(1, value, unit));
        QCOMPARE(value, QString("2.500"));
        QVERIFY(w.DeviceSelector()->Actived());
        w.close();
        THidBuses::Unregister(cable->Bus.get());
    }

    // 20000 readings, 0.25 s apart, with values cycling from 0 to 4.999. The default reading with
    // unit "V" gives the frame size used to check that all frames fit in half the queue's limit.
    // The wait only yields the thread, so the window handles no event until the peer is done.
    // Every ready-read signal counts as one chunk.
    void fastReplayOfManyReadingsStaysResponsive()
    {
        const QString path = dir.filePath("many.txt");
        // Enough for hundreds of chunks, which take about a second, and below
        // the queue's limit, so the reader never waits for the window.
        const int count = 20000;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ackLine(0.0));
            for (int i = 0; i < count; ++i)
                f.write(readingLine(i * 0.25, float(i % 5000) / 1000.0f));
        }
        TReading one;
        one.Main.Unit = "V";
        const size_t frameBytes = BuildFrame(Reply::Reading, EncodeReadingPayload(one)).size();
        QVERIFY(count * frameBytes < TChunkQueue::MaxBytes / 2);
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QString error;
        auto cable = InstallReplayCable(path + ",0", &error);
        QVERIFY(cable);
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        int chunks = 0;
        QObject::connect(w.DeviceSelector()->Events(), &TDeviceEvents::OnReadyRead, [&] { ++chunks; });
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());

        // The window's thread takes no event until the whole replay is read,
        // so the hand-over finds every reading waiting at once, however fast
        // or slow this machine is.
        const QDeadlineTimer guard(60000); // only against a hang
        while (!cable->Peer->Finished() && !guard.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(cable->Peer->Finished());

        // A probe posted to the event loop runs between two hand-overs and
        // posts itself again. A loop frozen by the backlog would hand over
        // everything before the probe ran once.
        QObject probeContext;
        int probes = 0, chunksAtLastProbe = chunks, largestRun = 0;
        // The lambda captures itself by reference, which works because probe is declared before
        // it; it re-posts itself until every reading has reached the record.
        std::function<void()> probe = [&] {
            ++probes;
            largestRun = std::max(largestRun, chunks - chunksAtLastProbe);
            chunksAtLastProbe = chunks;
            if (record(w)->RecordCount() < count) // else the loop would never run dry
                QMetaObject::invokeMethod(&probeContext, probe, Qt::QueuedConnection);
        };
        const int before = chunks;
        QMetaObject::invokeMethod(&probeContext, probe, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(record(w)->RecordCount(), count, 60000); // every reading, the first too
        // The backlog must exceed four turns' worth of chunks so several turns are exercised. No
        // gap between two probes may exceed ChunksPerTurn, and there must be at least one probe
        // per turn's worth of chunks, which shows the hand-over yields to the event loop.
        const int backlog = chunks - before;
        QVERIFY2(backlog > 4 * TChunkQueue::ChunksPerTurn, qPrintable(QString::number(backlog)));
        QVERIFY2(largestRun <= TChunkQueue::ChunksPerTurn, qPrintable(QString::number(largestRun)));
        QVERIFY(probes >= backlog / TChunkQueue::ChunksPerTurn);
        w.close();
        THidBuses::Unregister(cable->Bus.get());
    }

private:
    // Looks up the record dock freshly each time, which the probe lambda uses on every run.
    static TfrmRecord* record(TMainForm& w) { return static_cast<TfrmRecord*>(w.DockForm(DockRecord)); }
};

// Creates the application object and runs every private slot of TestCapture in order of
// declaration.
QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
