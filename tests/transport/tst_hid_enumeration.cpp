// Report descriptor parsing, and the records the enumeration fills.
#include "TestPeer.h"

#include "transport/CH9329.h"
#include "transport/CP2110.h"
#include "transport/Enumerator.h"
#include "transport/HidapiPort.h"
#include "transport/HidHotplug.h"
#include "transport/USBPNPDetector.h"
#include "transport/ReportDescriptor.h"

#include <QTemporaryDir>
#include <QtTest>

// Registers std::optional<uint16_t> with Qt's metatype system so it can serve as a QTest column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<uint16_t>)

class TstHidEnumeration : public QObject {
    Q_OBJECT
private slots:
    void featureLength_data();
    void featureLength();
    void records();
    void guidList();
    void backendsFilter();
    void watcherNamesRemovals();
    void sysfsTree_data();
    void sysfsTree();
};

// An empty optional in the expected column means the descriptor could not be parsed. A value of 0
// means it parsed but held no feature report.
void TstHidEnumeration::featureLength_data()
{
    QTest::addColumn<QByteArray>("desc");
    QTest::addColumn<std::optional<uint16_t>>("expected");
    // Builds the descriptor from a list of ints, each one cut to a char.
    const auto b = [](std::initializer_list<int> v) {
        QByteArray a;
        for (int x : v)
            a.append(char(x));
        return a;
    };
    // Vendor page, 64-byte input, output and feature reports, no report IDs:
    // the CH9329 in custom-HID mode.
    QTest::newRow("ch9329: 64 bytes, no id") << b({ 0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
        0x75, 0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0x95, 0x40,
        0x09, 0x01, 0xB1, 0x02, 0xC0 })
                                             << std::optional<uint16_t>(65);
    // Numbered feature reports of different sizes: the largest counts.
    QTest::newRow("largest of several ids") << b({ 0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
        0x85, 0x41, 0x95, 0x01, 0x09, 0x01, 0xB1, 0x02, //
        0x85, 0x50, 0x95, 0x08, 0x09, 0x01, 0xB1, 0x02, //
        0x85, 0x60, 0x95, 0x3F, 0x09, 0x01, 0xB1, 0x02, 0xC0 })
                                            << std::optional<uint16_t>(64);
    // Two feature items under one ID add up.
    QTest::newRow("items of one id add up") << b({ 0x85, 0x01, 0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0x95, 0x03, 0xB1, 0x02 })
                                            << std::optional<uint16_t>(6);
    QTest::newRow("bits round up to a byte") << b({ 0x75, 0x01, 0x95, 0x03, 0xB1, 0x02 }) << std::optional<uint16_t>(2);
    // A descriptor with no feature item yields 0, not an empty optional.
    QTest::newRow("no feature report") << b({ 0x75, 0x08, 0x95, 0x40, 0x81, 0x02 }) << std::optional<uint16_t>(0);
    // An empty descriptor counts as parsed, with length 0.
    QTest::newRow("empty descriptor") << QByteArray() << std::optional<uint16_t>(0);
    // Push keeps the size/count; a Pop restores them for the next item.
    QTest::newRow("push and pop") << b({ 0x75, 0x08, 0x95, 0x10, 0xA4, 0x95, 0x02, 0xB1, 0x02, 0xB4, 0x85, 0x02, 0xB1, 0x02 })
                                  << std::optional<uint16_t>(17);
    QTest::newRow("two-byte report count") << b({ 0x75, 0x08, 0x96, 0x00, 0x01, 0xB1, 0x02 }) << std::optional<uint16_t>(257);
    QTest::newRow("long item skipped") << b({ 0xFE, 0x02, 0x10, 0xB1, 0xB1, 0x75, 0x08, 0x95, 0x04, 0xB1, 0x02 })
                                       << std::optional<uint16_t>(5);
    // A malformed descriptor yields no length at all rather than a partial sum; this row and the
    // next two cover that.
    QTest::newRow("truncated item data") << b({ 0x75, 0x08, 0x96, 0x40 }) << std::optional<uint16_t>();
    QTest::newRow("truncated long item") << b({ 0xFE, 0x05, 0x10, 0x01 }) << std::optional<uint16_t>();
    QTest::newRow("pop without push") << b({ 0xB4, 0x75, 0x08 }) << std::optional<uint16_t>();
    // Lengths too large for 16 bits come out as 0xFFFF instead of wrapping around.
    QTest::newRow("huge sizes capped") << b({ 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0xB1, 0x02 })
                                       << std::optional<uint16_t>(0xFFFF);
}

void TstHidEnumeration::featureLength()
{
    QFETCH(QByteArray, desc);
    QFETCH(std::optional<uint16_t>, expected);
    // The parser takes a raw pointer and a byte count rather than a QByteArray.
    QCOMPARE(FeatureReportByteLength(reinterpret_cast<const uint8_t*>(desc.constData()), size_t(desc.size())), expected);
}

// Three cables are added and the third is then marked absent. The enumeration returns the two that
// remain, in the order they were added.
void TstHidEnumeration::records()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    const QString cp = bus.Add<TEmulatedCP2110>(peer);
    const QString ch = bus.Add<TEmulatedCH9329>(peer);
    const QString gone = bus.Add<TEmulatedCP2110>(peer);
    bus.Bus->Chip(gone)->SetPresent(false);

    const auto list = TEnumerator::GetDevices({ GUID_DEVINTERFACE_HID });
    QCOMPARE(list.size(), size_t(2));
    const THIDDeviceInfo& a = list[0];
    // Compared upper-cased, opened by the real (case-sensitive) path.
    QCOMPARE(a.DevicePath, cp.toUpper());
    QCOMPARE(a.OpenPath, cp);
    QCOMPARE(a.HardwareID, QStringLiteral("HID\\VID_10C4&PID_EA80&REV_0100"));
    QCOMPARE(a.VendorID, uint16_t(0x10C4));
    QCOMPARE(a.ProductID, uint16_t(0xEA80));
    QCOMPARE(a.FeatureReportByteLength, uint16_t(64));
    QCOMPARE(a.Product, QStringLiteral("CP2110 HID USB-to-UART Bridge"));
    // PhysName is also stored upper-cased, like DevicePath.
    QVERIFY(!a.PhysName.isEmpty());
    QCOMPARE(a.PhysName, a.PhysName.toUpper());
    QCOMPARE(a.Model, DMCH9329); // not stamped yet
    const THIDDeviceInfo& b = list[1];
    QCOMPARE(b.DevicePath, ch.toUpper());
    QCOMPARE(b.VendorID, uint16_t(0x1A86));
    QCOMPARE(b.ProductID, uint16_t(0xE429));
    // 65 here against 64 for the CP2110 is the difference that backendsFilter relies on to
    // recognise the CH9329.
    QCOMPARE(b.FeatureReportByteLength, uint16_t(65));
    QCOMPARE(b.Manufacture, QStringLiteral("WCH"));

    // An upper-cased path names no device on Linux.
    QVERIFY(!THidBuses::Open(a.DevicePath));
    // The case-preserved OpenPath is the one that opens.
    QVERIFY(THidBuses::Open(a.OpenPath));
}

// An empty GUID list and an unknown GUID both find nothing. Listing the HID GUID twice returns the
// same device twice; the unknown GUID between them adds nothing, and results are not merged.
void TstHidEnumeration::guidList()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    bus.Add<TEmulatedCP2110>(peer);
    QCOMPARE(TEnumerator::GetDevices({}).size(), size_t(0));
    QCOMPARE(TEnumerator::GetDevices({ QUuid::createUuid() }).size(), size_t(0));
    const auto twice = TEnumerator::GetDevices({ GUID_DEVINTERFACE_HID, QUuid::createUuid(), GUID_DEVINTERFACE_HID });
    QCOMPARE(twice.size(), size_t(2));
    QCOMPARE(twice[0], twice[1]);
}

// Each backend filters the shared enumeration and stamps its own Model on what it keeps.
void TstHidEnumeration::backendsFilter()
{
    TTestBus bus;
    auto peer = std::make_shared<TTestPeer>();
    bus.Add<TEmulatedCP2110>(peer);
    bus.Add<TEmulatedCH9329>(peer);
    bus.Add<TEmulatedCP2110>(peer);

    // Both CP2110 cables match the ids given here, and the CH9329 is left out.
    const auto cp = TCP2110(0x10C4, 0xEA80).GetDevices();
    QCOMPARE(cp.size(), size_t(2));
    for (const auto& i : cp)
        QCOMPARE(i.Model, DMCP2110);
    // The CH9329 is known by its 65-byte feature report whatever its ids.
    const auto ch = TCH9329(0x1234, 0x5678).GetDevices();
    QCOMPARE(ch.size(), size_t(1));
    QCOMPARE(ch[0].VendorID, uint16_t(0x1A86));
    QCOMPARE(ch[0].Model, DMCH9329);
}

// Notices posted to the THidHotplug singleton reach the detector asynchronously, so each check
// waits with QTRY_COMPARE, which processes events until the value matches or a timeout expires.
void TstHidEnumeration::watcherNamesRemovals()
{
    TTestBus bus;
    TUSBPNPDetector watcher({ GUID_DEVINTERFACE_HID });
    std::vector<THIDDeviceInfo> arrived, removed;
    connect(&watcher, &TUSBPNPDetector::OnArrived, [&](const THIDDeviceInfo& i) { arrived.push_back(i); });
    connect(&watcher, &TUSBPNPDetector::OnRemoved, [&](const THIDDeviceInfo& i) { removed.push_back(i); });
    auto& hub = THidHotplug::Instance();

    // An arrival is described as the enumeration would describe it.
    const QString path = bus.Add<TEmulatedCH9329>(std::make_shared<TTestPeer>(), true);
    QTRY_COMPARE(arrived.size(), size_t(1));
    const auto listed = TEnumerator::GetDevices({ GUID_DEVINTERFACE_HID });
    // The arrival record must equal, field for field, what a fresh enumeration reports for the
    // same cable.
    QCOMPARE(arrived[0], listed.at(0));

    // A removal, like udev's, names only the path: the ids seen at arrival
    // complete it. The strings and the feature length are gone with the device.
    hub.PostRemoved({ path, 0, 0, 0, {} });
    QTRY_COMPARE(removed.size(), size_t(1));
    // The path is upper-cased, as in enumeration, although the notice carried the path as issued.
    QCOMPARE(removed[0].DevicePath, path.toUpper());
    QCOMPARE(removed[0].VendorID, uint16_t(0x1A86));
    QCOMPARE(removed[0].ProductID, uint16_t(0xE429));
    QCOMPARE(removed[0].HardwareID, QStringLiteral("HID\\VID_1A86&PID_E429&REV_0100"));
    QVERIFY(removed[0].PhysName.isEmpty());
    QCOMPARE(removed[0].FeatureReportByteLength, uint16_t(0));

    // Never seen, so it cannot be named: no event. Nor for an arrival that
    // is not present by the time it is looked at. Notices come in order, so
    // once the last one is in, the two before it were handled.
    hub.PostRemoved({ QStringLiteral("/dev/hidraw-never-seen"), 0, 0, 0, {} });
    hub.PostArrived({ QStringLiteral("sim:nothing:1"), 0x10C4, 0xEA80, 0, {} });
    const QString last = bus.Add<TEmulatedCP2110>(std::make_shared<TTestPeer>(), true);
    QTRY_COMPARE(arrived.size(), size_t(2));
    QCOMPARE(arrived[1].DevicePath, last.toUpper());
    // Still one, so neither the unknown removal nor the absent arrival produced an event.
    QCOMPARE(removed.size(), size_t(1));
}

// For each row, sysfsTree builds the tree, enumerates it and checks both the listing and the
// feature length.
void TstHidEnumeration::sysfsTree_data()
{
    // One hidraw node per row, in a fake sysfs tree.
    QTest::addColumn<QByteArray>("uevent"); // of the HID device; empty: the node vanished
    QTest::addColumn<QByteArray>("bcdDevice"); // of the USB device above; empty: none (not USB)
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<uint>("vid");
    QTest::addColumn<uint>("pid");
    QTest::addColumn<uint>("release");
    QTest::addColumn<int>("feature"); // -1: unreadable
    // The same bytes as the "ch9329" row of featureLength_data, which gives 65.
    const QByteArray ch9329Desc = QByteArray::fromHex("0600ff0901a10115002600ff7508954009018102954009019102954009"
                                                      "01b102c0");
    QTest::newRow("CH9329") << QByteArray("DRIVER=hid-generic\nHID_ID=0003:00001A86:0000E429\nHID_NAME=WCH UART TO KB-MS\n")
                            << QByteArray("0100\n") << ch9329Desc << true << 0x1A86u << 0xE429u << 0x0100u << 65;
    // Hex in HID_ID is read regardless of case, and a bcdDevice without a trailing newline is
    // still read. QByteArray::fromHex skips the space in the descriptor.
    QTest::newRow("CP2110, lower-case hex") << QByteArray("HID_ID=0003:000010c4:0000ea80\n") << QByteArray("0200")
                                            << QByteArray::fromHex("85507508950809 01b102") << true << 0x10C4u << 0xEA80u
                                            << 0x0200u << 9;
    // With no bcdDevice above the node, the release is 0. The node is still listed, and its empty
    // descriptor gives length 0 rather than "unreadable".
    QTest::newRow("not on USB") << QByteArray("HID_ID=0005:0000046D:0000B01A\n") << QByteArray() << QByteArray()
                                << true << 0x046Du << 0xB01Au << 0u << 0;
    // Without uevent or descriptor the link points nowhere. The node is not listed and its length
    // cannot be read.
    QTest::newRow("vanished") << QByteArray() << QByteArray("0100") << QByteArray() << false << 0u << 0u << 0u << -1;
    // An unparsable HID_ID drops the node from the list, but its descriptor file exists and is
    // empty, so the length is 0.
    QTest::newRow("garbled id") << QByteArray("HID_ID=0003:XYZ:0000E429\n") << QByteArray("0100") << QByteArray()
                                << false << 0u << 0u << 0u << 0;
    // Listed from its ids, but the cut-off descriptor leaves the length unreadable.
    QTest::newRow("truncated descriptor") << QByteArray("HID_ID=0003:00001A86:0000E429\n") << QByteArray("0100")
                                          << QByteArray::fromHex("7508 96") << true << 0x1A86u << 0xE429u << 0x0100u << -1;
}

// Lays out a minimal sysfs tree under a temporary directory. A USB device folder holds bcdDevice.
// A HID folder inside it holds uevent and report_descriptor. class/hidraw/hidraw3/device is a
// symlink to that HID folder, and the enumeration must follow it and climb to bcdDevice.
void TstHidEnumeration::sysfsTree()
{
    QFETCH(QByteArray, uevent);
    QFETCH(QByteArray, bcdDevice);
    QFETCH(QByteArray, descriptor);
    QFETCH(bool, listed);
    QFETCH(uint, vid);
    QFETCH(uint, pid);
    QFETCH(uint, release);
    QFETCH(int, feature);

    QTemporaryDir root;
    const QString sys = root.filePath("sys");
    const QString usb = sys + "/devices/pci0000:00/usb1/1-1";
    const QString hid = usb + "/1-1:1.0/0003:1A86:E429.0007";
    // Succeeds only if the file opens and every byte is written.
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(QDir().mkpath(hid + "/hidraw/hidraw3"));
    QVERIFY(QDir().mkpath(sys + "/class/hidraw/hidraw3"));
    if (!bcdDevice.isEmpty())
        QVERIFY(write(usb + "/bcdDevice", bcdDevice));
    if (!uevent.isEmpty()) { // a vanished node leaves its link dangling
        QVERIFY(write(hid + "/uevent", uevent));
        QVERIFY(write(hid + "/report_descriptor", descriptor));
    }
    // For a vanished node the link targets a folder that was never created.
    QVERIFY(QFile::link(uevent.isEmpty() ? sys + "/devices/gone" : hid, sys + "/class/hidraw/hidraw3/device"));
    // A node without its device folder any more.
    QVERIFY(QDir().mkpath(sys + "/class/hidraw/hidraw10"));

    // The sysfs root and the device directory are both injected, so reported paths start with
    // /devfake instead of the real device directory.
    THidapiBus bus(sys, "/devfake");
    const auto facts = bus.Enumerate();
    QCOMPARE(facts.size(), size_t(listed ? 1 : 0));
    if (listed) {
        QCOMPARE(facts[0].Path, QStringLiteral("/devfake/hidraw3"));
        QCOMPARE(facts[0].VendorID, uint16_t(vid));
        QCOMPARE(facts[0].ProductID, uint16_t(pid));
        QCOMPARE(facts[0].Release, uint16_t(release));
        // PhysName is the resolved target of the device link, so it must equal the HID folder's
        // canonical path.
        QCOMPARE(facts[0].PhysName, QFileInfo(hid).canonicalFilePath());
        QVERIFY(bus.OwnsPath(facts[0].Path));
    }
    // This runs for every row, listed or not, so the length lookup is tested on vanished and
    // garbled nodes too.
    const auto length = THidapiPort::FeatureReportByteLengthAt(bus.SysfsDevice("/devfake/hidraw3"));
    // -1 stands for an empty optional, matching the feature column's convention.
    QCOMPARE(length ? int(*length) : -1, feature);
}

QTEST_MAIN(TstHidEnumeration)
#include "tst_hid_enumeration.moc"
