// Coming back after the cable in use was pulled out: the watch notices the
// unplug and the plug-in on the emulated bus and opens the cable again.
#include "TestPeer.h"

#include "transport/DeviceSelector.h"
#include "transport/ReconnectWatch.h"

#include <QSignalSpy>
#include <QtTest>

using TState = TReconnectWatch::TState;

namespace {
const uint8_t* U8(const char* s) { return reinterpret_cast<const uint8_t*>(s); }
}

class TstReconnect : public QObject {
    Q_OBJECT
private slots:
    void offersThenReconnectsOnRequest()
    {
        TTestBus bus;
        auto peer = std::make_shared<TTestPeer>();
        const QString path = bus.Add<TEmulatedCP2110>(peer);
        TDeviceSelector sel;
        TReconnectWatch watch(&sel);
        QSignalSpy reconnected(&watch, &TReconnectWatch::Reconnected);
        QVERIFY(sel.Open());
        QCOMPARE(watch.State(), TState::Idle);

        QVERIFY(bus.Bus->Unplug(path));
        QTRY_COMPARE(watch.State(), TState::Lost);
        QVERIFY(!sel.Actived());
        QVERIFY(!watch.Reconnect()); // nothing to open yet
        QVERIFY(bus.Bus->Plug(path));
        QTRY_COMPARE(watch.State(), TState::Back);
        QVERIFY(!sel.Actived()); // only offered
        QCOMPARE(watch.FoundDevice().OpenPath, path);
        QVERIFY(watch.Reconnect());
        QVERIFY(sel.Actived());
        QCOMPARE(watch.State(), TState::Idle);
        QCOMPARE(reconnected.count(), 1);
        QVERIFY(sel.Write(U8("cmd"), 3));
        QVERIFY(peer->Received().endsWith("cmd"));
    }

    void automaticallyAtANewPathWhenItIsTheOnlyOne()
    {
        TTestBus bus;
        auto peer = std::make_shared<TTestPeer>();
        const QString path = bus.Add<TEmulatedCP2110>(peer);
        TDeviceSelector sel;
        TReconnectWatch watch(&sel);
        watch.SetAutoReconnect(true);
        QVERIFY(sel.Open());
        QVERIFY(bus.Bus->Unplug(path));
        QTRY_COMPARE(watch.State(), TState::Lost);
        // Plugged into another port: a new path.
        const QString moved = bus.Add<TEmulatedCP2110>(peer, true);
        QVERIFY(moved != path);
        QTRY_VERIFY(sel.Actived());
        QCOMPARE(sel.ActiveDevice().OpenPath, moved);
        QCOMPARE(watch.State(), TState::Idle);

        // Pulled again and back at the same path: again by itself.
        QVERIFY(bus.Bus->Unplug(moved));
        QTRY_COMPARE(watch.State(), TState::Lost);
        QVERIFY(bus.Bus->Plug(moved));
        QTRY_VERIFY(sel.Actived());
        QCOMPARE(sel.ActiveDevice().OpenPath, moved);
    }

    void notBackWhenThereIsAChoiceOrAnotherModel()
    {
        TTestBus bus;
        auto peer = std::make_shared<TTestPeer>();
        const QString path = bus.Add<TEmulatedCP2110>(peer);
        TDeviceSelector sel;
        TReconnectWatch watch(&sel);
        watch.SetAutoReconnect(true);
        QVERIFY(sel.Open());
        QVERIFY(bus.Bus->Unplug(path));
        QTRY_COMPARE(watch.State(), TState::Lost);
        // Another model is not this cable.
        bus.Add<TEmulatedCH9329>(peer, true);
        watch.Check();
        QCOMPARE(watch.State(), TState::Lost);
        // Two of the same model at new paths: which one would be a guess.
        bus.Add<TEmulatedCP2110>(peer, true);
        bus.Add<TEmulatedCP2110>(peer, true);
        watch.Check();
        QCOMPARE(watch.State(), TState::Lost);
        QVERIFY(!sel.Actived());
        // The one in use at its own path is found among them.
        QVERIFY(bus.Bus->Plug(path));
        QTRY_VERIFY(sel.Actived());
        QCOMPARE(sel.ActiveDevice().OpenPath, path);
    }

    void userDisconnectAndUnannouncedPlugs()
    {
        TTestBus bus;
        bus.Bus->SetAnnouncesRemovals(false); // a machine without udev
        auto peer = std::make_shared<TTestPeer>();
        const QString path = bus.Add<TEmulatedCP2110>(peer);
        TDeviceSelector sel;
        sel.Settings().ReadTimeout = 20;
        TReconnectWatch watch(&sel);
        watch.SetPollInterval(10);
        watch.SetAutoReconnect(true);
        QVERIFY(sel.Open());
        QVERIFY(bus.Bus->Unplug(path)); // only the failing reads tell
        QTRY_COMPARE(watch.State(), TState::Lost);
        QVERIFY(bus.Bus->Plug(path)); // unannounced: found by listing
        QTRY_VERIFY(sel.Actived());

        // A cable the user disconnected is not waited for.
        watch.Forget();
        sel.Close();
        QVERIFY(bus.Bus->Unplug(path));
        QVERIFY(bus.Bus->Plug(path));
        watch.Check();
        QCOMPARE(watch.State(), TState::Idle);
        QVERIFY(!sel.Actived());
    }
};

QTEST_MAIN(TstReconnect)
#include "tst_reconnect.moc"
