// End to end: the protocol engine talks to the simulated meter through each
// emulated bridge, and the --simulate set-up lists its cables.
#include "TestPeer.h"

#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "sim/SimMeter.h"
#include "sim/SimSetup.h"
#include "transport/DeviceSelector.h"

#include <QtTest>

namespace {
// Counts a frame as a reading when it has at least three bytes and its first byte is 2, and
// separately keeps the main value of every frame that DecodeReading accepts. The two checks are
// independent, so Readings and Values.size() can differ.
struct TCountingView : TReceiver {
    int Readings = 0;
    std::vector<float> Values;
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        if (Size >= 3 && Data[0] == 2)
            ++Readings;
        if (const auto r = DecodeReading(Data, Size))
            Values.push_back(r->Main.Value);
    }
};
}

class TstSimCables : public QObject {
    Q_OBJECT
private slots:
    void commanderThroughChip_data();
    void commanderThroughChip();
    void backlogIsNotTakenForNewReadings_data();
    void backlogIsNotTakenForNewReadings();
    void simulateOption();
};

// Each test sharing this data runs once per emulated bridge; the flag picks CH9329 or CP2110.
void TstSimCables::commanderThroughChip_data()
{
    QTest::addColumn<bool>("ch9329");
    QTest::newRow("CP2110") << false;
    QTest::newRow("CH9329") << true;
}

void TstSimCables::commanderThroughChip()
{
    QFETCH(bool, ch9329);
    TTestBus bus;
    auto meter = std::make_shared<TSimMeter>(false);
    // The meter sits behind the chosen bridge, and the returned path is the one Open is expected
    // to pick on its own.
    const QString path = ch9329 ? bus.Bus->AddCable(std::make_shared<TEmulatedCH9329>(meter))
                                : bus.Bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));

    TCommander commander;
    TCountingView lcd;
    // Registering the view under DockLCD lets the commander's decoded replies reach it.
    commander.DockForms()[DockLCD] = &lcd;
    TDeviceSelector sel;
    sel.Settings().ReadTimeout = 20;
    // Writes go from the commander through the selector, and the selector's reads come back into
    // the commander; only the sizes change type on the way.
    commander.SetOnSend([&sel](const uint8_t* d, uint32_t n) { return sel.Write(d, int32_t(n)); });
    connect(sel.Events(), &TDeviceEvents::OnReadyRead,
        [&commander](const uint8_t* d, int32_t n) { commander.Receive(d, uint32_t(n)); });

    QVERIFY(sel.Open()); // the only cable: no question asked
    QCOMPARE(sel.ActiveDevice().OpenPath, path);
    QCOMPARE(sel.ActiveDevice().Model, ch9329 ? DMCH9329 : DMCP2110);
    // The meter reports 9600 baud after Open, so opening set the bridge's line rate.
    QCOMPARE(meter->Baud(), 9600u);

    QVERIFY(!meter->Streaming());
    QVERIFY(commander.Cmd_GetData(false)); // the command reaches the meter...
    QVERIFY(meter->Streaming());
    // Moves the simulated meter on by 3000 ms of its own time. QTRY then waits for the selector's
    // reads to hand the frames over.
    meter->Advance(3000);
    QTRY_VERIFY(lcd.Readings >= 5); // ...and its readings come back whole
    QVERIFY(commander.Cmd_GetData(true));
    QVERIFY(!meter->Streaming());
    sel.Close();
}

void TstSimCables::backlogIsNotTakenForNewReadings_data() { commanderThroughChip_data(); }

void TstSimCables::backlogIsNotTakenForNewReadings()
{
    // The meter kept streaming while nobody read (the last session ended
    // without stopping it): its old readings wait in the cable. None of them
    // reaches the views as a reading of the new connection.
    QFETCH(bool, ch9329);
    TTestBus bus;
    auto meter = std::make_shared<TSimMeter>(false);
    const QString path = ch9329 ? bus.Bus->AddCable(std::make_shared<TEmulatedCH9329>(meter))
                                : bus.Bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
    // Before any connection, the meter streams at input 1.0 for 3000 ms, leaving more than 200
    // bytes waiting in the cable.
    meter->SetState(0x3111, 2, false);
    meter->SetInput(1.0);
    meter->SetStreaming(true);
    meter->Advance(3000);
    QVERIFY(meter->AvailableBytes() > 200);

    TCommander commander;
    TCountingView lcd;
    commander.DockForms()[DockLCD] = &lcd;
    TDeviceSelector sel;
    sel.Settings().ReadTimeout = 20;
    commander.SetOnSend([&sel](const uint8_t* d, uint32_t n) { return sel.Write(d, int32_t(n)); });
    // NewConnection runs on each open, so the commander knows a fresh connection has begun before
    // the old bytes are read.
    connect(sel.Events(), &TDeviceEvents::OnOpened, [&commander] { commander.NewConnection(); });
    connect(sel.Events(), &TDeviceEvents::OnReadyRead,
        [&commander](const uint8_t* d, int32_t n) { commander.Receive(d, uint32_t(n)); });
    QVERIFY(sel.Open());
    // Only readings taken after this change carry 2.0, so any 1.0 in Values would come from the
    // backlog.
    meter->SetInput(2.0);
    QVERIFY(commander.Cmd_GetData(false));
    meter->Advance(3 * TSimMeter::ReadingPeriodMs);
    QTRY_VERIFY(lcd.Readings >= 2);
    // The loop checks only decoded values; Readings >= 2 is what proves that frames came in at
    // all.
    for (const float v : lcd.Values)
        QCOMPARE(v, 2.0f);
    sel.Close();
}

void TstSimCables::simulateOption()
{
    // With the system bus off, only the installed simulated cables are listed, one per model.
    THidBuses::SetSystemBusEnabled(false);
    InstallSimulatedCables(QStringLiteral("both"));
    // A second install adds no duplicates; the size checks of one prove it.
    InstallSimulatedCables(QStringLiteral("both")); // once only
    TDeviceSelector sel;
    const auto ch = sel.GetDevices(DMCH9329);
    const auto cp = sel.GetDevices(DMCP2110);
    QCOMPARE(ch.size(), size_t(1));
    QCOMPARE(cp.size(), size_t(1));
    QCOMPARE(ch[0].FeatureReportByteLength, uint16_t(65));
    QVERIFY(!cp[0].Product.isEmpty());

    // The paced meter streams once asked.
    TCommander commander;
    TCountingView lcd;
    commander.DockForms()[DockLCD] = &lcd;
    commander.SetOnSend([&sel](const uint8_t* d, uint32_t n) { return sel.Write(d, int32_t(n)); });
    connect(sel.Events(), &TDeviceEvents::OnReadyRead,
        [&commander](const uint8_t* d, int32_t n) { commander.Receive(d, uint32_t(n)); });
    // Opened by the listed device, because with two cables present Open would face a choice.
    QVERIFY(sel.Open(cp[0]));
    QVERIFY(commander.Cmd_GetData(false));
    // There is no Advance here: the paced meter keeps its own time.
    QTRY_VERIFY(lcd.Readings >= 1);
    QVERIFY(commander.Cmd_GetData(true));
    sel.Close();

    // Unplugging a simulated cable is seen like a real one.
    const auto cables = SimulatedCables();
    QVERIFY(cables);
    // Unplugging drops the cable from GetDevices, and plugging it back at the same path lists it
    // again.
    QVERIFY(cables->Unplug(cp[0].OpenPath));
    QCOMPARE(sel.GetDevices(DMCP2110).size(), size_t(0));
    QVERIFY(cables->Plug(cp[0].OpenPath));
    QCOMPARE(sel.GetDevices(DMCP2110).size(), size_t(1));
    THidBuses::SetSystemBusEnabled(true);
}

QTEST_MAIN(TstSimCables)
#include "tst_sim_cables.moc"
