#pragma once
// One place where HID interfaces come and go: udev's hidraw events and the
// plug/unplug of emulated cables arrive here, on the GUI thread, and leave as
// the same two signals.
#include "HidPort.h"

#include <QHash>
#include <QObject>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class THidHotplug : public QObject {
    Q_OBJECT
public:
    // Created on first use, which must be on the GUI thread.
    static THidHotplug& Instance();
    ~THidHotplug() override;

    // Thread-safe; delivered later through the event loop, as udev events are.
    // A removal needs only the path: the ids are those seen at arrival or at start.
    void PostArrived(const THidInterfaceFacts& Facts);
    void PostRemoved(const THidInterfaceFacts& Facts);

    // True while udev events can arrive: the monitor is set up and a udev
    // daemon runs to send them (containers and CI machines often have none).
    bool UdevActive() const;

signals:
    void Arrived(const THidInterfaceFacts& Facts);
    // VendorID and ProductID are 0 when the interface was never seen.
    void Removed(const THidInterfaceFacts& Facts);

private:
    THidHotplug();
    void Deliver(bool Arrival, THidInterfaceFacts Facts);
    void ReadUdev();

    QHash<QString, THidInterfaceFacts> FKnown;
    udev* FUdev = nullptr;
    udev_monitor* FMonitor = nullptr;
    QSocketNotifier* FNotifier = nullptr;
};
