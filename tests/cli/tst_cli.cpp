// zr417a-cli's commands run in-process against a simulated meter on a
// virtual clock: the test moves the meter's clock while the command waits,
// and can look at the meter afterwards (is its stream stopped?), which a
// separate process could not show.
#include "cli/Cli.h"
#include "cli/CliStatus.h"

#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>

namespace {

// Meters on emulated cables, listed while the rig lives.
struct TRig {
    std::shared_ptr<TEmulatedHidBus> bus = std::make_shared<TEmulatedHidBus>();
    std::shared_ptr<TSimMeter> meter = std::make_shared<TSimMeter>(false);
    QString path;

    explicit TRig(bool secondCable = false)
    {
        path = bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        if (secondCable)
            bus->AddCable(std::make_shared<TEmulatedCH9329>(std::make_shared<TSimMeter>(false)));
        THidBuses::Register(bus);
    }
    ~TRig() { THidBuses::Unregister(bus.get()); }
};

struct TResult {
    int status = -1;
    QByteArray out, err;
};

// Runs the command while the meter's clock moves 100 ms every few real
// milliseconds; Tick runs after each step.
TResult Run(const QStringList& args, TSimMeter* meter = nullptr, std::function<void()> Tick = {}, bool catchSignals = false)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    TCliIo io;
    io.Out = &out;
    io.Err = &err;
    io.CatchSignals = catchSignals;
    io.CommandSpacingMs = 0;
    QTimer clock;
    clock.setInterval(2);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (meter)
            meter->Advance(100);
        if (Tick)
            Tick();
    });
    clock.start();
    TResult r;
    r.status = RunCli(args, io);
    r.out = out.data();
    r.err = err.data();
    return r;
}

// The live readings the meter sent, decoded from a capture of the session.
std::vector<TReading> ReadingsInCapture(const QString& file)
{
    struct TCollect : TReceiver {
        std::vector<TReading> readings;
        void Receive(const uint8_t* d, uint32_t n) override
        {
            if (auto r = DecodeReading(d, n))
                readings.push_back(*r);
        }
    } collect;
    TCommander engine;
    engine.DockForms()[DockLCD] = &collect;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 3 || parts[1] != "<")
            continue;
        QByteArray bytes;
        for (int i = 2; i < parts.size(); ++i)
            bytes.append(char(parts[i].toUInt(nullptr, 16)));
        engine.Receive(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
    }
    return collect.readings;
}

QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        THidBuses::SetSystemBusEnabled(false);
        QLoggingCategory::setFilterRules("zr417a.frames.debug=false");
    }

    // N rows, each the reading the meter sent, in order; the header of the
    // record log's CSV; the stream stopped on the meter at the end.
    void streamWritesTheMetersReadings()
    {
        TRig rig;
        QTemporaryDir dir;
        const QString capture = dir.filePath("session.txt");
        const TResult r = Run({ "--capture", capture, "stream", "--samples", "6", "--device", rig.path }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!rig.meter->Streaming());

        const QList<QByteArray> lines = Lines(r.out);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QByteArray("NO.,Time,Mode_Primary,Mode_Secondary,Mode_Other,RangeMin,RangeMax,MainValue,"
                                      "MainUnit,Aux1Value,Aux1Unit,Aux2Value,Aux2Unit,Aux3Value,Aux3Unit\r"));
        const std::vector<TReading> sent = ReadingsInCapture(capture);
        QVERIFY(sent.size() >= 6);
        for (int i = 1; i <= 6; ++i) {
            const QList<QByteArray> f = lines[i].chopped(1).split(',');
            QCOMPARE(f.size(), 15);
            QCOMPARE(f[0].toInt(), i);
            QVERIFY(QDateTime::fromString(QString::fromLatin1(f[1]), Qt::ISODateWithMs).isValid());
            QCOMPARE(f[2], QByteArray("VDC"));
            const TReading& m = sent[size_t(i - 1)];
            QCOMPARE(f[7], QByteArray::number(m.Main.Value, 'f', m.Main.Dot()));
            QCOMPARE(f[8], m.Main.Unit);
        }
    }

    // The other formats carry the same row: TSV with its header, JSON one
    // object a line with numbers as numbers.
    void streamFormats()
    {
        TRig rig;
        rig.meter->SetInput(1.5);
        const TResult tsv = Run({ "stream", "-n", "2", "--format", "tsv" }, rig.meter.get());
        QCOMPARE(tsv.status, CliStatus::Ok);
        const QList<QByteArray> t = Lines(tsv.out);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0].split('\t').size(), 15);
        const QList<QByteArray> row = t[1].split('\t');
        QCOMPARE(row.size(), 15);
        QCOMPARE(row[7].toDouble(), 1.5);
        QCOMPARE(row[8], QByteArray("V"));

        const TResult json = Run({ "stream", "-n", "2", "-f", "json" }, rig.meter.get());
        QCOMPARE(json.status, CliStatus::Ok);
        const QList<QByteArray> j = Lines(json.out);
        QCOMPARE(j.size(), 2);
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(j[1], &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(o.value("no").toInt(), 2);
        QCOMPARE(o.value("main").toDouble(), 1.5);
        QCOMPARE(o.value("mainUnit").toString(), QString("V"));
        QCOMPARE(o.value("function").toString(), QString("VDC"));
        QVERIFY(!o.contains("aux1"));
    }

    // Ctrl-C in the middle of a stream: every line written is whole, the
    // meter no longer streams, the status says it was interrupted.
    void sigintEndsTheStreamCleanly()
    {
        TRig rig;
        QTemporaryDir dir;
        const QString csv = dir.filePath("log.csv");
        bool raised = false;
        const TResult r = Run({ "stream", "-o", csv }, rig.meter.get(), [&] {
            QFile f(csv);
            if (!raised && f.open(QIODevice::ReadOnly) && f.readAll().count('\n') >= 4) {
                raised = true;
                std::raise(SIGINT);
            }
        }, true);
        QCOMPARE(r.status, CliStatus::Interrupted);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!rig.meter->Streaming());
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        QVERIFY(data.endsWith("\r\n"));
        const QList<QByteArray> lines = Lines(data);
        QVERIFY(lines.size() >= 4);
        for (const QByteArray& line : lines)
            QCOMPARE(line.split(',').size(), 15);
    }

    // Pulling the cable out ends the stream with its own status and message.
    void unplugEndsTheStream()
    {
        TRig rig;
        int rows = 0;
        bool pulled = false;
        const TResult r = Run({ "stream", "--interval", "0" }, rig.meter.get(), [&] {
            rows = rig.meter->Streaming() ? rows + 1 : rows;
            if (!pulled && rows >= 10) {
                pulled = true;
                rig.bus->Unplug(rig.path);
            }
        });
        QCOMPARE(r.status, CliStatus::Unplugged);
        QCOMPARE(r.err, QByteArray("zr417a-cli: the cable was unplugged\n"));
        QVERIFY(r.out.startsWith("NO.,Time"));
    }

    // --time ends after the duration; --interval logs the latest reading
    // once per period instead of every reading.
    void streamTimeAndInterval()
    {
        TRig rig;
        const TResult timed = Run({ "stream", "--time", "0.3s" }, rig.meter.get());
        QCOMPARE(timed.status, CliStatus::Ok);
        QVERIFY(!rig.meter->Streaming());

        // The meter's clock runs much faster than real time here: with a
        // one-second interval far fewer rows come than readings were sent.
        QTemporaryDir dir;
        const QString capture = dir.filePath("c.txt");
        const TResult r = Run({ "stream", "-n", "2", "--interval", "0.05", "--capture", capture }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QCOMPARE(Lines(r.out).size(), 3);
        QVERIFY(ReadingsInCapture(capture).size() > 2);
    }

    void badArgumentsAndMissingDevice_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList {} << 2 << "no command given";
        QTest::newRow("unknown command") << QStringList { "frobnicate" } << 2 << "unknown command \"frobnicate\"";
        QTest::newRow("unknown option") << QStringList { "stream", "--bogus" } << 2 << "unknown option --bogus";
        QTest::newRow("missing value") << QStringList { "stream", "--samples" } << 2 << "--samples needs a value";
        QTest::newRow("option of another command") << QStringList { "list", "--samples", "3" } << 2 << "list takes no --samples";
        QTest::newRow("zero samples") << QStringList { "stream", "--samples", "0" } << 2 << "--samples takes";
        QTest::newRow("bad duration") << QStringList { "stream", "--time", "5x" } << 2 << "--time takes";
        QTest::newRow("bad format") << QStringList { "stream", "--format", "xml" } << 2 << "--format takes csv, tsv or json";
        QTest::newRow("bad simulate") << QStringList { "--simulate=usb", "list" } << 2 << "--simulate takes";
        QTest::newRow("set nothing") << QStringList { "set" } << 2 << "set needs";
        QTest::newRow("unknown function") << QStringList { "set", "--mode", "Volts" } << 2 << "functions: VAC, mVAC, VDC";
        QTest::newRow("unknown mode") << QStringList { "set", "--mode", "VDC:Foo" } << 2 << "VDC: VDC, AC+DC, Peak";
        QTest::newRow("REL where none") << QStringList { "set", "--mode", "VDC:Peak:REL" } << 2 << "(valid: plain)";
        QTest::newRow("code without REL") << QStringList { "set", "--mode", "0x3132" } << 2 << "has no secondary mode 2";
        QTest::newRow("unknown code") << QStringList { "set", "--mode", "0x9931" } << 2 << "no measure code 0x9931";
        QTest::newRow("range past the last") << QStringList { "set", "--mode", "VDC", "--range", "5" } << 2 << "VDC has ranges 1 to 4";
        QTest::newRow("range not chosen") << QStringList { "set", "--mode", "Celsius", "--range", "auto" } << 2 << "cannot be chosen";
        QTest::newRow("maxmin word") << QStringList { "set", "--maxmin", "yes" } << 2 << "--maxmin takes on or off";
        QTest::newRow("rel text") << QStringList { "set", "--rel", "1,5" } << 2 << "--rel takes a number";
        QTest::newRow("no cable") << QStringList { "stream", "-n", "1" } << 3 << "no meter cable found";
        QTest::newRow("no cable at path") << QStringList { "set", "--hold", "--device", "/dev/hidraw99" } << 3 << "no meter cable at /dev/hidraw99";
        QTest::newRow("list, nothing") << QStringList { "list" } << 3 << "no meter cable found";
    }

    // One line on standard error, nothing on standard output.
    void badArgumentsAndMissingDevice()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const TResult r = Run(args);
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("zr417a-cli: ") && r.err.endsWith('\n') && r.err.count('\n') == 1, r.err.constData());
        QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
    }

    // Two cables and no --device: nothing is opened, the paths are named.
    void twoCablesNeedADevice()
    {
        TRig rig(true);
        const TResult r = Run({ "stream", "-n", "1" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Usage);
        QVERIFY2(r.err.contains("choose one with --device: ") && r.err.contains(rig.path.toUtf8())
                && r.err.contains("sim:ch9329:"),
            r.err.constData());
        QVERIFY(!rig.meter->Streaming());

        const TResult listed = Run({ "list" });
        QCOMPARE(listed.status, CliStatus::Ok);
        const QList<QByteArray> lines = Lines(listed.out);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("sim:ch9329:") && lines[0].endsWith("\tCH9329\t1A86:E429"));
        QCOMPARE(lines[1], (rig.path + "\tCP2110\t10C4:EA80").toUtf8());
    }

    // Each setting reaches the meter, by name or by code.
    void setChangesTheMeter()
    {
        TRig rig;
        TResult r = Run({ "set", "--mode", "vac:lowpass", "--range", "2" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(r.out.isEmpty() && r.err.isEmpty());
        QCOMPARE(rig.meter->MeasureCode(), uint16_t(0x1141));
        QCOMPARE(rig.meter->Range(), uint8_t(2));
        QVERIFY(!rig.meter->Auto());

        r = Run({ "set", "--mode", "0x3112", "--rel", "1.25" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QCOMPARE(rig.meter->MeasureCode(), uint16_t(0x3112));
        QVERIFY(rig.meter->Rel());
        QCOMPARE(rig.meter->RelValue(), 1.25f);

        r = Run({ "--device", rig.path, "set", "--maxmin", "on", "--hold" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(rig.meter->MaxMin());
        QVERIFY(rig.meter->Hold());
    }

    // A range alone is checked against the function the meter reports.
    void setRangeFollowsTheMetersFunction()
    {
        TRig rig;
        rig.meter->SetState(0x3111, 1, true);
        TResult r = Run({ "set", "--range", "3" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QCOMPARE(rig.meter->Range(), uint8_t(3));
        QVERIFY(!rig.meter->Streaming());

        rig.meter->SetState(0x4211, 1, true);
        r = Run({ "set", "--range", "2" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Usage);
        QCOMPARE(r.err, QByteArray("zr417a-cli: the range of Celsius cannot be chosen\n"));
        QVERIFY(!rig.meter->Streaming());
    }

    // A command the meter does not acknowledge is a failure, not a success.
    void setWithoutAcknowledgement()
    {
        TRig rig;
        rig.meter->DropNextReply(1);
        const TResult r = Run({ "set", "--hold" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, QByteArray("zr417a-cli: the meter did not acknowledge --hold\n"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
