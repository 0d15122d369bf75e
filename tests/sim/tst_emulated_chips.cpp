// The emulated bridge chips as the kernel and the chips' documents have them:
// every open handle its own copy of each input report, the CP2110's feature
// reports as AN434 lays them out, and a UART at the wrong rate that receives
// garbage rather than nothing.
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/SimFrameSplitter.h"
#include "sim/SimMeter.h"
#include "sim/UartLine.h"

#include "protocol/Frame.h"
#include "protocol/Protocol.h"

#include <QtTest>

#include <deque>

namespace {
// A far end that hands out what a test pushes, at whatever rate the chip runs.
class TPushPeer : public TUartPeer {
public:
    void Push(const QByteArray& Bytes)
    {
        std::lock_guard lock(FLock);
        FOut.insert(FOut.end(), Bytes.begin(), Bytes.end());
    }
    void FromHost(const uint8_t*, size_t) override { }
    size_t ToHost(uint8_t* Buffer, size_t Max, int) override
    {
        std::lock_guard lock(FLock);
        size_t n = 0;
        for (; n < Max && !FOut.empty(); ++n) {
            Buffer[n] = uint8_t(FOut.front());
            FOut.pop_front();
        }
        return n;
    }
    void Purge() override
    {
        std::lock_guard lock(FLock);
        FOut.clear();
    }
    size_t Waiting() const override
    {
        std::lock_guard lock(FLock);
        return FOut.size();
    }

private:
    mutable std::mutex FLock;
    std::deque<char> FOut;
};

struct TBus {
    std::shared_ptr<TEmulatedHidBus> Bus = std::make_shared<TEmulatedHidBus>();
    TBus() { THidBuses::Register(Bus); }
    ~TBus() { THidBuses::Unregister(Bus.get()); }
};

QByteArray Bytes(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }

// The UART data one handle reads until the chip has nothing more. Both
// chips' input reports start with the count of data bytes.
QByteArray ReadAll(THidPort& port)
{
    QByteArray all;
    uint8_t r[65];
    for (int n; (n = port.ReadInput(r, sizeof r, 20)) > 0;)
        all.append(reinterpret_cast<const char*>(r) + 1, std::min(int(r[0]), n - 1));
    return all;
}
}

Q_DECLARE_METATYPE(std::vector<uint8_t>)

class TstEmulatedChips : public QObject {
    Q_OBJECT
private slots:
    void uartAtAnotherRate_data();
    void uartAtAnotherRate();
    void everyHandleGetsItsOwnCopy();
    void cp2110FeatureReports_data();
    void cp2110FeatureReports();
    void cp2110PurgeDropsWhatWaits();
    void wrongRateGivesGarbageBothWays_data();
    void wrongRateGivesGarbageBothWays();
};

void TstEmulatedChips::uartAtAnotherRate_data()
{
    QTest::addColumn<std::vector<uint8_t>>("sent");
    QTest::addColumn<uint32_t>("receiver");
    QTest::addColumn<std::vector<uint8_t>>("received");
    QTest::newRow("same rate") << std::vector<uint8_t> { 0xAB, 0xCD, 0x00, 0xFF } << 9600u
                               << std::vector<uint8_t> { 0xAB, 0xCD, 0x00, 0xFF };
    // 0x55 is 0 1010 1010 1 on the line; sampled twice as fast it splits into
    // two characters, the first with a framing error.
    QTest::newRow("twice as fast") << std::vector<uint8_t> { 0x55 } << 19200u << std::vector<uint8_t> { 0x66, 0xE6 };
    // Eight times as fast, every start bit is read as 0x00 and each later
    // fall of the line starts another character.
    QTest::newRow("0x00 at 76800") << std::vector<uint8_t> { 0x00 } << 76800u << std::vector<uint8_t> { 0x00 };
    QTest::newRow("idle line") << std::vector<uint8_t> { 0xFF } << 115200u << std::vector<uint8_t> { 0x00 };
}

void TstEmulatedChips::uartAtAnotherRate()
{
    QFETCH(std::vector<uint8_t>, sent);
    QFETCH(uint32_t, receiver);
    QFETCH(std::vector<uint8_t>, received);
    QCOMPARE(Bytes(UartReceive(sent.data(), sent.size(), 9600, receiver)), Bytes(received));
}

void TstEmulatedChips::everyHandleGetsItsOwnCopy()
{
    TBus bus;
    auto peer = std::make_shared<TPushPeer>();
    const QString path = bus.Bus->AddCable(std::make_shared<TEmulatedCH9329>(peer));
    auto first = THidBuses::Open(path);
    auto second = THidBuses::Open(path);
    peer->Push("abc");
    uint8_t r[65] = {};
    QCOMPARE(first->ReadInput(r, sizeof r, 20), 64);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(r), 4), QByteArray("\x03" "abc"));
    std::memset(r, 0, sizeof r);
    QCOMPARE(second->ReadInput(r, sizeof r, 20), 64); // the same report again
    QCOMPARE(QByteArray(reinterpret_cast<char*>(r), 4), QByteArray("\x03" "abc"));

    // A handle opened later sees only what arrives after it; one that does
    // not read keeps the kernel's 64 reports and loses the rest.
    auto late = THidBuses::Open(path);
    QCOMPARE(late->ReadInput(r, sizeof r, 0), 0);
    QByteArray lots;
    for (int i = 0; i < 100; ++i)
        lots += QByteArray(63, char('A' + i % 26));
    peer->Push(lots);
    QCOMPARE(ReadAll(*first).size(), lots.size());
    QCOMPARE(ReadAll(*second), lots.left(64 * 63));
    QCOMPARE(ReadAll(*late), lots.left(64 * 63));
}

void TstEmulatedChips::cp2110FeatureReports_data()
{
    QTest::addColumn<bool>("set"); // SET, else GET
    QTest::addColumn<QByteArray>("report"); // report ID and what is sent
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("answer"); // what a GET returns
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("get UART enable: 2 bytes") << false << hex("41") << 2 << hex("4100");
    QTest::newRow("get UART status: FIFOs, errors, break") << false << hex("42") << 7 << hex("42000000000000");
    QTest::newRow("get version") << false << hex("46") << 3 << hex("460A01");
    QTest::newRow("get UART config") << false << hex("50") << 9 << hex("500001C20000000300");
    QTest::newRow("purge is set only") << false << hex("43") << -1 << QByteArray();
    QTest::newRow("unknown report") << false << hex("47") << -1 << QByteArray();
    QTest::newRow("enable 1") << true << hex("4101") << 2 << QByteArray();
    QTest::newRow("enable 2") << true << hex("4102") << -1 << QByteArray();
    QTest::newRow("purge both") << true << hex("4303") << 2 << QByteArray();
    QTest::newRow("purge nothing") << true << hex("4300") << -1 << QByteArray();
    QTest::newRow("purge 4") << true << hex("4304") << -1 << QByteArray();
    QTest::newRow("status is get only") << true << hex("4200") << -1 << QByteArray();
    QTest::newRow("9600 8N1") << true << hex("500000258000000300") << 9 << QByteArray();
    QTest::newRow("1 Mbaud, space parity, 2 stop bits") << true << hex("5000 0F4240 04 01 00 01") << 9 << QByteArray();
    QTest::newRow("299 baud") << true << hex("50 0000012B 00 00 03 00") << -1 << QByteArray();
    QTest::newRow("1000001 baud") << true << hex("50 000F4241 00 00 03 00") << -1 << QByteArray();
    QTest::newRow("parity 5") << true << hex("50 00002580 05 00 03 00") << -1 << QByteArray();
    QTest::newRow("flow control 2") << true << hex("50 00002580 00 02 03 00") << -1 << QByteArray();
    QTest::newRow("9 data bits") << true << hex("50 00002580 00 00 04 00") << -1 << QByteArray();
    QTest::newRow("stop bits 2") << true << hex("50 00002580 00 00 03 02") << -1 << QByteArray();
    QTest::newRow("short config") << true << hex("5000002580") << -1 << QByteArray();
}

void TstEmulatedChips::cp2110FeatureReports()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, report);
    QFETCH(int, result);
    QFETCH(QByteArray, answer);
    TEmulatedCP2110 chip(std::make_shared<TPushPeer>());
    const uint32_t before = chip.BaudRate();
    if (set) {
        QCOMPARE(chip.SendFeature(reinterpret_cast<const uint8_t*>(report.constData()), size_t(report.size())), result);
        if (result < 0)
            QCOMPARE(chip.BaudRate(), before); // a refused configuration changes nothing
        return;
    }
    uint8_t r[64] = { uint8_t(report[0]) };
    QCOMPARE(chip.GetFeature(r, sizeof r), result);
    if (result > 0)
        QCOMPARE(QByteArray(reinterpret_cast<char*>(r), result), answer);
}

void TstEmulatedChips::cp2110PurgeDropsWhatWaits()
{
    auto peer = std::make_shared<TPushPeer>();
    TEmulatedCP2110 chip(peer);
    const uint8_t enable[2] = { 0x41, 1 };
    QCOMPARE(chip.SendFeature(enable, 2), 2);
    peer->Push("stale bytes");
    uint8_t status[7] = { 0x42 };
    QCOMPARE(chip.GetFeature(status, sizeof status), 7);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(status) + 3, 2), QByteArray::fromHex("000B"));
    const uint8_t purgeTx[2] = { 0x43, 1 };
    QCOMPARE(chip.SendFeature(purgeTx, 2), 2);
    QCOMPARE(peer->Waiting(), size_t(11)); // the receive side is kept
    const uint8_t purgeRx[2] = { 0x43, 2 };
    QCOMPARE(chip.SendFeature(purgeRx, 2), 2);
    QCOMPARE(peer->Waiting(), size_t(0));
    uint8_t r[64];
    QCOMPARE(chip.ReadInput(r, sizeof r, 0), 0);
}

void TstEmulatedChips::wrongRateGivesGarbageBothWays_data()
{
    QTest::addColumn<bool>("ch9329");
    QTest::newRow("CP2110 left at its power-up 115200") << false;
    QTest::newRow("CH9329 storing 115200") << true;
}

void TstEmulatedChips::wrongRateGivesGarbageBothWays()
{
    QFETCH(bool, ch9329);
    TBus bus;
    auto meter = std::make_shared<TSimMeter>(false);
    QString path;
    if (ch9329) {
        auto chip = std::make_shared<TEmulatedCH9329>(meter);
        uint8_t cfg[65] = {};
        uint8_t get[65] = {};
        QCOMPARE(chip->GetFeature(get, sizeof get), 65);
        std::memcpy(cfg, get, sizeof cfg);
        cfg[1 + 6] = 0x00, cfg[1 + 7] = 0x01, cfg[1 + 8] = 0xC2, cfg[1 + 9] = 0x00;
        QCOMPARE(chip->SendFeature(cfg, sizeof cfg), 65);
        path = bus.Bus->AddCable(chip); // powers up at the stored rate
    } else {
        path = bus.Bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
    }
    auto port = THidBuses::Open(path);
    if (!ch9329) {
        const uint8_t enable[2] = { 0x41, 1 };
        QCOMPARE(port->SendFeature(enable, 2), 2);
    }
    // The program's request to stream reaches the meter as garbage.
    const std::vector<uint8_t> request = BuildFrame(Cmd::GetData, { 1 });
    uint8_t out[64] = {};
    const int skip = ch9329 ? 2 : 1; // CH9329: report ID 0 and the count; CP2110: the count as report ID
    if (ch9329)
        out[1] = uint8_t(request.size());
    else
        out[0] = uint8_t(request.size());
    std::memcpy(out + skip, request.data(), request.size());
    QVERIFY(port->WriteOutput(out, ch9329 ? 65 : request.size() + 1) > 0);
    QVERIFY(!meter->Streaming());

    // What the meter sends arrives, but forms no frame.
    meter->SetStreaming(true);
    meter->Advance(20 * TSimMeter::ReadingPeriodMs);
    const QByteArray got = ReadAll(*port);
    QVERIFY2(got.size() > 20, qPrintable(QString::number(got.size())));
    TSimFrameSplitter split;
    QCOMPARE(split.Feed(reinterpret_cast<const uint8_t*>(got.constData()), size_t(got.size())).size(), size_t(0));
}

QTEST_MAIN(TstEmulatedChips)
#include "tst_emulated_chips.moc"
