// zr417a-cli's commands run in-process against a simulated meter on a
// virtual clock: the test moves the meter's clock while the command waits,
// and can look at the meter afterwards (is its stream stopped?), which a
// separate process could not show.
#include "cli/CliRun.h"

#include "cli/CliArgs.h"
#include "cli/CliLink.h"

#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "protocol/Frame.h"
#include "protocol/Protocol.h"
#include "sim/SimMeter.h"
#include "trend/core/TrendFile.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

namespace {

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

// The fields of one CSV line (RFC 4180 quoting).
QList<QByteArray> CsvFields(const QByteArray& line)
{
    QList<QByteArray> fields { QByteArray() };
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.last().append(line[++i]);
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.append(QByteArray());
        else
            fields.last().append(c);
    }
    return fields;
}

// "2026-12-12 03:44:50" of a packed date-time word.
QByteArray PackedText(uint32_t t)
{
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u", 2000 + (t & 0x3F), (t >> 6) & 0xF, (t >> 10) & 0x1F,
        (t >> 15) & 0x1F, (t >> 20) & 0x3F, t >> 26)
        .toLatin1();
}

uint32_t Packed(int y, int mo, int d, int h, int mi, int s)
{
    return uint32_t(y - 2000) | uint32_t(mo) << 6 | uint32_t(d) << 10 | uint32_t(h) << 15 | uint32_t(mi) << 20
        | uint32_t(s) << 26;
}

// A recording file as the program saves it: "TEST" in kilo-ohm, three
// samples: 1.23 with two decimals, an overload, one whose time has month 13.
QByteArray KnownRecordingFile()
{
    std::vector<uint8_t> d(1 + 11 + 8, 0); // code, name, unit
    d[0] = 4;
    std::memcpy(&d[1], "TEST", 4);
    std::memcpy(&d[12], "k~", 2);
    PutU16(d, 65); // 1 min 5 s
    PutU32(d, 90061); // 1 day 1 h 1 min 1 s
    PutU32(d, 3);
    PutF32(d, 1.23f);
    d.push_back(0x20);
    PutF32(d, 1.25f);
    d.push_back(0x02);
    PutF32(d, 0.5f);
    d.push_back(0x01);
    PutU32(d, Packed(2017, 5, 23, 9, 4, 5));
    d.push_back(0x12); // the frame's checksum bytes, kept as received
    d.push_back(0x34);
    std::vector<uint8_t> records;
    const auto put = [&](float v, uint8_t status, uint32_t t) {
        PutF32(records, v);
        records.push_back(status);
        PutU32(records, t);
    };
    put(1.23f, 0x20, Packed(2017, 5, 23, 9, 4, 5));
    put(0.0f, 0x21, Packed(2017, 5, 23, 9, 5, 10));
    put(2.5f, 0x10, Packed(2017, 13, 23, 9, 6, 15));
    TTrendSampleStore store;
    store.Reset(3);
    store.Append(records.data(), 3);
    return TrendFile::BuildRecordData(TrendFile::StoredDescription(d.data(), uint32_t(d.size())), store);
}

QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A 1A86:E429 interface that is no meter cable: the keyboard side of the
// chip, 8-byte input reports and no feature report.
class TKeyboardSide : public TEmulatedChip {
public:
    TKeyboardSide()
        : TEmulatedChip(std::make_shared<TSimMeter>(false), { 0x1A86, 0xE429, 0x0100, "kbd", "WCH", "Keyboard", "", 0 })
    {
    }
    int ReadInput(uint8_t*, size_t, int) override { return 0; }
    int WriteOutput(const uint8_t*, size_t) override { return -1; }
    int GetFeature(uint8_t*, size_t) override { return -1; }
    int SendFeature(const uint8_t*, size_t) override { return -1; }
    std::vector<THidReportSize> Reports() const override { return { { 'I', 0, 8 }, { 'O', 0, 1 } }; }
};

// A CP2110 that is pulled out once the listing has looked at it: its first
// feature report (the part number, asked when opening) finds it gone.
class TVanishingCP2110 : public TEmulatedCP2110 {
public:
    using TEmulatedCP2110::TEmulatedCP2110;
    int GetFeature(uint8_t*, size_t) override
    {
        SetPresent(false);
        return -1;
    }
};

// Shows an emulated bus's cables under /dev, as device nodes.
class TDevBus : public THidBus {
public:
    std::shared_ptr<TEmulatedHidBus> Inner = std::make_shared<TEmulatedHidBus>();
    QString Add(const std::shared_ptr<TEmulatedChip>& Chip)
    {
        FPaths.push_back(Inner->AddCable(Chip));
        return Node(FPaths.size() - 1);
    }
    std::vector<THidInterfaceFacts> Enumerate() override
    {
        auto facts = Inner->Enumerate();
        for (auto& f : facts)
            f.Path = Node(size_t(FPaths.indexOf(f.Path)));
        return facts;
    }
    bool OwnsPath(const QString& Path) const override { return Index(Path) >= 0; }
    std::unique_ptr<THidPort> Open(const QString& Path) override { return Index(Path) < 0 ? nullptr : Inner->Open(FPaths[Index(Path)]); }
    bool PermissionDenied(const QString& Path) const override { return Index(Path) >= 0 && Inner->PermissionDenied(FPaths[Index(Path)]); }

private:
    static QString Node(size_t i) { return QStringLiteral("/dev/hidraw%1").arg(90 + i); }
    qsizetype Index(const QString& Path) const
    {
        for (qsizetype i = 0; i < FPaths.size(); ++i)
            if (Node(size_t(i)) == Path)
                return i;
        return -1;
    }
    QStringList FPaths;
};

// The text of a man page without its font and dash escapes.
QString ManText(const QByteArray& page)
{
    QString t = QString::fromUtf8(page);
    t.replace(QRegularExpression(QStringLiteral("\\\\f[BIRP]")), QString());
    t.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    return t;
}

// The lines of one section (".SH NAME" up to the next ".SH").
QStringList ManSection(const QString& text, const QString& name)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList section;
    bool in = false;
    for (const QString& l : lines) {
        if (l.startsWith(QLatin1String(".SH ")))
            in = l.mid(4).trimmed() == name;
        else if (in)
            section << l;
    }
    return section;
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

    // A meter that sends nothing readable (here a CH9329 cable left at
    // 115200 baud: garbage both ways) fails after --timeout, naming the
    // likely causes, also with --samples; nothing is written to the cable
    // without --store-cable-rate, and with it the capture notes the write.
    void silentMeterFailsAfterTimeout()
    {
        TRig rig;
        auto meter = std::make_shared<TSimMeter>(false);
        auto chip = std::make_shared<TEmulatedCH9329>(meter);
        uint8_t cfg[65] = {};
        QCOMPARE(chip->GetFeature(cfg, sizeof cfg), 65);
        cfg[1 + 6] = 0x00, cfg[1 + 7] = 0x01, cfg[1 + 8] = 0xC2, cfg[1 + 9] = 0x00;
        QCOMPARE(chip->SendFeature(cfg, sizeof cfg), 65);
        const QString path = rig.bus->AddCable(chip);
        meter->SetStreaming(true);
        for (const QStringList& limit : { QStringList { "--time", "4s" }, QStringList { "--samples", "3" } }) {
            const TResult r = Run(QStringList { "stream", "--device", path, "--timeout", "0.3s" } + limit, meter.get());
            QCOMPARE(r.status, CliStatus::Failure);
            QVERIFY2(r.err.contains("no reading from the meter for 0.3 s"), r.err.constData());
            QVERIFY(r.err.contains("PC mode"));
            QVERIFY(r.err.contains("set to 115200 baud: --store-cable-rate"));
            QVERIFY(Lines(r.out).size() <= 1); // no row, the header at most
        }
        QCOMPARE(chip->ConfigWrites(), 1); // this test's own

        QTemporaryDir dir;
        const QString capture = dir.filePath("session.txt");
        const TResult r = Run({ "stream", "--device", path, "--timeout", "0.3s", "--store-cable-rate", "--capture", capture }, meter.get());
        QCOMPARE(r.status, CliStatus::Failure);
        QVERIFY2(r.err.contains("unplug the cable once"), r.err.constData());
        QCOMPARE(chip->ConfigWrites(), 2);
        QCOMPARE(chip->StoredBaudRate(), 9600u);
        QFile f(capture);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains(" stored setting written to " + path.toUtf8() + " (1A86:E429): 115200 -> 9600 baud; read A0 A1"));
    }

    // The report for a user with a real cable, on both emulated chips: every
    // check with its verdict, the raw reports and frames, and no stored
    // setting or feature report written but those of the CP2110's connect.
    void diagnoseReportsEveryCheck_data()
    {
        QTest::addColumn<bool>("ch9329");
        QTest::newRow("CP2110") << false;
        QTest::newRow("CH9329") << true;
    }
    void diagnoseReportsEveryCheck()
    {
        QFETCH(bool, ch9329);
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        std::shared_ptr<TEmulatedChip> chip;
        if (ch9329)
            chip = std::make_shared<TEmulatedCH9329>(meter);
        else
            chip = std::make_shared<TEmulatedCP2110>(meter);
        const QString path = bus->AddCable(chip);
        THidBuses::Register(bus);
        QTemporaryDir dir;
        const QString report = dir.filePath("report.txt");
        const QString capture = dir.filePath("session.txt");
        const TResult r = Run({ "diagnose", "-o", report, "--capture", capture, "--capture-level", "hid" }, meter.get());
        THidBuses::Unregister(bus.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains(path.toUtf8() + (ch9329 ? "\tCH9329\t1A86:E429" : "\tCP2110\t10C4:EA80")));
        QVERIFY(text.contains("report descriptor ("));
        QVERIFY(text.contains(ch9329 ? "feature reports (ID:bytes): 0:64" : "feature reports (ID:bytes): 64:63 65:63"));
        QVERIFY(text.contains(ch9329 ? "feature report 0 (read): 00 A0 A1" : "feature report 0x46 (read): 46 0A 01"));
        QVERIFY(text.contains(" in "));
        QVERIFY(text.contains("  frame: reading, main value"));
        for (const char* check : { "descriptor as expected: ", "UART 9600 8N1: ", "frames arriving: ", "checksums good: " })
            QVERIFY2(text.contains("[ok  ] " + path.toUtf8() + ": " + check), check);
        QVERIFY(!text.contains("[FAIL]"));
        if (ch9329) {
            QCOMPARE(chip->FeatureReportsSent(), 0);
            QCOMPARE(std::static_pointer_cast<TEmulatedCH9329>(chip)->ConfigWrites(), 0);
        } else {
            QCOMPARE(chip->FeatureReportsSent(), 4); // the connect's UART enable, 9600 8N1 and purge; disable at the end
        }
        QFile c(capture);
        QVERIFY(c.open(QIODevice::ReadOnly));
        const QByteArray session = c.readAll();
        QVERIFY(session.contains("#hid "));
        QVERIFY(session.contains(" " + path.toUtf8() + " get "));
        QVERIFY(session.contains(" " + path.toUtf8() + " in "));
    }

    // A meter that never answers fails the frame check and says what to do.
    void diagnoseSilentMeter()
    {
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        const QString path = bus->AddCable(std::make_shared<TEmulatedCH9329>(meter));
        THidBuses::Register(bus);
        const TResult r = Run({ "diagnose" }); // its clock stands: no reading is ever due
        THidBuses::Unregister(bus.get());
        QCOMPARE(r.status, CliStatus::Failure);
        QVERIFY(r.out.contains("[FAIL] " + path.toUtf8() + ": frames arriving: 0 readings"));
        QVERIFY(r.out.contains("what to do: switch the meter on, put it in PC mode"));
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

    // Limits add a column; --stop-on-limit ends with 5 at the first row
    // beyond one, that row written. Limits are in the base unit: 1.5 V is
    // beyond 0.5 and 1500 mV would be too.
    void streamLimits_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("limit");
        QTest::newRow("high below the reading, stop")
            << QStringList { "--high", "0.5", "--stop-on-limit" } << int(CliStatus::BeyondLimit) << 1 << QByteArray("HIGH");
        QTest::newRow("low above the reading, stop")
            << QStringList { "--low", "2", "--stop-on-limit" } << int(CliStatus::BeyondLimit) << 1 << QByteArray("LOW");
        QTest::newRow("within, runs on") << QStringList { "--high", "2", "--low", "1", "--stop-on-limit", "-n", "3" }
                                         << int(CliStatus::Ok) << 3 << QByteArray("");
        QTest::newRow("beyond, no stop") << QStringList { "--high", "1.4999", "-n", "2" } << int(CliStatus::Ok) << 2
                                         << QByteArray("HIGH");
    }
    void streamLimits()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, limit);
        TRig rig;
        rig.meter->SetInput(1.5);
        const TResult r = Run(QStringList { "stream" } + args, rig.meter.get());
        QTEST(r.status, "status");
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!rig.meter->Streaming());
        const QList<QByteArray> lines = Lines(r.out);
        QTEST(int(lines.size()) - 1, "rows");
        QVERIFY(lines[0].endsWith(",Limit\r"));
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = CsvFields(lines[i].chopped(1));
            QCOMPARE(f.size(), 16);
            QCOMPARE(f[15], limit);
        }
        // JSON: a "limit" field, null within the limits.
        const TResult json = Run(QStringList { "stream", "-f", "json" } + args, rig.meter.get());
        const QJsonObject o = QJsonDocument::fromJson(Lines(json.out).value(0)).object();
        QCOMPARE(o.value("limit").toString().toLatin1(), limit);
        QCOMPARE(o.value("limit").isNull(), limit.isEmpty());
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
        QTest::newRow("high as text") << QStringList { "stream", "--high", "5V" } << 2 << "--high takes a number";
        QTest::newRow("low above high") << QStringList { "stream", "--high", "1", "--low", "2" } << 2 << "--low is above --high";
        QTest::newRow("stop without a limit") << QStringList { "stream", "--stop-on-limit" } << 2 << "--stop-on-limit needs";
        QTest::newRow("no cable") << QStringList { "stream", "-n", "1" } << 3 << "no meter cable found";
        QTest::newRow("no cable at path") << QStringList { "set", "--hold", "--device", "/dev/hidraw99" } << 3 << "no meter cable at /dev/hidraw99";
        QTest::newRow("list, nothing") << QStringList { "list" } << 3 << "no meter cable found";
        QTest::newRow("saved, no cable") << QStringList { "saved" } << 3 << "no meter cable found";
        QTest::newRow("recordings, no cable") << QStringList { "recordings" } << 3 << "no meter cable found";
        QTest::newRow("recording, no cable") << QStringList { "recording", "1", "-o", "r.rd" } << 3 << "no meter cable found";
        QTest::newRow("saved with an argument") << QStringList { "saved", "all" } << 2 << "saved takes no arguments";
        QTest::newRow("recordings with an argument") << QStringList { "recordings", "1" } << 2 << "recordings takes no arguments";
        QTest::newRow("recording without a number") << QStringList { "recording" } << 2 << "recording takes the number of one recording";
        QTest::newRow("recording 0") << QStringList { "recording", "0" } << 2 << "whole number from 1 on, not \"0\"";
        QTest::newRow("recording as text") << QStringList { "recording", "first" } << 2 << "not \"first\"";
        QTest::newRow("recording into .txt") << QStringList { "recording", "1", "-o", "r.txt" } << 2 << "-o takes a file ending in .rd, .csv or .xls";
        QTest::newRow("delete-all elsewhere") << QStringList { "recordings", "--delete-all" } << 2 << "recordings takes no --delete-all";
        QTest::newRow("convert without a file") << QStringList { "convert" } << 2 << "convert takes one recording file";
        QTest::newRow("convert into .pdf") << QStringList { "convert", "a.rd", "-o", "a.pdf" } << 2 << "-o takes a file ending in";
        QTest::newRow("convert, no such file") << QStringList { "convert", "/nonexistent/a.rd" } << 1 << "cannot read /nonexistent/a.rd";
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
        QVERIFY(lines[0].startsWith("sim:ch9329:") && lines[0].endsWith("\tCH9329\t1A86:E429\t0001\t-"));
        QCOMPARE(lines[1], (rig.path + "\tCP2110\t10C4:EA80\t0001\t-").toUtf8());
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
    // The list: one line per recording the meter holds, from its description.
    void recordingsListsTheMetersRecordings()
    {
        TRig rig;
        rig.meter->SetStreaming(true);
        const TResult r = Run({ "recordings" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!rig.meter->Streaming());
        const QList<QByteArray> lines = Lines(r.out);
        QCOMPARE(size_t(lines.size()), rig.meter->RecordingCount());
        QVERIFY(lines.size() >= 2);
        for (int i = 0; i < lines.size(); ++i) {
            const TSimRecording rec = *rig.meter->RecordingAt(size_t(i + 1));
            QCOMPARE(lines[i].split('\t'),
                (QList<QByteArray> { QByteArray::number(i + 1), rec.Name, PackedText(rec.StartTime),
                    QByteArray::number(rec.Interval) + "s", QByteArray::number(qulonglong(rec.Samples.size())) }));
        }
    }

    // A recording of two blocks comes whole, also when the meter drops a
    // block once (the worker asks again): the record-data file holds the
    // meter's description and every sample as stored, the CSV one line per
    // sample; a terminal sees the progress.
    void recordingDownloadEqualsTheStoredOne()
    {
        TRig rig;
        const TSimRecording rec = *rig.meter->RecordingAt(1);
        QVERIFY(rec.Samples.size() > 250);
        QTemporaryDir dir;
        const QString rd = dir.filePath("battery.rd");
        rig.meter->DropNextReply(5);
        TResult r = Run({ "recording", "1", "-o", rd }, rig.meter.get(), {}, false, true);
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(r.out.isEmpty());
        const QByteArray done = "recording 1: " + QByteArray::number(qulonglong(rec.Samples.size())) + " of "
            + QByteArray::number(qulonglong(rec.Samples.size())) + " samples\n";
        QVERIFY2(r.err.startsWith("\rrecording 1: 0 of ") && r.err.endsWith("\r" + done), r.err.constData());
        QVERIFY(!rig.meter->Streaming());

        QFile f(rd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto data = TrendFile::ParseRecordData(f.readAll());
        QVERIFY(data);
        const auto desc = TTrendDescription::Decode(reinterpret_cast<const uint8_t*>(data->Description.constData()),
            uint32_t(data->Description.size()));
        QVERIFY(desc);
        QCOMPARE(desc->Name, rec.Name);
        QCOMPARE(desc->Unit, rec.Unit);
        QCOMPARE(desc->Interval, rec.Interval);
        QCOMPARE(desc->StartTime, rec.StartTime);
        QCOMPARE(size_t(desc->Samples), rec.Samples.size());
        QCOMPARE(size_t(data->SlotCount), rec.Samples.size());
        // Groups of 250 slots: their 9-byte records, then one filler byte each.
        for (size_t k = 0; k < rec.Samples.size(); ++k) {
            const size_t group = k / 250 * 250;
            const auto s = TTrendRecord::Decode(
                reinterpret_cast<const uint8_t*>(data->Slots.constData()) + 10 * group + 9 * (k - group));
            QCOMPARE(s.Value, rec.Samples[k].Value);
            QCOMPARE(s.Status, rec.Samples[k].Vst);
            QCOMPARE(s.Time, rec.Samples[k].Time);
        }

        // CSV to standard output without -o; no progress where no terminal is.
        r = Run({ "recording", "1" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(r.err.isEmpty());
        const QList<QByteArray> lines = Lines(r.out);
        QCOMPARE(size_t(lines.size()), rec.Samples.size() + 1);
        QCOMPARE(lines[0], QByteArray("Index,Time,Value,Status,Unit\r"));
        for (size_t k = 0; k < rec.Samples.size(); ++k) {
            const TSimSample& s = rec.Samples[k];
            const QList<QByteArray> f = lines[qsizetype(k + 1)].chopped(1).split(',');
            QCOMPARE(f.size(), 5);
            QCOMPARE(f[0], QByteArray::number(qulonglong(k + 1)));
            QCOMPARE(f[1], PackedText(s.Time).replace(' ', 'T'));
            QCOMPARE(f[2], QByteArray::number(double(s.Value), 'f', s.Vst >> 4));
            QCOMPARE(f[4], UnitDisplayText(rec.Unit).toUtf8());
        }
    }

    // A meter that stops sending blocks ends the download with a message
    // saying how far it came; the file already there stays as it was.
    void recordingWhenTheMeterStopsSending()
    {
        TRig rig;
        QTemporaryDir dir;
        const QString csv = dir.filePath("room.csv");
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const size_t samples = rig.meter->RecordingAt(2)->Samples.size();
        const TResult r = Run({ "recording", "2", "-o", csv }, rig.meter.get(), [&] { rig.meter->DropNextReply(5); });
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, "zr417a-cli: the meter stopped sending recording 2 after 0 of " + QByteArray::number(qulonglong(samples)) + " samples\n");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Numbers the meter does not hold, and a meter that answers nothing.
    void recordingNumberAndSilentMeter()
    {
        TRig rig;
        TResult r = Run({ "recording", "3" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, QByteArray("zr417a-cli: the meter holds 2 recordings; there is no recording 3\n"));
        QVERIFY(r.out.isEmpty());

        r = Run({ "recordings" }, rig.meter.get(), [&] { rig.meter->DropNextReply(0x72); });
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, QByteArray("zr417a-cli: the meter did not tell how many recordings it holds; is it switched on?\n"));
    }

    // Every stored reading as a row of the record log's CSV, dated by the
    // time the meter stored it; --delete-all empties the meter once the
    // file is written.
    void savedWritesEveryStoredReading()
    {
        TRig rig;
        const size_t stored = rig.meter->SaveCount();
        QVERIFY(stored >= 3);
        std::vector<TReading> expected;
        for (size_t i = 1; i <= stored; ++i)
            expected.push_back(*rig.meter->SavedAt(i));
        QTemporaryDir dir;
        const QString csv = dir.filePath("saved.csv");
        TResult r = Run({ "saved", "--delete-all", "-o", csv }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(rig.meter->SaveCount(), size_t(0));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        QVERIFY(data.startsWith("NO.,Time,Mode_Primary"));
        const QList<QByteArray> lines = Lines(data);
        QCOMPARE(size_t(lines.size()), stored + 1);
        for (size_t i = 1; i <= stored; ++i) {
            const TReading& m = expected[i - 1];
            const QList<QByteArray> f = CsvFields(lines[qsizetype(i)].chopped(1));
            QCOMPARE(f.size(), 15);
            QCOMPARE(f[0], QByteArray::number(qulonglong(i)));
            QCOMPARE(f[1], PackedText(m.SaveTime).replace(' ', 'T') + ".000");
            QCOMPARE(f[7], QByteArray::number(double(m.Main.Value), 'f', m.Main.Dot()));
            QCOMPARE(f[8], UnitDisplayText(m.Main.Unit).toUtf8());
        }

        // Nothing stored: the header alone.
        r = Run({ "saved" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QCOMPARE(Lines(r.out).size(), 1);
    }

    // The cable pulled in the middle of the download: --delete-all deletes
    // nothing and no file is written.
    void savedUnpluggedDeletesNothing()
    {
        TRig rig;
        const size_t stored = rig.meter->SaveCount();
        QTemporaryDir dir;
        const QString csv = dir.filePath("saved.csv");
        bool pulled = false;
        const TResult r = Run({ "saved", "--delete-all", "-o", csv }, rig.meter.get(), [&] {
            if (pulled)
                return;
            for (const TSimFrame& f : rig.meter->CommandLog()) {
                if (f.Code == Cmd::GetSave) {
                    pulled = true;
                    rig.bus->Unplug(rig.path);
                    return;
                }
            }
        });
        QCOMPARE(r.status, CliStatus::Unplugged);
        QVERIFY2(r.err.startsWith("zr417a-cli: the cable was unplugged"), r.err.constData());
        QCOMPARE(rig.meter->SaveCount(), stored);
        QVERIFY(!QFile::exists(csv));
    }

    void convertKnownFile_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        const QString csv = QString::fromUtf8("Index,Time,Value,Status,Unit\r\n"
                                              "1,2017-05-23T09:04:05,1.23,,k\u03A9\r\n"
                                              "2,2017-05-23T09:05:10,,OL,k\u03A9\r\n"
                                              "3,,2.5,,k\u03A9\r\n");
        const QString xls = QStringLiteral("Description: \r\nName: TEST\r\nStart: 17/05/23 09:04:05\r\n"
                                           "Interval: 1min 5sec\r\nDuration: 1day 1hrs 1min 1sec \r\nSamples: 3\r\n"
                                           "Maximum: 1.23\r\nAverage: -OL\r\nMinimum: OL\r\n\r\n\r\nPoints: \r\n"
                                           "No.\tTime\tValue\t\r\n"
                                           "1\t2017-05-23 09:04:05\t1.23000001907349\r\n"
                                           "2\t2017-05-23 09:05:10\t0\r\n");
        QTest::newRow("csv") << "out.csv" << QLocale::c() << csv;
        QTest::newRow("csv, any locale") << "out.CSV" << QLocale(QLocale::German) << csv;
        QTest::newRow("xls") << "out.xls" << QLocale::c() << xls;
        QTest::newRow("xls, decimal comma") << "out.xls" << QLocale(QLocale::German)
                                            << QString(xls).replace("1.23", "1,23");
        QTest::newRow("standard output") << "" << QLocale::c() << csv;
    }

    // A known recording file converted without a meter: the CSV of its
    // samples, the text export as the program writes it (UTF-16 with a
    // byte-order mark, the user's decimal separator).
    void convertKnownFile()
    {
        QFETCH(QString, output);
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString rd = dir.filePath("known.rd");
        QFile in(rd);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(KnownRecordingFile());
        in.close();
        RunLocale = locale;
        const QString out = dir.filePath(output);
        const TResult r = Run(output.isEmpty() ? QStringList { "convert", rd } : QStringList { "convert", rd, "-o", out });
        RunLocale = QLocale::c();
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QByteArray written = r.out;
        if (!output.isEmpty()) {
            QVERIFY(r.out.isEmpty());
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            written = f.readAll();
        }
        if (output.endsWith(".xls")) {
            QVERIFY(written.startsWith("\xFF\xFE"));
            QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), (written.size() - 2) / 2),
                expected);
        } else {
            QCOMPARE(QString::fromUtf8(written), expected);
        }
    }

    // A recording file converted to a recording file is the same file; what
    // is no recording file is refused with a message.
    void convertRefusesWhatIsNoRecording()
    {
        QTemporaryDir dir;
        const QString rd = dir.filePath("known.rd"), copy = dir.filePath("copy.rd"), junk = dir.filePath("junk.rd");
        QFile in(rd);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(KnownRecordingFile());
        in.close();
        TResult r = Run({ "convert", rd, "-o", copy });
        QCOMPARE(r.status, CliStatus::Ok);
        QFile c(copy);
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), KnownRecordingFile());

        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write("Index,Time,Value\r\n");
        j.close();
        r = Run({ "convert", junk });
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, "zr417a-cli: " + junk.toUtf8() + " is not a recording file\n");
        QVERIFY(r.out.isEmpty());
    }

    // Every option is in the general help; -V is the version, -v names the
    // cable used.
    void helpVersionAndVerbose()
    {
        const TResult help = Run({ "--help" });
        QCOMPARE(help.status, CliStatus::Ok);
        for (const QString& name : CliOptionNames())
            QVERIFY2(help.out.contains("--" + name.toUtf8()), qPrintable(name));
        QVERIFY(help.out.contains("a bare number is seconds"));
        const TResult version = Run({ "-V" });
        QCOMPARE(version.status, CliStatus::Ok);
        QVERIFY(version.out.startsWith("zr417a-cli "));

        TRig rig;
        const TResult verbose = Run({ "-v", "stream", "-n", "1" }, rig.meter.get());
        QCOMPARE(verbose.status, CliStatus::Ok);
        QCOMPARE(verbose.err, "zr417a-cli: using " + rig.path.toUtf8() + " (CP2110 10C4:EA80, serial 0001)\n");
    }

    // A cable this user may not open is listed, and each command names the
    // udev rule instead of saying that no cable is there.
    void deniedCableNamesTheUdevRule_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("list") << QStringList { "list" } << CliStatus::NoDevice;
        QTest::newRow("stream") << QStringList { "stream", "-n", "1" } << CliStatus::NoDevice;
        QTest::newRow("stream --device") << QStringList { "stream", "-n", "1", "--device", "10C4:EA80" } << CliStatus::NoDevice;
        QTest::newRow("diagnose") << QStringList { "diagnose" } << CliStatus::NoDevice;
    }
    void deniedCableNamesTheUdevRule()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        TRig rig;
        rig.bus->Chip(rig.path)->SetDenied(true);
        const TResult r = Run(args, rig.meter.get());
        QCOMPARE(r.status, status);
        const QByteArray all = r.out + r.err;
        QVERIFY2(all.contains(rig.path.toUtf8()), all.constData());
        QVERIFY2(all.contains("permission denied"), all.constData());
        QVERIFY2(all.contains("install the udev rule 70-zr417a.rules"), all.constData());
        QVERIFY2(!all.contains("plug the cable in;") && !all.contains("is it plugged in"), all.constData());
        QVERIFY(!rig.meter->Streaming());
    }

    // A cable whose node is gone between the listing and the opening (ENOENT)
    // is not taken for one this user may not open.
    void cableGoneBeforeOpeningIsNoPermissionProblem()
    {
        auto bus = std::make_shared<TDevBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        const QString path = bus->Add(std::make_shared<TVanishingCP2110>(meter));
        THidBuses::Register(bus);
        const TResult r = Run({ "stream", "-n", "1" }, meter.get());
        THidBuses::Unregister(bus.get());
        QCOMPARE(r.status, CliStatus::NoDevice);
        QVERIFY2(r.err.contains("cannot open the cable " + path.toUtf8() + ": it is no longer there"), r.err.constData());
        QVERIFY2(!r.err.contains("permission") && !r.err.contains("udev"), r.err.constData());
    }

    // Any maker's interface with a CH9329's 64-byte feature report is listed,
    // marked, and opened only when --device names it: never as "the only
    // cable", never by diagnose unasked.
    void unconfirmedInterfaceOnlyByName()
    {
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        auto foreign = std::make_shared<TEmulatedCH9329>(meter, 0x046D, 0xC52B);
        const QString path = bus->AddCable(foreign);
        THidBuses::Register(bus);
        const auto untouched = [&] { return foreign->OutputReportsSent() == 0 && foreign->FeatureReportsSent() == 0; };

        TResult r = Run({ "stream", "-n", "1" }, meter.get());
        QCOMPARE(r.status, CliStatus::NoDevice);
        QVERIFY2(r.err.contains(path.toUtf8() + " (046D:C52B) reports like a CH9329 cable but has other ids"), r.err.constData());
        QVERIFY(untouched());

        r = Run({ "diagnose" }, meter.get());
        QCOMPARE(r.status, CliStatus::NoDevice);
        QVERIFY2(r.out.contains(path.toUtf8() + " is not checked"), r.out.constData());
        QVERIFY2(!r.out.contains("plug the cable in"), r.out.constData());
        QVERIFY(untouched());

        r = Run({ "list" });
        QCOMPARE(r.status, CliStatus::Ok);
        QCOMPARE(r.out, (path + "\tCH9329?\t046D:C52B\t0001\t-\n").toUtf8());
        QVERIFY2(r.err.contains("opened only when named with --device"), r.err.constData());
        {
            TRig rig; // beside a known cable, the known one is the only cable
            r = Run({ "stream", "-n", "1" }, rig.meter.get());
            QCOMPARE(r.status, CliStatus::Ok);
            QVERIFY(untouched());
        }
        r = Run({ "stream", "-n", "1", "--device", "046D:C52B" }, meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(foreign->OutputReportsSent() > 0);
        THidBuses::Unregister(bus.get());
    }

    // Every interface with a bridge's ids is in the report with its
    // descriptor and report sizes, also one the program does not take for a
    // cable; alone it fails the report, beside a cable it only informs.
    void diagnoseShowsInterfacesNotTaken_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::newRow("alone") << false;
        QTest::newRow("beside a cable") << true;
    }
    void diagnoseShowsInterfacesNotTaken()
    {
        QFETCH(bool, beside);
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        auto keyboard = std::make_shared<TKeyboardSide>();
        const QString path = bus->AddCable(keyboard);
        if (beside)
            bus->AddCable(std::make_shared<TEmulatedCH9329>(meter));
        THidBuses::Register(bus);
        const TResult r = Run({ "diagnose" }, meter.get());
        THidBuses::Unregister(bus.get());
        QCOMPARE(r.status, beside ? CliStatus::Ok : CliStatus::NoDevice);
        const QByteArray p = path.toUtf8();
        QVERIFY2(r.out.contains(p + "\t1A86:E429\tinterface ?\tnot taken for a meter cable"), r.out.constData());
        QVERIFY(r.out.contains("== " + p + " (1A86:E429, not taken for a meter cable)\nmanufacturer \"WCH\"\tproduct \"Keyboard\""));
        QVERIFY(r.out.contains("report descriptor (" + QByteArray::number(VendorReportDescriptor(keyboard->Reports()).size()) + " bytes): 06 00 FF"));
        QVERIFY(r.out.contains("input reports (ID:bytes): 0:8\noutput reports (ID:bytes): 0:1\nfeature reports (ID:bytes): none\n"));
        QVERIFY2(r.out.contains((beside ? "[?   ] " : "[FAIL] ") + p
                     + ": taken for a meter cable: a CH9329 cable is known by its 64-byte feature report; this one's largest: none"),
            r.out.constData());
        QCOMPARE(r.out.contains("no meter cable found"), false);
        QCOMPARE(keyboard->OutputReportsSent() + keyboard->FeatureReportsSent(), 0);
    }

    // The man page has every command and option of the help and every exit
    // status the program defines.
    void manPageCoversTheHelp()
    {
        QFile page(QStringLiteral(ZR417A_CLI_MANPAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString man = ManText(page.readAll());

        QSet<QString> tags; // the first word of each command's tag line
        const QStringList commands = ManSection(man, "COMMANDS");
        for (qsizetype i = 0; i + 1 < commands.size(); ++i)
            if (commands[i] == ".TP")
                tags << commands[i + 1].section(' ', commands[i + 1].startsWith(".B ") ? 1 : 0, commands[i + 1].startsWith(".B ") ? 1 : 0);
        for (const QString& c : CliCommands())
            QVERIFY2(tags.contains(c), qPrintable(c));

        QString help;
        for (const QString& c : QStringList { QString() } + CliCommands()) {
            const TResult r = Run(c.isEmpty() ? QStringList { "--help" } : QStringList { c, "--help" });
            QCOMPARE(r.status, CliStatus::Ok);
            help += QString::fromUtf8(r.out);
        }
        static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[A-Za-z][a-z-]*)(?![\\w])"));
        QSet<QString> options;
        for (auto it = option.globalMatch(help); it.hasNext();)
            options << it.next().captured(1);
        QVERIFY(options.contains("--stop-on-limit") && options.contains("-V"));
        for (const QString& o : options) {
            const QRegularExpression inMan(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(o)));
            QVERIFY2(man.contains(inMan), qPrintable(o));
        }

        QFile header(QStringLiteral(ZR417A_CLI_STATUS));
        QVERIFY(header.open(QIODevice::ReadOnly));
        static const QRegularExpression defined(QStringLiteral("constexpr int \\w+ = (\\d+);"));
        static const QRegularExpression listedNumber(QStringLiteral("\\b(\\d+)\\b"));
        QSet<QString> listed;
        for (const QString& l : ManSection(man, "EXIT STATUS"))
            if (l.startsWith(QLatin1String(".B ")))
                for (auto it = listedNumber.globalMatch(l); it.hasNext();)
                    listed << it.next().captured(1);
        int statuses = 0;
        for (auto it = defined.globalMatch(QString::fromUtf8(header.readAll())); it.hasNext(); ++statuses) {
            const QString n = it.next().captured(1);
            QVERIFY2(listed.contains(n), qPrintable(n));
        }
        QVERIFY(statuses >= 9);
    }

    void cableMatches_data()
    {
        QTest::addColumn<QString>("cable");
        QTest::addColumn<bool>("matches");
        QTest::newRow("path") << "/dev/hidraw3" << true;
        QTest::newRow("other path") << "/dev/hidraw4" << false;
        QTest::newRow("VID:PID") << "10C4:EA80" << true;
        QTest::newRow("vid:pid") << "10c4:ea80" << true;
        QTest::newRow("other PID") << "10C4:EA81" << false;
        QTest::newRow("serial") << "0001A2" << true;
        QTest::newRow("port") << "1-2.3" << true;
        QTest::newRow("the hub's port") << "1-2" << false;
        QTest::newRow("interface") << "1-2.3:1.0" << false;
        QTest::newRow("nothing") << "" << false;
    }

    // --device by what stays the same across a replug: VID:PID, the serial
    // number, the USB port path; and by the path.
    void cableMatches()
    {
        QFETCH(QString, cable);
        QFETCH(bool, matches);
        THIDDeviceInfo info;
        info.OpenPath = "/dev/hidraw3";
        info.DevicePath = "/DEV/HIDRAW3";
        info.VendorID = 0x10C4;
        info.ProductID = 0xEA80;
        info.SerialNumber = "0001A2";
        info.PhysName = "/SYS/DEVICES/PCI0000:00/0000:00:14.0/USB1/1-2/1-2.3/1-2.3:1.0/0003:10C4:EA80.0005";
        QCOMPARE(UsbPortPath(info), QString("1-2.3"));
        QCOMPARE(CableMatches(info, cable), matches);
    }

    // With two cables, VID:PID picks the one; a name both match is refused.
    void deviceByIds()
    {
        TRig rig(true);
        TResult r = Run({ "--device", "10c4:ea80", "set", "--hold" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        QVERIFY(rig.meter->Hold());
        TRig other;
        r = Run({ "--device", "10C4:EA80", "set", "--hold" }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Usage);
        QVERIFY2(r.err.contains("10C4:EA80 names more than one cable"), r.err.constData());
    }

    // A replay that runs out ends the run as a pulled cable, with every
    // reading it held written; a file name with a comma needs no speed; a
    // capture that cannot be read is a failure (1), a bad speed a bad
    // argument (2).
    void replayEndsTheRun()
    {
        QTemporaryDir dir;
        const QString capture = dir.filePath("a,b.txt");
        {
            TRig rig;
            QCOMPARE(Run({ "--capture", capture, "stream", "-n", "5" }, rig.meter.get()).status, CliStatus::Ok);
        }
        const size_t readings = ReadingsInCapture(capture).size();
        QVERIFY(readings >= 5);
        for (const QString& replay : { capture + ",0", capture }) {
            const TResult r = Run({ "--replay", replay, "stream", "-n", "1000" });
            QCOMPARE(r.status, CliStatus::Unplugged);
            QCOMPARE(size_t(Lines(r.out).size()), readings + 1);
        }
        TResult r = Run({ "--replay", dir.filePath("missing.txt"), "list" });
        QCOMPARE(r.status, CliStatus::Failure);
        r = Run({ "--replay", capture + ",fast", "list" });
        QCOMPARE(r.status, CliStatus::Usage);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
