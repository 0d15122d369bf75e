// The two bridge backends over the emulated chips: open and configure, the
// read loop and its hand-over, writes, unplug and plug-in, and the device
// used from several threads at once.
#include "TestPeer.h"

#include "transport/CH9329.h"
#include "transport/CP2110.h"
#include "transport/DeviceSelector.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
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

const uint8_t* U8(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }

// Waits on a condition without turning the event loop, so nothing is
// handed to the GUI thread meanwhile. The bound is only a safety net.
template <class F>
bool WaitWithoutEvents(F Condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Records the events of a device (or of a selector's devices) in order.
struct TLog {
    QStringList Events;
    QByteArray Data;
    std::vector<int> Chunks;
    void Attach(TDeviceEvents* ev)
    {
        QObject::connect(ev, &TDeviceEvents::OnOpened, [this](QObject*) { Events << QStringLiteral("opened"); });
        QObject::connect(ev, &TDeviceEvents::OnClosed, [this](QObject*) { Events << QStringLiteral("closed"); });
        QObject::connect(ev, &TDeviceEvents::OnArrived,
            [this](const THIDDeviceInfo& i) { Events << QStringLiteral("arrived ") + i.DevicePath; });
        QObject::connect(ev, &TDeviceEvents::OnRemoved,
            [this](const THIDDeviceInfo& i) { Events << QStringLiteral("removed ") + i.DevicePath; });
        QObject::connect(ev, &TDeviceEvents::OnReadyRead, [this](const uint8_t* d, int32_t n) {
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

const TEmulatedChipFacts CH9329Facts { 0x1A86, 0xE429, 1, "scripted", "", "", "", 65 };
const TEmulatedChipFacts CP2110Facts { 0x10C4, 0xEA80, 1, "scripted", "", "", "", 64 };

// A chip that answers reads with scripted reports, however malformed; an
// empty report stands for a read error. They arrive only while a read waits,
// so a purge on opening does not take them. It takes every write, after WriteDelay.
class TScriptedChip : public TEmulatedChip {
public:
    TScriptedChip(const TEmulatedChipFacts& Facts, std::vector<QByteArray> Reports)
        : TEmulatedChip(std::make_shared<TTestPeer>(), Facts)
        , FReports(std::move(Reports))
    {
    }
    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override
    {
        std::lock_guard lock(FLock);
        if (FReports.empty() || TimeoutMs <= 0)
            return 0;
        const QByteArray r = FReports.front();
        FReports.erase(FReports.begin());
        if (r.isEmpty())
            return -1;
        const size_t n = std::min(Size, size_t(r.size()));
        std::memcpy(Buffer, r.constData(), n);
        return int(n);
    }
    int WriteOutput(const uint8_t*, size_t Size) override
    {
        std::this_thread::sleep_for(WriteDelay);
        ++Writes;
        return int(Size);
    }
    int GetFeature(uint8_t* Data, size_t Size) override
    {
        std::lock_guard lock(FLock);
        // Part number for the CP2110 layer, the UART settings last sent, and
        // a zeroed block for anything else.
        std::memset(Data + 1, 0, Size - 1);
        if (Data[0] == 0x46 && Size >= 2)
            Data[1] = 0x0A;
        if (Data[0] == 0x50 && Size >= 9 && !UartConfig.isEmpty())
            std::memcpy(Data, UartConfig.constData(), 9);
        return int(Size);
    }
    int SendFeature(const uint8_t* Data, size_t Size) override
    {
        std::lock_guard lock(FLock);
        if (Data[0] == 0x50 && Size == 9 && KeepsUartConfig)
            UartConfig = QByteArray(reinterpret_cast<const char*>(Data), 9);
        return int(Size);
    }

    std::chrono::milliseconds WriteDelay { 0 };
    std::atomic<int> Writes { 0 };
    bool KeepsUartConfig = true;

private:
    std::mutex FLock;
    std::vector<QByteArray> FReports;
    QByteArray UartConfig;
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
    void cp2110UartSettings_data();
    void cp2110UartSettings();
    void cp2110PurgesWhatItHeldOnOpen();
    void ch9329OpenConfigureStream();
    void ch9329StoredSetting_data();
    void ch9329StoredSetting();
    void ch9329SettingAppliesAtNextPlugIn();
    void cp2110Reads();
    void writeTimeoutHonoured_data();
    void writeTimeoutHonoured();
    void openTwiceAndCloseIdle();
    void readerKeepsReadingWhileGuiIsBusy();
    void closeDropsWhatWasNotHandedOver();
    void closeFromInsideReadyRead();
    void unplugWhileStreamingThenReconnect();
    void removalOfAnotherDeviceWithSameIds();
    void removalOfCableWithOtherIds();
    void unplugNoticedWithoutUdev();
    void arrivalPassedOnOnlyWhenSupported();
    void readLoopDoesNotSpin();
    void malformedInputReports();
    void emulatedCp2110Reports();
    void writesFromTwoThreadsAndClose_data();
    void writesFromTwoThreadsAndClose();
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
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    const THIDDeviceInfo info = Find(dev, path);
    QCOMPARE(info.Model, DMCP2110);
    QVERIFY(dev.Open(info));
    QVERIFY(dev.Actived());
    QCOMPARE(log.Events, QStringList { "opened" });
    QCOMPARE(dev.ActiveDevice(), info);
    QVERIFY(chip->UartEnabled());
    QCOMPARE(peer->Bauds(), std::vector<uint32_t> { 9600 });
    {
        // 9600 baud, no parity, no flow control, 8 data bits, 1 stop bit.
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
    QVERIFY(dev.Write(U8(out), int32_t(out.size())));
    QCOMPARE(peer->Received(), out);
    QCOMPARE(peer->Writes(), (std::vector<size_t> { 63, 37 })); // one report per 63 bytes
    QVERIFY(dev.Write(nullptr, 0));
    QCOMPARE(peer->Writes().size(), size_t(2));

    dev.Close();
    QVERIFY(!dev.Actived());
    QVERIFY(!chip->UartEnabled()); // nobody takes the meter's bytes any more
    QCOMPARE(dev.ActiveDevice(), THIDDeviceInfo {});
    QCOMPARE(log.Events.count("closed"), 1);
    dev.Close();
    QCOMPARE(log.Events.count("closed"), 1);
    QVERIFY(!dev.Write(U8(out), 1));
}

void TstBridges::cp2110UartSettings_data()
{
    QTest::addColumn<QByteArray>("before"); // the configuration report the chip was left with
    QTest::addColumn<bool>("keeps"); // the chip takes a new configuration
    QTest::addColumn<bool>("opens");
    QTest::newRow("7 bits, even parity, 2 stop bits, flow control") << QByteArray::fromHex("500000258002010201") << true << true;
    QTest::newRow("a chip that keeps its old setting") << QByteArray::fromHex("500001C200000003 00") << false << false;
}

void TstBridges::cp2110UartSettings()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, keeps);
    QFETCH(bool, opens);
    TTestBus bus;
    auto chip = std::make_shared<TScriptedChip>(CP2110Facts, std::vector<QByteArray> {});
    QCOMPARE(chip->SendFeature(U8(before), 9), 9);
    chip->KeepsUartConfig = keeps;
    const QString path = bus.Bus->AddCable(chip);
    TCP2110 dev(0x10C4, 0xEA80);
    QCOMPARE(dev.Open(Find(dev, path)), opens); // what was set is read back
    uint8_t r[9] = { 0x50 };
    chip->GetFeature(r, sizeof r);
    if (opens)
        QCOMPARE(QByteArray(reinterpret_cast<char*>(r), 9), QByteArray::fromHex("500000258000000300"));
    QCOMPARE(dev.Actived(), opens);
}

void TstBridges::cp2110PurgesWhatItHeldOnOpen()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    auto chip = bus.Bus->Chip(path);
    peer->Push("held from before");
    TLog log;
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(peer->Pending(), size_t(0)); // both FIFOs purged (0x43, 3)
    peer->Push("new");
    QTRY_COMPARE(log.Data, QByteArray("new"));
    dev.Close();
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
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(log.Events, QStringList { "opened" });
    // Already at 9600: the stored setting is left alone.
    QCOMPARE(chip->ConfigWrites(), 0);
    QCOMPARE(chip->Config(), before);

    const QByteArray out = Pattern(40);
    QVERIFY(dev.Write(U8(out), 40));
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
    QTest::addColumn<bool>("otherIds"); // a cable of another maker that reports alike
    QTest::addColumn<int>("answer"); // -1: nobody to ask, 0 no, 1 yes
    QTest::addColumn<bool>("asked");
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
    QTest::newRow("9600 already") << withBaud(6, 9600) << false << 1 << false << false;
    QTest::newRow("115200, the user says yes") << withBaud(6, 115200) << false << 1 << true << true;
    QTest::newRow("115200, the user says no") << withBaud(6, 115200) << false << 0 << true << false;
    QTest::newRow("115200, nobody to ask") << withBaud(6, 115200) << false << -1 << false << false;
    QTest::newRow("115200, not 1A86:E429") << withBaud(6, 115200) << true << 1 << false << false;
    QTest::newRow("read fails") << QByteArray() << false << 1 << false << false;
    QTest::newRow("short report") << withBaud(6, 115200, 20) << false << 1 << false << false;
    // The serial-side block keeps its rate in bytes 3-6: bytes 6-9 are no rate.
    QTest::newRow("rate at bytes 3-6") << withBaud(3, 9600) << false << 1 << false << false;
    QTest::newRow("no standard rate") << withBaud(6, 12345) << false << 1 << false << false;
    QTest::newRow("zeros") << QByteArray(64, '\0') << false << 1 << false << false;
}

void TstBridges::ch9329StoredSetting()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, otherIds);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    // The chip answers the configuration read with the given report.
    class TChip : public TEmulatedCH9329 {
    public:
        TChip(std::shared_ptr<TUartPeer> Peer, QByteArray Report, bool OtherIds)
            : TEmulatedCH9329(std::move(Peer), OtherIds ? 0x1234 : 0x1A86, OtherIds ? 0x5678 : 0xE429)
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
    auto chip = std::make_shared<TChip>(std::make_shared<TTestPeer>(), report, otherIds);
    const QString path = bus.Bus->AddCable(chip);
    TCH9329 dev(0x1A86, 0xE429);
    dev.Settings().ReadTimeout = 20;
    std::vector<TStoredSettingChange> questions;
    if (answer >= 0)
        dev.Settings().ConfirmStoredSetting = [&](const TStoredSettingChange& c) {
            questions.push_back(c);
            return answer == 1;
        };
    QSignalSpy told(dev.Events(), &TDeviceEvents::StoredSettingWritten);
    const int sentBefore = chip->FeatureReportsSent();
    QVERIFY(dev.Open(Find(dev, path))); // opened in every case
    QCOMPARE(questions.size(), size_t(asked ? 1 : 0));
    QCOMPARE(chip->ConfigWrites(), written ? 1 : 0);
    QCOMPARE(chip->FeatureReportsSent() - sentBefore, written ? 1 : 0); // no other feature report either
    QCOMPARE(dev.StoredSettingWritten(), written);
    QCOMPARE(told.count(), written ? 1 : 0);
    QByteArray expected = report;
    expected.replace(6, 4, QByteArray::fromHex("00002580"));
    if (asked) {
        // The question shows what was read and what would be written.
        QCOMPARE(questions[0].Read, report);
        QCOMPARE(questions[0].Write, expected);
        QCOMPARE(questions[0].FromBaud, 115200u);
        QCOMPARE(questions[0].ToBaud, 9600u);
        QCOMPARE(questions[0].Device.OpenPath, path);
    }
    if (written) {
        // Only the rate changed, in the bytes it was read from.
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
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    dev.Settings().ConfirmStoredSetting = [](const TStoredSettingChange&) { return true; };
    QVERIFY(dev.Open(Find(dev, path)));
    QCOMPARE(chip->ConfigWrites(), writes + 1);
    QVERIFY(dev.StoredSettingWritten());
    QCOMPARE(chip->StoredBaudRate(), 9600u);
    QCOMPARE(chip->BaudRate(), 115200u); // still, until the next plug-in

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

void TstBridges::cp2110Reads()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TCP2110 dev(0x10C4, 0xEA80);
    dev.Settings().AutoRead = false;
    dev.Settings().ReadTimeout = 30;
    QVERIFY(dev.Open(Find(dev, path)));
    QVERIFY(!dev.ReadThread()); // no loop without AutoRead

    QVERIFY(!dev.Read()); // time-out, nothing came
    QCOMPARE(dev.ReadBuff().Len, 0u);
    peer->Push("\x01\x02\x03\x04\x05");
    QVERIFY(dev.Read()); // fewer than asked: time-out status, bytes all the same
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dev.ReadBuff().Data), int(dev.ReadBuff().Len)), QByteArray("\x01\x02\x03\x04\x05"));
    dev.Close();

    // A read time-out of 0 still polls once.
    dev.Settings().ReadTimeout = 0;
    QVERIFY(dev.Open(Find(dev, path)));
    peer->Push("now");
    QVERIFY(dev.Read());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dev.ReadBuff().Data), int(dev.ReadBuff().Len)), QByteArray("now"));
    dev.Close();

    // Bytes that came before a read error are not lost with it.
    const QString failing = bus.Bus->AddCable(std::make_shared<TScriptedChip>(CP2110Facts,
        std::vector<QByteArray> { QByteArray("\x03" "abc"), QByteArray() }));
    TCP2110 cp(0x10C4, 0xEA80);
    cp.Settings().AutoRead = false;
    cp.Settings().ReadTimeout = 1000;
    QVERIFY(cp.Open(Find(cp, failing)));
    QVERIFY(cp.Read());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(cp.ReadBuff().Data), int(cp.ReadBuff().Len)), QByteArray("abc"));
    cp.Close();
}

void TstBridges::writeTimeoutHonoured_data()
{
    QTest::addColumn<bool>("ch9329");
    QTest::addColumn<int>("size"); // two reports' worth
    QTest::newRow("CP2110") << false << 100;
    QTest::newRow("CH9329") << true << 40;
}

void TstBridges::writeTimeoutHonoured()
{
    QFETCH(bool, ch9329);
    QFETCH(int, size);
    TTestBus bus;
    // Each report takes longer than the whole write may.
    auto chip = std::make_shared<TScriptedChip>(ch9329 ? CH9329Facts : CP2110Facts, std::vector<QByteArray> {});
    chip->WriteDelay = std::chrono::milliseconds(40);
    const QString path = bus.Bus->AddCable(chip);
    std::unique_ptr<TDevice> dev;
    if (ch9329)
        dev = std::make_unique<TCH9329>(0x1A86, 0xE429);
    else
        dev = std::make_unique<TCP2110>(0x10C4, 0xEA80);
    dev->Settings().WriteTimeout = 10;
    dev->Settings().AutoRead = false;
    THIDDeviceInfo info;
    for (const auto& i : dev->GetDevices())
        if (i.OpenPath == path)
            info = i;
    QVERIFY(dev->Open(info));
    QVERIFY(!dev->Write(U8(Pattern(size)), size));
    QCOMPARE(chip->Writes.load(), 1); // nothing after the time-out
    QVERIFY(dev->Write(U8(Pattern(7)), 7)); // one report is always tried
    dev->Close();
}

void TstBridges::openTwiceAndCloseIdle()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the device, which may report its close
    TCP2110 dev(0x10C4, 0xEA80);
    log.Attach(dev.Events());
    dev.Close(); // never opened: no event
    QVERIFY(log.Events.isEmpty());

    dev.Settings().ReadTimeout = 20;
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

void TstBridges::readerKeepsReadingWhileGuiIsBusy()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCH9329>(peer);
    TLog log;
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, path)));
    // The GUI thread is busy (no events run) while far more reports come
    // than the kernel keeps for a reader: the reader takes them all.
    const QByteArray in = Pattern(100 * 63, 1);
    peer->Push(in);
    QVERIFY(WaitWithoutEvents([&] { return peer->Pending() == 0 && dev.PendingBytes() == size_t(in.size()); }));
    QVERIFY(log.Data.isEmpty());
    QTRY_COMPARE(log.Data.size(), in.size()); // then handed over in order
    QCOMPARE(log.Data, in);
    QCOMPARE(dev.PendingBytes(), size_t(0));
    dev.Close();
}

void TstBridges::closeDropsWhatWasNotHandedOver()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCH9329>(peer);
    TLog log; // outlives the device, which may report its close
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, path)));
    peer->Push(Pattern(10));
    QVERIFY(WaitWithoutEvents([&] { return dev.PendingBytes() == 10; }));
    dev.Close();
    QVERIFY(!dev.Actived());
    QCOMPARE(dev.PendingBytes(), size_t(0));
    QCoreApplication::processEvents();
    // The read bytes went with the connection: nothing after OnClosed.
    QCOMPARE(log.Events, (QStringList { "opened", "closed" }));
}

void TstBridges::closeFromInsideReadyRead()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    QStringList events;
    TCP2110 dev(0x10C4, 0xEA80);
    dev.Settings().ReadTimeout = 20;
    connect(dev.Events(), &TDeviceEvents::OnClosed, [&](QObject*) { events << "closed"; });
    connect(dev.Events(), &TDeviceEvents::OnReadyRead, [&](const uint8_t*, int32_t) {
        events << "data";
        dev.Close();
    });
    QVERIFY(dev.Open(Find(dev, path)));
    peer->Push("x");
    QTRY_VERIFY(!dev.Actived());
    QVERIFY(!dev.ReadThread());
    peer->Push("more"); // nobody reads any more
    QCoreApplication::processEvents();
    QCOMPARE(events, (QStringList { "data", "closed" }));
    QCOMPARE(peer->Pending(), size_t(4));
}

void TstBridges::unplugWhileStreamingThenReconnect()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log; // outlives the selector, which may report its close
    TDeviceSelector sel;
    sel.Settings().ReadTimeout = 20;
    log.Attach(sel.Events());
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
    QVERIFY(!sel.Write(U8("a"), 1));
    QVERIFY(!sel.Open()); // nothing present
    QCOMPARE(sel.LastFailure(), TOpenFailure::NoDevice);

    QVERIFY(bus.Bus->Plug(path));
    QTRY_VERIFY(log.Events.contains("arrived " + path.toUpper()));
    QVERIFY(sel.Open());
    log.Data.clear();
    peer->Push("again");
    QTRY_VERIFY(log.Data.endsWith("again"));
    QVERIFY(sel.Write(U8("cmd"), 3));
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
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, first)));
    QVERIFY(bus.Bus->Unplug(second));
    QTRY_VERIFY(log.Events.contains("removed " + second.toUpper()));
    QVERIFY(dev.Actived());
    QVERIFY(!log.Events.contains("closed"));
    peer->Push("still");
    QTRY_COMPARE(log.Data, QByteArray("still"));
}

void TstBridges::removalOfCableWithOtherIds()
{
    // A CH9329 is known by its feature report, whatever ids its cable carries.
    class TOtherIds : public TEmulatedCH9329 {
    public:
        using TEmulatedCH9329::TEmulatedCH9329;
        bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override
        {
            TEmulatedCH9329::GetAttributes(Vid, Pid, Rel);
            Vid = 0x1234, Pid = 0x5678;
            return Present();
        }
    };
    TTestBus bus;
    const QString path = bus.Bus->AddCable(std::make_shared<TOtherIds>(std::make_shared<TTestPeer>()));
    TLog log;
    TCH9329 dev(0x1A86, 0xE429);
    log.Attach(dev.Events());
    dev.Settings().ReadTimeout = 20;
    QVERIFY(dev.Open(Find(dev, path)));
    QVERIFY(bus.Bus->Unplug(path));
    QTRY_VERIFY(!dev.Actived());
    QCOMPARE(log.Events, (QStringList { "opened", "closed", "removed " + path.toUpper() }));
}

void TstBridges::unplugNoticedWithoutUdev()
{
    TTestBus bus;
    bus.Bus->SetAnnouncesRemovals(false);
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TLog log;
    TDeviceSelector sel;
    sel.Settings().ReadTimeout = 10;
    log.Attach(sel.Events());
    QVERIFY(sel.Open());
    QVERIFY(bus.Bus->Unplug(path)); // unannounced: only the failing reads tell
    QTRY_VERIFY(!sel.Actived());
    QCOMPARE(log.Events, (QStringList { "opened", "closed", "removed " + path.toUpper() }));
}

void TstBridges::arrivalPassedOnOnlyWhenSupported()
{
    TTestBus bus;
    TLog cpLog, chLog;
    TCP2110 cp(0x10C4, 0xEA80);
    TCH9329 ch(0x1A86, 0xE429);
    cpLog.Attach(cp.Events());
    chLog.Attach(ch.Events());
    const QString path = bus.Add<TEmulatedCP2110>(std::make_shared<TTestPeer>(), true);
    const QString chPath = bus.Add<TEmulatedCH9329>(std::make_shared<TTestPeer>(), true);
    // Notices come in order: once the second is seen, so was the first.
    QTRY_COMPARE(chLog.Events, QStringList { "arrived " + chPath.toUpper() }); // a 64-byte feature report is no CH9329
    QCOMPARE(cpLog.Events, QStringList { "arrived " + path.toUpper() });
}

void TstBridges::readLoopDoesNotSpin()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TCountingCP2110 dev(0x10C4, 0xEA80);
    dev.Settings().ReadTimeout = 60 * 60 * 1000;
    QVERIFY(dev.Open(Find(dev, path)));
    // The device vanishes with no notice: the read fails at once, and the
    // loop waits out its (long) time-out instead of trying again.
    bus.Bus->Chip(path)->SetPresent(false);
    QTRY_VERIFY(dev.ReadThread()->IdleWaits() >= 1);
    const int reads = dev.Reads;
    dev.Close(); // cuts the wait short
    QCOMPARE(dev.Reads.load(), reads);
}

void TstBridges::malformedInputReports()
{
    TTestBus bus;
    QByteArray full(64, 'x');
    full[0] = char(63);
    // CP2110: the report ID counts the data bytes; a count past the report's
    // end is cut to what came, a report that is not UART data is skipped.
    const QString cpPath = bus.Bus->AddCable(std::make_shared<TScriptedChip>(CP2110Facts,
        std::vector<QByteArray> { QByteArray("\x05" "ab"), QByteArray("\x41\x01\x02"), QByteArray(1, '\0'), full,
            QByteArray("\x02") }));
    TCP2110 cp(0x10C4, 0xEA80);
    cp.Settings().AutoRead = false;
    cp.Settings().ReadTimeout = 10;
    QVERIFY(cp.Open(Find(cp, cpPath)));
    QVERIFY(cp.Read());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(cp.ReadBuff().Data), int(cp.ReadBuff().Len)), "ab" + QByteArray(63, 'x'));
    cp.Close();

    // CH9329: the count byte is trusted no further than the 63 bytes a report holds.
    QByteArray liar(64, 'y');
    liar[0] = char(200);
    const QString chPath = bus.Bus->AddCable(std::make_shared<TScriptedChip>(CH9329Facts,
        std::vector<QByteArray> { liar, QByteArray("\x09z") }));
    TCH9329 ch(0x1A86, 0xE429);
    ch.Settings().AutoRead = false;
    ch.Settings().ReadTimeout = 10;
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

    // A plug-in starts from the power-up state: UART off, 115200 baud.
    chip.PowerUp();
    QVERIFY(!chip.UartEnabled());
    QCOMPARE(chip.BaudRate(), 115200u);

    chip.SetPresent(false); // unplugged
    QCOMPARE(chip.ReadInput(report, sizeof report, 5), -1);
    QCOMPARE(chip.WriteOutput(hello, sizeof hello), -1);
    QCOMPARE(chip.GetFeature(part, sizeof part), -1);
}

void TstBridges::writesFromTwoThreadsAndClose_data()
{
    QTest::addColumn<bool>("ch9329");
    QTest::newRow("CP2110") << false;
    QTest::newRow("CH9329") << true;
}

void TstBridges::writesFromTwoThreadsAndClose()
{
    // A second thread (the recordings download) writes through the selector
    // while the GUI thread writes, reads arrive and the device is closed:
    // every frame arrives whole, and no write touches a closed chip.
    QFETCH(bool, ch9329);
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = ch9329 ? bus.Add<TEmulatedCH9329>(peer) : bus.Add<TEmulatedCP2110>(peer);
    TLog log;
    TDeviceSelector sel;
    sel.Settings().ReadTimeout = 5;
    sel.Settings().WriteTimeout = 60000; // a slow machine must not cut a frame short here
    log.Attach(sel.Events());
    QVERIFY(sel.Open());
    const QByteArray a(40, 'a'), b(70, 'b'); // several reports or pieces each
    std::atomic<bool> stop { false }, closed { false };
    std::atomic<int> refused { 0 };
    std::thread worker([&] {
        while (!stop)
            if (!sel.Write(U8(a), int32_t(a.size())) && closed)
                ++refused;
    });
    for (int i = 0; i < 50; ++i) {
        QVERIFY(sel.Write(U8(b), int32_t(b.size())));
        peer->Push(Pattern(30, i));
        QCoreApplication::processEvents();
    }
    QVERIFY(WaitWithoutEvents([&] { return peer->Received().count('a') >= 3 * a.size(); }));
    sel.Close(); // while the worker writes
    closed = true;
    QVERIFY(WaitWithoutEvents([&] { return refused > 10; }));
    QVERIFY(!sel.Write(U8(a), int32_t(a.size())));
    stop = true;
    worker.join();

    const QByteArray got = peer->Received();
    for (qsizetype i = 0; i < got.size();) {
        const QByteArray& frame = got[i] == 'a' ? a : b;
        QCOMPARE(got.mid(i, frame.size()), frame);
        i += frame.size();
    }
    QCOMPARE(got.count('b'), 50 * b.size());
}

QTEST_MAIN(TstBridges)
#include "tst_bridges.moc"
