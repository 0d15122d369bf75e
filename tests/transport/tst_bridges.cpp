// The two bridge backends over the emulated chips: open and configure, the
// read loop and its hand-over, writes, unplug and plug-in.
#include "TestPeer.h"

#include "transport/CH9329.h"
#include "transport/CP2110.h"
#include "transport/DeviceSelector.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <thread>

namespace {
QByteArray Pattern(int n, int seed = 0)
{
    QByteArray a;
    for (int i = 0; i < n; ++i)
        a.append(char((i * 7 + seed) & 0xFF));
    return a;
}

// Records the events of a device in order.
struct TLog {
    QStringList Events;
    QByteArray Data;
    std::vector<int> Chunks;
    template <class T>
    void Attach(T& dev)
    {
        dev.SetOnOpened([this](QObject*) { Events << QStringLiteral("opened"); });
        dev.SetOnClosed([this](QObject*) { Events << QStringLiteral("closed"); });
        dev.SetOnArrived([this](const THIDDeviceInfo& i) { Events << QStringLiteral("arrived ") + i.DevicePath; });
        dev.SetOnRemoved([this](const THIDDeviceInfo& i) { Events << QStringLiteral("removed ") + i.DevicePath; });
        dev.SetOnReadyRead([this](const uint8_t* d, int32_t n) {
            Events << QStringLiteral("data");
            Data.append(reinterpret_cast<const char*>(d), n);
            Chunks.push_back(n);
        });
    }
};

template <class T>
THIDDeviceInfo Find(T& dev, const QString& path)
{
    for (const auto& i : dev.GetDevices())
        if (i.OpenPath == path)
            return i;
    return {};
}

// A chip that answers reads with scripted reports, however malformed.
class TScriptedChip : public TEmulatedChip {
public:
    TScriptedChip(bool Ch9329, std::vector<QByteArray> Reports)
        : TEmulatedChip(std::make_shared<TTestPeer>())
        , FCh9329(Ch9329)
        , FReports(std::move(Reports))
    {
    }
    uint16_t VendorID() const override { return FCh9329 ? 0x1A86 : 0x10C4; }
    uint16_t ProductID() const override { return FCh9329 ? 0xE429 : 0xEA80; }
    uint16_t Release() const override { return 1; }
    const char* Kind() const override { return "scripted"; }
    int ReadInput(uint8_t* Buffer, size_t Size, int) override
    {
        std::lock_guard lock(FLock);
        if (FReports.empty())
            return 0;
        const QByteArray r = FReports.front();
        FReports.erase(FReports.begin());
        const size_t n = std::min(Size, size_t(r.size()));
        std::memcpy(Buffer, r.constData(), n);
        return int(n);
    }
    int WriteOutput(const uint8_t*, size_t Size) override { return int(Size); }
    int GetFeature(uint8_t* Data, size_t Size) override
    {
        // Part number for the CP2110 layer; a zeroed block for anything else.
        std::memset(Data + 1, 0, Size - 1);
        if (Data[0] == 0x46 && Size >= 2)
            Data[1] = 0x0A;
        return int(Size);
    }
    int SendFeature(const uint8_t*, size_t Size) override { return int(Size); }
    QString GetString(THidString) override { return {}; }
    std::optional<uint16_t> FeatureReportByteLength() override { return uint16_t(FCh9329 ? 65 : 64); }

private:
    bool FCh9329;
    std::mutex FLock;
    std::vector<QByteArray> FReports;
};

class TCountingCP2110 : public TCP2110 {
public:
    using TCP2110::TCP2110;
    bool Read() override
    {
        ++Reads;
        return TCP2110::Read();
    }
    std::atomic<int> Reads { 0 };
};
}

class TstBridges : public QObject {
    Q_OBJECT
private slots:
    void cp2110OpenConfigureStream();
    void ch9329OpenConfigureStream();
    void ch9329StoredSetting_data();
    void ch9329StoredSetting();
    void ch9329SettingAppliesAtNextPlugIn();
    void cp2110ReadTimesOut();
    void openTwiceAndCloseIdle();
    void closeWhileReaderWaitsInHandOver();
    void closeFromInsideReadyRead();
    void unplugWhileStreamingThenReconnect();
    void removalOfAnotherDeviceWithSameIds();
    void arrivalPassedOnOnlyWhenSupported();
    void readLoopDoesNotSpin();
    void malformedInputReports();
    void emulatedCp2110Reports();
};

void TstBridges::cp2110OpenConfigureStream()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    auto chip = std::static_pointer_cast<TEmulatedCP2110>(bus.Bus->Chip(path));
    QVERIFY(!chip->UartEnabled()); // off after power-up

    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev);
    dev.SetBaudrate(9600);
    dev.SetReadTimeout(20);
    const THIDDeviceInfo info = Find(dev, path);
    QCOMPARE(info.Model, DMCP2110);
    QVERIFY(dev.Open(info));
    QVERIFY(dev.Actived());
    QCOMPARE(log.Events, QStringList { "opened" });
    QCOMPARE(dev.ActiveDevice(), info);
    QVERIFY(chip->UartEnabled());
    QCOMPARE(peer->Bauds(), std::vector<uint32_t> { 9600 });
    {
        auto port = THidBuses::Open(path);
        uint8_t r[9] = { 0x50 };
        QCOMPARE(port->GetFeature(r, sizeof r), 9);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(r), 9), QByteArray::fromHex("500000258000000300"));
    }

    const QByteArray in = Pattern(300);
    peer->Push(in);
    QTRY_COMPARE(log.Data.size(), in.size());
    QCOMPARE(log.Data, in);

    const QByteArray out = Pattern(100, 3);
    QVERIFY(dev.Write(reinterpret_cast<const uint8_t*>(out.constData()), int32_t(out.size())));
    QCOMPARE(peer->Received(), out);
    QCOMPARE(peer->Writes(), (std::vector<size_t> { 63, 37 })); // one report per 63 bytes
    QVERIFY(dev.Write(nullptr, 0));
    QCOMPARE(peer->Writes().size(), size_t(2));

    dev.Close();
    QVERIFY(!dev.Actived());
    QCOMPARE(dev.ActiveDevice(), THIDDeviceInfo {});
    QCOMPARE(log.Events.count("closed"), 1);
    dev.Close();
    QCOMPARE(log.Events.count("closed"), 1);
    QVERIFY(!dev.Write(reinterpret_cast<const uint8_t*>(out.constData()), 1));
}

void TstBridges::ch9329OpenConfigureStream()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCH9329>(peer);
    auto chip = std::static_pointer_cast<TEmulatedCH9329>(bus.Bus->Chip(path));
    const auto before = chip->Config();

    TLog log; // outlives the device, which may report its close
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev);
    dev.SetBaudrate(9600);
    dev.SetReadTimeout(20);
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(log.Events, QStringList { "opened" });
    // Already at 9600: the stored setting is left alone.
    QCOMPARE(chip->ConfigWrites(), 0);
    QCOMPARE(chip->Config(), before);

    const QByteArray out = Pattern(40);
    QVERIFY(dev.Write(reinterpret_cast<const uint8_t*>(out.constData()), 40));
    QCOMPARE(peer->Writes(), (std::vector<size_t> { 31, 9 }));
    QCOMPARE(peer->Received(), out);
    QVERIFY(dev.Write(nullptr, 0));
    QCOMPARE(peer->Writes().size(), size_t(2));

    const QByteArray in = Pattern(200, 5);
    peer->Push(in);
    QTRY_COMPARE(log.Data.size(), in.size());
    QCOMPARE(log.Data, in);
    for (int n : log.Chunks)
        QVERIFY(n >= 1 && n <= 63); // one input report per chunk
    dev.Close();
    QCOMPARE(log.Events.last(), QStringLiteral("closed"));
}

void TstBridges::ch9329StoredSetting_data()
{
    QTest::addColumn<QByteArray>("report"); // what the feature read returns; empty: it fails
    QTest::addColumn<bool>("written");
    QByteArray block(64, '\0');
    for (int i = 0; i < 64; ++i)
        block[i] = char(0xA0 + i);
    const auto withBaud = [&](int at, uint32_t baud, int size = 64) {
        QByteArray b = block.left(size);
        for (int i = 0; i < 4 && at + i < size; ++i)
            b[at + i] = char(baud >> (24 - 8 * i));
        return b;
    };
    QTest::newRow("9600 already") << withBaud(6, 9600) << false;
    QTest::newRow("115200, whole block") << withBaud(6, 115200) << true;
    QTest::newRow("read fails") << QByteArray() << false;
    QTest::newRow("short report") << withBaud(6, 115200, 20) << false;
    // The serial-side block keeps its rate in bytes 3-6: bytes 6-9 are no rate.
    QTest::newRow("rate at bytes 3-6") << withBaud(3, 9600) << false;
    QTest::newRow("no standard rate") << withBaud(6, 12345) << false;
    QTest::newRow("zeros") << QByteArray(64, '\0') << false;
}

void TstBridges::ch9329StoredSetting()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, written);
    // The chip answers the configuration read with the given report.
    class TChip : public TEmulatedCH9329 {
    public:
        TChip(std::shared_ptr<TUartPeer> Peer, QByteArray Report)
            : TEmulatedCH9329(std::move(Peer))
            , FReport(std::move(Report))
        {
        }
        int GetFeature(uint8_t* Data, size_t Size) override
        {
            if (FReport.isEmpty() || Size < 1)
                return -1;
            const size_t n = std::min(Size - 1, size_t(FReport.size()));
            std::memcpy(Data + 1, FReport.constData(), n);
            return int(n + 1);
        }
        QByteArray FReport;
    };
    TTestBus bus;
    auto chip = std::make_shared<TChip>(std::make_shared<TTestPeer>(), report);
    const QString path = bus.Bus->AddCable(chip);
    TCH9329 dev(0x1A86, 0xE429);
    dev.SetBaudrate(9600);
    dev.SetReadTimeout(20);
    QVERIFY(dev.Open(Find(dev, path))); // opened in every case
    QCOMPARE(chip->ConfigWrites(), written ? 1 : 0);
    if (written) {
        // Only the rate changed, in the bytes it was read from.
        QByteArray expected = report;
        expected.replace(6, 4, QByteArray::fromHex("00002580"));
        const auto stored = chip->Config();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored.data()), 64), expected);
    }
    dev.Close();
}

void TstBridges::ch9329SettingAppliesAtNextPlugIn()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCH9329>(peer);
    auto chip = std::static_pointer_cast<TEmulatedCH9329>(bus.Bus->Chip(path));
    {
        // Someone stored 115200, and the cable has been plugged in since.
        auto block = chip->Config();
        uint8_t r[65] = {};
        std::copy(block.begin(), block.end(), r + 1);
        r[1 + 6] = 0x00, r[1 + 7] = 0x01, r[1 + 8] = 0xC2, r[1 + 9] = 0x00;
        QCOMPARE(THidBuses::Open(path)->SendFeature(r, sizeof r), 65);
        QCOMPARE(chip->BaudRate(), 9600u); // stored, not applied
        QVERIFY(bus.Bus->Unplug(path));
        QVERIFY(bus.Bus->Plug(path));
        QCOMPARE(chip->BaudRate(), 115200u);
        QCoreApplication::processEvents(); // the removal and arrival notices
    }
    const int writes = chip->ConfigWrites();

    TLog log;
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev);
    dev.SetReadTimeout(20);
    dev.SetSilenceTimeout(30);
    QSignalSpy silent(&dev, &TDevice::LinkSilent);
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(chip->ConfigWrites(), writes + 1);
    QCOMPARE(chip->StoredBaudRate(), 9600u);
    QCOMPARE(chip->BaudRate(), 115200u); // still, until the next plug-in
    // Nothing arrives at the wrong rate: the user is told to replug once.
    QTRY_COMPARE(silent.count(), 1);
    QCOMPARE(silent.at(0).at(0).value<QObject*>(), static_cast<QObject*>(&dev));

    QVERIFY(bus.Bus->Unplug(path));
    QTRY_VERIFY(!dev.Actived());
    QVERIFY(bus.Bus->Plug(path));
    QCOMPARE(chip->BaudRate(), 9600u);
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(chip->ConfigWrites(), writes + 1); // nothing more to store
    peer->Push("ok");
    QTRY_COMPARE(log.Data, QByteArray("ok"));
    dev.Close();
}

void TstBridges::cp2110ReadTimesOut()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev);
    dev.SetAutoRead(false);
    dev.SetReadTimeout(30);
    QVERIFY(dev.Open(Find(dev, path)));

    QVERIFY(!dev.Read()); // time-out, nothing came
    QCOMPARE(dev.ReadBuff().Len, 0u);
    peer->Push("\x01\x02\x03\x04\x05");
    QVERIFY(dev.Read()); // fewer than asked: time-out status, bytes all the same
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dev.ReadBuff().Data), int(dev.ReadBuff().Len)), QByteArray("\x01\x02\x03\x04\x05"));

    peer->Push(Pattern(40));
    QTest::qWait(80);
    QVERIFY(!log.Events.contains("data")); // no loop without AutoRead
    dev.Close();
}

void TstBridges::openTwiceAndCloseIdle()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev);
    dev.Close(); // never opened: no event
    QVERIFY(log.Events.isEmpty());

    dev.SetReadTimeout(20);
    const auto info = Find(dev, path);
    QVERIFY(dev.Open(info));
    QVERIFY(!dev.Open(info));
    QVERIFY(dev.Actived());
    QCOMPARE(log.Events, QStringList { "opened" });
    peer->Push("abc");
    QTRY_COMPARE(log.Data, QByteArray("abc"));
    dev.Close();

    // Reopened after a close, with a fresh read loop.
    QVERIFY(dev.Open(info));
    peer->Push("def");
    QTRY_COMPARE(log.Data, QByteArray("abcdef"));
    QCOMPARE(log.Events.count("opened"), 2);
}

void TstBridges::closeWhileReaderWaitsInHandOver()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCH9329>(peer);
    TLog log; // outlives the device, which may report its close
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev);
    dev.SetReadTimeout(20);
    QVERIFY(dev.Open(Find(dev, path)));

    // No events are processed here, so the reader takes the bytes and then
    // waits in its hand-over for the GUI thread, which is busy closing.
    peer->Push(Pattern(10));
    for (int i = 0; i < 500 && peer->Pending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QCOMPARE(peer->Pending(), size_t(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

    QElapsedTimer t;
    t.start();
    dev.Close();
    QVERIFY2(t.elapsed() < 2000, "Close waited for the GUI thread it runs on");
    QVERIFY(!dev.Actived());
    QCoreApplication::processEvents();
    QTest::qWait(50);
    // The queued hand-over was cancelled: nothing after OnClosed.
    QCOMPARE(log.Events, (QStringList { "opened", "closed" }));
}

void TstBridges::closeFromInsideReadyRead()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev);
    dev.SetReadTimeout(20);
    dev.SetOnReadyRead([&](const uint8_t*, int32_t) {
        log.Events << "data";
        dev.Close();
    });
    QVERIFY(dev.Open(Find(dev, path)));
    peer->Push("x");
    QTRY_VERIFY(!dev.Actived());
    peer->Push("more");
    QTest::qWait(60);
    QCOMPARE(log.Events, (QStringList { "opened", "data", "closed" }));
}

void TstBridges::unplugWhileStreamingThenReconnect()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the selector, which may report its close
    TDeviceSelector sel;
    sel.SetReadTimeout(20);
    log.Attach(sel);
    QVERIFY(sel.Open());
    QVERIFY(sel.Actived());
    QCOMPARE(sel.ActiveDevice().OpenPath, path);

    peer->Push(Pattern(100));
    QTRY_VERIFY(!log.Data.isEmpty());
    QVERIFY(bus.Bus->Unplug(path));
    QTRY_VERIFY(log.Events.contains("removed " + path.toUpper()));
    const qsizetype closed = log.Events.indexOf("closed");
    QVERIFY(closed >= 0);
    QVERIFY(closed < log.Events.indexOf("removed " + path.toUpper()));
    QCOMPARE(log.Events.mid(closed).count("data"), 0);
    QVERIFY(!sel.Actived());
    QVERIFY(!sel.Write(reinterpret_cast<const uint8_t*>("a"), 1));
    QVERIFY(!sel.Open()); // nothing present

    QVERIFY(bus.Bus->Plug(path));
    QTRY_VERIFY(log.Events.contains("arrived " + path.toUpper()));
    QVERIFY(sel.Open());
    log.Data.clear();
    peer->Push("again");
    QTRY_VERIFY(log.Data.endsWith("again"));
    QVERIFY(sel.Write(reinterpret_cast<const uint8_t*>("cmd"), 3));
    QVERIFY(peer->Received().endsWith("cmd"));
    sel.Close();
    sel.Close();
}

void TstBridges::removalOfAnotherDeviceWithSameIds()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString first = bus.Add<TEmulatedCP2110>(peer);
    const QString second = bus.Add<TEmulatedCP2110>(std::make_shared<TTestPeer>());
    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev);
    dev.SetReadTimeout(20);
    QVERIFY(dev.Open(Find(dev, first)));
    QVERIFY(bus.Bus->Unplug(second));
    QTRY_VERIFY(log.Events.contains("removed " + second.toUpper()));
    QVERIFY(dev.Actived());
    QVERIFY(!log.Events.contains("closed"));
    peer->Push("still");
    QTRY_COMPARE(log.Data, QByteArray("still"));
}

void TstBridges::arrivalPassedOnOnlyWhenSupported()
{
    TTestBus bus;
    TLog cpLog, chLog;
    TCP2110 cp(0x10C4, 0xEA80);
    TCH9329 ch(0x1A86, 0xE429);
    cpLog.Attach(cp);
    chLog.Attach(ch);
    const QString path = bus.Add<TEmulatedCP2110>(std::make_shared<TTestPeer>(), true);
    QTRY_COMPARE(cpLog.Events, QStringList { "arrived " + path.toUpper() });
    QTest::qWait(20);
    QVERIFY(chLog.Events.isEmpty()); // a 64-byte feature report is no CH9329
    const QString chPath = bus.Add<TEmulatedCH9329>(std::make_shared<TTestPeer>(), true);
    QTRY_COMPARE(chLog.Events, QStringList { "arrived " + chPath.toUpper() });
    QCOMPARE(cpLog.Events.size(), 1);
}

void TstBridges::readLoopDoesNotSpin()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TCountingCP2110 dev(0x10C4, 0xEA80);
    dev.SetReadTimeout(100);
    QVERIFY(dev.Open(Find(dev, path)));
    // The device vanishes with no notice yet: every read fails at once.
    bus.Bus->Chip(path)->SetPresent(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const int before = dev.Reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QVERIFY2(dev.Reads - before <= 5, qPrintable(QString::number(dev.Reads - before)));
    dev.Close();
}

void TstBridges::malformedInputReports()
{
    TTestBus bus;
    QByteArray full(64, 'x');
    full[0] = char(63);
    // CP2110: the report ID counts the data bytes; a count past the report's
    // end is cut to what came, a report that is not UART data is skipped.
    const QString cpPath = bus.Bus->AddCable(std::make_shared<TScriptedChip>(false,
        std::vector<QByteArray> { QByteArray("\x05" "ab"), QByteArray("\x41\x01\x02"), QByteArray(1, '\0'), full,
            QByteArray("\x02") }));
    TCP2110 cp(0x10C4, 0xEA80);
    cp.SetAutoRead(false);
    cp.SetReadTimeout(10);
    QVERIFY(cp.Open(Find(cp, cpPath)));
    QVERIFY(cp.Read());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(cp.ReadBuff().Data), int(cp.ReadBuff().Len)), "ab" + QByteArray(63, 'x'));
    cp.Close();

    // CH9329: the count byte is trusted no further than the 63 bytes a report holds.
    QByteArray liar(64, 'y');
    liar[0] = char(200);
    const QString chPath = bus.Bus->AddCable(std::make_shared<TScriptedChip>(true,
        std::vector<QByteArray> { liar, QByteArray("\x09z") }));
    TCH9329 ch(0x1A86, 0xE429);
    ch.SetAutoRead(false);
    ch.SetReadTimeout(10);
    QVERIFY(ch.Open(Find(ch, chPath)));
    QVERIFY(ch.Read());
    QCOMPARE(ch.ReadBuff().Len, 63u);
    QVERIFY(ch.Read());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(ch.ReadBuff().Data), int(ch.ReadBuff().Len)), QByteArray("z"));
    QVERIFY(!ch.Read()); // nothing more
    ch.Close();
}

void TstBridges::emulatedCp2110Reports()
{
    auto peer = std::make_shared<TTestPeer>();
    TEmulatedCP2110 chip(peer);
    uint8_t part[3] = { 0x46 };
    QCOMPARE(chip.GetFeature(part, sizeof part), 3);
    QCOMPARE(part[1], uint8_t(0x0A));

    // UART off: nothing goes out, nothing comes in.
    const uint8_t hello[4] = { 3, 'a', 'b', 'c' };
    QCOMPARE(chip.WriteOutput(hello, sizeof hello), 4);
    QVERIFY(peer->Received().isEmpty());
    peer->Push("in");
    uint8_t report[64] = {};
    QCOMPARE(chip.ReadInput(report, sizeof report, 5), 0);

    const uint8_t enable[2] = { 0x41, 1 };
    QCOMPARE(chip.SendFeature(enable, 2), 2);
    QCOMPARE(chip.ReadInput(report, sizeof report, 5), 3);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(report), 3), QByteArray("\x02in"));
    QCOMPARE(chip.WriteOutput(hello, sizeof hello), 4);
    QCOMPARE(peer->Received(), QByteArray("abc"));

    const uint8_t liar[3] = { 5, 'a', 'b' }; // claims more than it carries
    QCOMPARE(chip.WriteOutput(liar, sizeof liar), -1);
    const uint8_t zero[1] = { 0 };
    QCOMPARE(chip.WriteOutput(zero, 1), -1);

    peer->Push("stale");
    const uint8_t purgeRx[2] = { 0x43, 2 };
    QCOMPARE(chip.SendFeature(purgeRx, 2), 2);
    QCOMPARE(peer->Pending(), size_t(0));
    const uint8_t badPurge[2] = { 0x43, 4 };
    QCOMPARE(chip.SendFeature(badPurge, 2), -1);

    const uint8_t config[9] = { 0x50, 0x00, 0x00, 0x4B, 0x00, 0, 0, 3, 0 };
    QCOMPARE(chip.SendFeature(config, 9), 9);
    QCOMPARE(chip.BaudRate(), 19200u);
    QCOMPARE(peer->Bauds(), std::vector<uint32_t> { 19200 });
    QCOMPARE(chip.SendFeature(config, 5), -1); // short configuration report

    chip.SetPresent(false); // unplugged
    QCOMPARE(chip.ReadInput(report, sizeof report, 5), -1);
    QCOMPARE(chip.WriteOutput(hello, sizeof hello), -1);
    QCOMPARE(chip.GetFeature(part, sizeof part), -1);
}

QTEST_MAIN(TstBridges)
#include "tst_bridges.moc"
