/*
 * Keeps one application-wide object that turns two sources into the same Arrived and Removed
 * signals: hidraw add and remove events from a udev netlink monitor, and arrivals and removals
 * posted from any thread. A table of facts keyed by path is seeded at construction from the system
 * bus's enumeration and updated on each arrival. It lets a removal that carries only a path be
 * reported with the ids and physical name seen earlier. Posts go through the event loop, so
 * Deliver and the table are only touched on the object's own thread.
 */
#include "HidHotplug.h"

#include "HidapiPort.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <libudev.h>

namespace {
// A QPointer turns null when the application deletes the object, so Instance then builds a fresh
// one instead of returning a dangling reference.
QPointer<THidHotplug> g_instance;
}

THidHotplug& THidHotplug::Instance()
{
    if (!g_instance)
        g_instance = new THidHotplug; // parented to the application, freed with it
    return *g_instance;
}

THidHotplug::THidHotplug()
    : QObject(QCoreApplication::instance())
{
    // Interfaces present at start, so their removal can still be named.
    for (const auto& f : THidapiBus().Enumerate())
        FKnown.insert(f.Path, f);

    // Each udev step needs the one before it; if any fails, no notifier is made, so only posted
    // events arrive and UdevActive reports false.
    FUdev = udev_new();
    if (FUdev)
        FMonitor = udev_monitor_new_from_netlink(FUdev, "udev");
    if (FMonitor && udev_monitor_filter_add_match_subsystem_devtype(FMonitor, "hidraw", nullptr) >= 0
        && udev_monitor_enable_receiving(FMonitor) >= 0) {
        const int fd = udev_monitor_get_fd(FMonitor);
        if (fd >= 0) {
            // Fires on this object's event loop whenever the monitor socket has data.
            FNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
            connect(FNotifier, &QSocketNotifier::activated, this, &THidHotplug::ReadUdev);
        }
    }
}

THidHotplug::~THidHotplug()
{
    // The notifier goes first, before the monitor that owns the socket it watches is released.
    delete FNotifier;
    if (FMonitor)
        udev_monitor_unref(FMonitor);
    if (FUdev)
        udev_unref(FUdev);
}

bool THidHotplug::UdevActive() const
{
    if (!FNotifier || !FUdev)
        return false;
    // Asks libudev whether the daemon is running; without one the monitor would never receive
    // anything.
    udev_queue* queue = udev_queue_new(FUdev);
    const bool running = queue && udev_queue_get_udev_is_active(queue);
    if (queue)
        udev_queue_unref(queue);
    return running;
}

void THidHotplug::PostArrived(const THidInterfaceFacts& Facts)
{
    // The lambda holds its own copy of Facts, and the queued call runs Deliver later on this
    // object's thread.
    QMetaObject::invokeMethod(this, [this, Facts] { Deliver(true, Facts); }, Qt::QueuedConnection);
}

void THidHotplug::PostRemoved(const THidInterfaceFacts& Facts)
{
    QMetaObject::invokeMethod(this, [this, Facts] { Deliver(false, Facts); }, Qt::QueuedConnection);
}

void THidHotplug::Deliver(bool Arrival, THidInterfaceFacts Facts)
{
    if (Arrival) {
        // An arrival replaces any facts already stored for the path.
        FKnown.insert(Facts.Path, Facts);
        emit Arrived(Facts);
        return;
    }
    const auto known = FKnown.constFind(Facts.Path);
    if (known != FKnown.cend()) {
        // Ids are filled in only when the removal brought none (both zero); a removal that carries
        // its own ids keeps them.
        if (Facts.VendorID == 0 && Facts.ProductID == 0) {
            Facts.VendorID = known->VendorID;
            Facts.ProductID = known->ProductID;
            Facts.Release = known->Release;
        }
        if (Facts.PhysName.isEmpty())
            Facts.PhysName = known->PhysName;
    }
    // Removing an unknown path does nothing, and it is still emitted, with whatever ids it came
    // with.
    FKnown.remove(Facts.Path);
    emit Removed(Facts);
}

void THidHotplug::ReadUdev()
{
    // Drains every queued event in one activation; receive returns null once the queue is empty.
    while (udev_device* dev = udev_monitor_receive_device(FMonitor)) {
        const char* action = udev_device_get_action(dev);
        const char* node = udev_device_get_devnode(dev);
        if (action && node) {
            THidInterfaceFacts f;
            f.Path = QString::fromLocal8Bit(node);
            const QByteArray what(action);
            if (what == "add") {
                // Vendor and product come from the HID_ID property of the hid parent; if that
                // parent or property is missing, they stay 0.
                udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
                if (hid) {
                    ParseHidId(QByteArray(udev_device_get_property_value(hid, "HID_ID")), f.VendorID, f.ProductID);
                    f.PhysName = QString::fromLocal8Bit(udev_device_get_syspath(hid));
                }
                // Only a USB parent has bcdDevice, a hex string, so other devices keep Release 0.
                udev_device* usb = udev_device_get_parent_with_subsystem_devtype(dev, "usb", "usb_device");
                if (const char* bcd = usb ? udev_device_get_sysattr_value(usb, "bcdDevice") : nullptr)
                    f.Release = uint16_t(QByteArray(bcd).trimmed().toUInt(nullptr, 16));
                Deliver(true, f);
            } else if (what == "remove") {
                // A removal carries only the path; Deliver fills in the rest from the table.
                Deliver(false, f);
            }
        }
        // Every received device is released, including those without an action or node.
        udev_device_unref(dev);
    }
}
