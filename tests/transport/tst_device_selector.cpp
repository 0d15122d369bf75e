// The selector's decision between the devices present, and its chooser dialog.
#include "TestPeer.h"

#include "common/FakeDialogs.h"
#include "transport/DeviceSelector.h"
#include "transport/FormDeviceSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Qt Test fixture. Each private slot runs as one test function, and a slot ending in _data
// supplies the rows that the slot of the same name fetches with QFETCH.
class TstDeviceSelector : public QObject {
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void dialogCancelledOrEmpty_data();
    void dialogCancelledOrEmpty();
    void pathNoLongerListed();
    void dialogLooks();
    void nothingToOpen();
    void permissionDenied();
    void noChooserNoChoice();
    void unconfirmedOnlyWhenPicked_data();
    void unconfirmedOnlyWhenPicked();
};

// Each row gives the number of emulated CH9329 and CP2110 cables and what the selector should do
// with them. In these rows the dialog appears exactly when two or more cables are present. The
// chip list is enabled only when both kinds are present.
void TstDeviceSelector::decision_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("cp");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("chipListEnabled");
    QTest::addColumn<QString>("chipShown");
    QTest::addColumn<int>("devicesListed");
    QTest::addColumn<int>("openedModel"); // -1: nothing opened

    QTest::newRow("none") << 0 << 0 << false << false << QString() << 0 << -1;
    QTest::newRow("one CH9329") << 1 << 0 << false << false << QString() << 0 << int(DMCH9329);
    QTest::newRow("one CP2110") << 0 << 1 << false << false << QString() << 0 << int(DMCP2110);
    // Both kinds are present, so the chip list can be switched. It opens on CH9329 and lists that
    // kind's single cable.
    QTest::newRow("one of each") << 1 << 1 << true << true << "CH9329" << 1 << int(DMCH9329);
    QTest::newRow("two CP2110") << 0 << 2 << true << false << "CP2110" << 2 << int(DMCP2110);
    QTest::newRow("two CH9329") << 2 << 0 << true << false << "CH9329" << 2 << int(DMCH9329);
    // With both kinds present, the dialog starts on CH9329 and lists only the two cables of that
    // kind, not all three.
    QTest::newRow("two CH9329, one CP2110") << 2 << 1 << true << true << "CH9329" << 2 << int(DMCH9329);
}

// All cables share one peer, so whichever cable ends up opened, the bytes written later arrive at
// the same peer.
void TstDeviceSelector::decision()
{
    QFETCH(int, ch);
    QFETCH(int, cp);
    QFETCH(bool, asks);
    QFETCH(bool, chipListEnabled);
    QFETCH(QString, chipShown);
    QFETCH(int, devicesListed);
    QFETCH(int, openedModel);

    // Declared before the selector, so by C++ destruction order the bus outlives it and is still
    // there while the selector tears down.
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    QStringList paths;
    for (int i = 0; i < ch; ++i)
        paths << bus.Add<TEmulatedCH9329>(peer);
    for (int i = 0; i < cp; ++i)
        paths << bus.Add<TEmulatedCP2110>(peer);

    TFakeDialogs dialogs;
    int shown = 0;
    QString chosen;
    // OnExec runs in place of the modal loop, and its return value is the dialog's result code.
    // Every call is counted. Any dialog that is not the device chooser is rejected.
    dialogs.OnExec = [&](QDialog* d) {
        ++shown;
        auto* f = qobject_cast<TFormDeviceSelect*>(d);
        if (!f)
            return int(QDialog::Rejected);
        // QCOMPARE ends its function with a plain return, which cannot compile inside this lambda
        // because the lambda returns an int. The checks therefore run in an inner void lambda. A
        // failure ends only that inner lambda; the check after Open then stops the test.
        [&] {
            QCOMPARE(f->windowTitle(), QStringLiteral("Device List"));
            QCOMPARE(f->cbbModel()->isEnabled(), chipListEnabled);
            QCOMPARE(f->cbbModel()->currentText(), chipShown);
            QCOMPARE(f->cbbDevs()->count(), devicesListed);
        }();
        // Take the last entry, so a wrong pick is noticed.
        f->cbbDevs()->setCurrentIndex(f->cbbDevs()->count() - 1);
        // The item data holds the bare path, while the visible text carries a label in front of
        // it, as checked next.
        chosen = f->cbbDevs()->currentData().toString();
        // The entry says what stands behind the path.
        [&] { QCOMPARE(f->cbbDevs()->currentText(), QStringLiteral("Simulated meter \u2014 ") + chosen); }();
        // The OK click sets the form's result, and returning it lets the selector see an accepted
        // dialog.
        f->btnOK()->click();
        return f->result();
    };
    int opened = 0;
    QObject* sender = nullptr;
    TDeviceSelector sel;
    // Without a chooser the selector cannot ask at all; noChooserNoChoice covers that case.
    sel.SetChooser(&TFormDeviceSelect::Choose);
    // Counts OnOpened emissions and keeps the emitting object, which must later be the selector's
    // Device().
    connect(sel.Events(), &TDeviceEvents::OnOpened, [&](QObject* s) {
        ++opened;
        sender = s;
    });
    const bool ok = sel.Open();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown, asks ? 1 : 0);
    // Open succeeds exactly when the row names a model; a value of -1 means nothing should open.
    QCOMPARE(ok, openedModel >= 0);
    QCOMPARE(sel.Actived(), ok);
    QCOMPARE(opened, ok ? 1 : 0);
    if (!ok) {
        // After a failed Open, ActiveDevice must equal a default-constructed record and keep no
        // trace of a candidate.
        QCOMPARE(sel.ActiveDevice(), THIDDeviceInfo {});
        return;
    }
    QCOMPARE(sender, static_cast<QObject*>(sel.Device()));
    QCOMPARE(int(sel.ActiveDevice().Model), openedModel);
    if (asks) // the list shows paths as the system spells them
        QCOMPARE(sel.ActiveDevice().OpenPath, chosen);
    // Round trip through the opened emulated chip: the two bytes must reach the shared peer
    // unchanged.
    QVERIFY(sel.Write(reinterpret_cast<const uint8_t*>("hi"), 2));
    QCOMPARE(peer->Received(), QByteArray("hi"));
    sel.Close();
    QVERIFY(!sel.Actived());
}

void TstDeviceSelector::dialogCancelledOrEmpty_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("OK on an empty list") << false;
}

// Two CP2110 cables force the dialog. One row cancels it. The other switches to CH9329, where no
// cable is present, and presses OK on the empty list. Both rows must end with nothing open and
// LastFailure set to NoDevice.
void TstDeviceSelector::dialogCancelledOrEmpty()
{
    QFETCH(bool, cancel);
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    bus.Add<TEmulatedCP2110>(peer);
    bus.Add<TEmulatedCP2110>(peer);
    TFakeDialogs dialogs;
    dialogs.OnExec = [&](QDialog* d) {
        auto* f = qobject_cast<TFormDeviceSelect*>(d);
        if (cancel) {
            f->btnCancel()->click();
        } else {
            f->cbbModel()->setCurrentIndex(0); // CH9329: none present
            // The index is set first and cbbModelChange is then called directly, so the device
            // list is rebuilt for the selected chip before OK is pressed.
            f->cbbModelChange();
            f->btnOK()->click();
        }
        return f->result();
    };
    TDeviceSelector sel;
    sel.SetChooser(&TFormDeviceSelect::Choose);
    QVERIFY(!sel.Open());
    QVERIFY(!sel.Actived());
    QVERIFY(!sel.Device());
    QCOMPARE(sel.LastFailure(), TOpenFailure::NoDevice);
}

// One cable of each kind makes the selector ask. A third cable added inside OnExec is offered once
// the list is rebuilt, but the selector still refuses it.
void TstDeviceSelector::pathNoLongerListed()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    bus.Add<TEmulatedCP2110>(peer);
    bus.Add<TEmulatedCH9329>(peer);
    TFakeDialogs dialogs;
    QString late;
    int lateIndex = -1;
    dialogs.OnExec = [&](QDialog* d) {
        auto* f = qobject_cast<TFormDeviceSelect*>(d);
        // Plugged in while the dialog is up: switching the chip lists it anew.
        late = bus.Add<TEmulatedCP2110>(peer);
        f->cbbModel()->setCurrentIndex(1);
        f->cbbModelChange();
        lateIndex = f->cbbDevs()->findData(late);
        f->cbbDevs()->setCurrentIndex(lateIndex);
        f->btnOK()->click();
        return f->result();
    };
    TDeviceSelector sel;
    sel.SetChooser(&TFormDeviceSelect::Choose);
    QVERIFY(!sel.Open()); // not among the lists taken before the dialog
    QVERIFY(lateIndex >= 0); // it was offered and chosen
}

// The form is built directly with the selector as its second argument and is never executed. Only
// its fixed texts and the selector's default settings are checked.
void TstDeviceSelector::dialogLooks()
{
    TTestBus bus;
    TDeviceSelector sel;
    TFormDeviceSelect f(nullptr, &sel);
    QCOMPARE(f.windowTitle(), QStringLiteral("Device List"));
    QCOMPARE(f.cbbModel()->count(), 2);
    QCOMPARE(f.cbbModel()->itemText(0), QStringLiteral("CH9329"));
    QCOMPARE(f.cbbModel()->itemText(1), QStringLiteral("CP2110"));
    QCOMPARE(f.btnOK()->text(), QStringLiteral("OK"));
    QCOMPARE(f.btnCancel()->text(), QStringLiteral("Cancel"));
    // At least two labels must exist; their texts are not pinned.
    QVERIFY(f.findChildren<QLabel*>().size() >= 2);
    QCOMPARE(sel.Version(), QStringLiteral("1.02"));
    QCOMPARE(sel.Settings().Baudrate, 9600u);
    QCOMPARE(sel.Settings().ReadTimeout, 100u);
    QCOMPARE(sel.Settings().WriteTimeout, 100u);
}

// Runs on a selector that has never been opened: Write fails, Query returns 0 and leaves nothing
// to read, and Close may be called twice.
void TstDeviceSelector::nothingToOpen()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString path = bus.Add<TEmulatedCP2110>(peer);
    TDeviceSelector sel;
    QVERIFY(!sel.Write(reinterpret_cast<const uint8_t*>("x"), 1));
    std::vector<uint8_t> rec;
    QCOMPARE(sel.Query(reinterpret_cast<const uint8_t*>("x"), 1, rec), 0u);
    sel.Close();
    sel.Close();

    // at(0) throws std::out_of_range if the enumeration found nothing, which would end this test
    // with an error.
    THIDDeviceInfo info = sel.GetDevices(DMCP2110).at(0);
    THIDDeviceInfo blank = info;
    // A path that is only whitespace must be rejected even though every other field is a real
    // device's.
    blank.DevicePath = QStringLiteral(" \t\r\n");
    QVERIFY(!sel.Open(blank));
    THIDDeviceInfo visa = info;
    visa.Model = DMVISA;
    QVERIFY(!sel.Open(visa)); // no backend drives it
    QVERIFY(!sel.Device());
    QCOMPARE(sel.GetDevices(DMVISA).size(), size_t(0));
    // Opening by record skips the chooser entirely, and OpenPath comes back as the path the bus
    // issued.
    QVERIFY(sel.Open(info));
    QCOMPARE(sel.ActiveDevice().OpenPath, path);
}

void TstDeviceSelector::permissionDenied()
{
    // The cable is there, but the user may not open it: said so, rather than
    // that nothing was found.
    TTestBus bus;
    const QString path = bus.Add<TEmulatedCP2110>(std::make_shared<TTestPeer>());
    // The cable stays enumerated but refuses to open, which is what LastFailure must tell apart
    // from NoDevice.
    bus.Bus->Chip(path)->SetDenied(true);
    TDeviceSelector sel;
    QVERIFY(!sel.Open());
    QCOMPARE(sel.LastFailure(), TOpenFailure::PermissionDenied);
    bus.Bus->Chip(path)->SetDenied(false);
    QVERIFY(sel.Open());
    // A later successful Open resets LastFailure to None rather than keeping the earlier denial.
    QCOMPARE(sel.LastFailure(), TOpenFailure::None);
}

void TstDeviceSelector::noChooserNoChoice()
{
    // Without a chooser (a program without windows) a choice opens nothing.
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    bus.Add<TEmulatedCP2110>(peer);
    // Two cables of one kind need a choice, which is the case where a missing chooser matters.
    bus.Add<TEmulatedCP2110>(peer);
    TDeviceSelector sel;
    QVERIFY(!sel.Open());
    // Having no chooser is reported as NoDevice, the same as a cancelled dialog.
    QCOMPARE(sel.LastFailure(), TOpenFailure::NoDevice);
}

// Each row decides whether a CP2110 sits beside the unconfirmed cable and whether the test picks
// the unconfirmed entry. chipShown is the chip the dialog starts on.
void TstDeviceSelector::unconfirmedOnlyWhenPicked_data()
{
    QTest::addColumn<bool>("withCP2110");
    QTest::addColumn<bool>("pickIt");
    QTest::addColumn<QString>("chipShown"); // where the dialog opens
    QTest::addColumn<int>("openedModel"); // -1: nothing opened
    QTest::newRow("alone, cancelled") << false << false << "CH9329" << -1;
    QTest::newRow("alone, picked") << false << true << "CH9329" << int(DMCH9329);
    // With a CP2110 present, the dialog starts on CP2110 rather than on the unconfirmed CH9329, so
    // pressing OK without changing anything opens the CP2110.
    QTest::newRow("beside a CP2110, OK") << true << false << "CP2110" << int(DMCP2110);
}

// Any maker's interface that reports like a CH9329 (here a mouse receiver's
// ids) is offered in the chooser, marked, and opened only when picked.
void TstDeviceSelector::unconfirmedOnlyWhenPicked()
{
    QFETCH(bool, withCP2110);
    QFETCH(bool, pickIt);
    QFETCH(QString, chipShown);
    QFETCH(int, openedModel);
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    // The CH9329 emulation is given explicit ids instead of its own, and AddCable returns the path
    // it is reached by.
    auto foreign = std::make_shared<TEmulatedCH9329>(peer, 0x046D, 0xC52B);
    const QString path = bus.Bus->AddCable(foreign);
    if (withCP2110)
        bus.Add<TEmulatedCP2110>(peer);
    TFakeDialogs dialogs;
    int shown = 0;
    dialogs.OnExec = [&](QDialog* d) {
        ++shown;
        auto* f = qobject_cast<TFormDeviceSelect*>(d);
        [&] {
            QCOMPARE(f->cbbModel()->currentText(), chipShown);
            // Switches to CH9329 to inspect the unconfirmed entry, whatever chip the dialog
            // started on.
            f->cbbModel()->setCurrentIndex(0);
            f->cbbModelChange();
            QCOMPARE(f->cbbDevs()->count(), 1);
            QCOMPARE(f->cbbDevs()->itemText(0), QStringLiteral("Unconfirmed device 046D:C52B CH9329 USB-UART Cable \u2014 ") + path);
            QVERIFY(f->cbbDevs()->itemData(0, Qt::ToolTipRole).toString().contains("not those of a known meter cable"));
        }();
        if (!pickIt) {
            // When not picking, goes back to CP2110 if one is present, or stays on CH9329 and then
            // cancels.
            f->cbbModel()->setCurrentIndex(withCP2110 ? 1 : 0);
            f->cbbModelChange();
        }
        (pickIt || withCP2110 ? f->btnOK() : f->btnCancel())->click();
        return f->result();
    };
    TDeviceSelector sel;
    sel.SetChooser(&TFormDeviceSelect::Choose);
    QCOMPARE(sel.Open(), openedModel >= 0);
    // Even a lone cable brings up the dialog here, unlike the "one CH9329" row of decision,
    // because an unconfirmed device is never opened without being asked about.
    QCOMPARE(shown, 1);
    if (openedModel >= 0)
        QCOMPARE(int(sel.ActiveDevice().Model), openedModel);
    // The selector holds the unconfirmed path only in the row that picked it.
    QCOMPARE(sel.ActiveDevice().OpenPath == path, pickIt);
    sel.Close();
    // In no row does the unconfirmed device receive an output or feature report, not even when it
    // is opened and closed.
    QCOMPARE(foreign->OutputReportsSent() + foreign->FeatureReportsSent(), 0);
}

QTEST_MAIN(TstDeviceSelector)
#include "tst_device_selector.moc"
