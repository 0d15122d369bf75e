#pragma once
// The seam under the chip layers: an open HID interface (THidPort) and a bus
// that lists interfaces and opens them (THidBus). The system bus is hidapi +
// sysfs; emulated buses are registered at run time. Nothing above THidPort
// knows which kind of cable it talks to.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class THidString { Manufacturer, Product, SerialNumber, Indexed1 };

// An open HID interface, with hidapi's conventions: an input report read from
// a device that numbers its reports starts with the report ID; an output or
// feature report always starts with the report ID (0 when none is used).
// One handle serves one thread at a time: hidapi 0.13 keeps per-handle state
// (its error text) without a lock. A reader on its own thread opens a handle
// of its own; the interface may be opened more than once.
class THidPort {
public:
    virtual ~THidPort() = default;
    // One input report into Buffer. Returns its length, 0 when none came
    // within TimeoutMs, -1 when the device failed (for instance unplugged).
    virtual int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) = 0;
    // Returns the bytes written or -1.
    [[nodiscard]] virtual int WriteOutput(const uint8_t* Data, size_t Size) = 0;
    // Data[0] holds the report ID on entry; returns the bytes read including
    // that byte, or -1.
    virtual int GetFeature(uint8_t* Data, size_t Size) = 0;
    [[nodiscard]] virtual int SendFeature(const uint8_t* Data, size_t Size) = 0;
    virtual bool GetAttributes(uint16_t& VendorID, uint16_t& ProductID, uint16_t& Release) = 0;
    // Empty when the device does not supply the string.
    virtual QString GetString(THidString Which) = 0;
    // Largest feature report in bytes plus the report-ID byte, as the
    // Windows HID library counts it; none when the capabilities are unreadable.
    virtual std::optional<uint16_t> FeatureReportByteLength() = 0;
    // The interface's HID report descriptor; empty when it cannot be read.
    virtual QByteArray ReportDescriptor() { return {}; }
};

// What a bus knows about an interface without opening it.
struct THidInterfaceFacts {
    QString Path; // as the system spells it
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t Release = 0;
    QString PhysName; // the physical device behind the interface
};

class THidBus {
public:
    virtual ~THidBus() = default;
    // Present interfaces, each path once, in a stable order.
    virtual std::vector<THidInterfaceFacts> Enumerate() = 0;
    virtual bool OwnsPath(const QString& Path) const = 0;
    // Null when the path cannot be opened.
    virtual std::unique_ptr<THidPort> Open(const QString& Path) = 0;
    // The interface is there, but this user may not open it.
    virtual bool PermissionDenied(const QString& Path) const
    {
        (void)Path;
        return false;
    }
    // Removals of this bus's interfaces reach THidHotplug.
    virtual bool AnnouncesRemovals() const { return true; }
    // What stands behind the path, for the user ("Simulated meter"); empty
    // for a real cable.
    virtual QString Describe(const QString& Path) const
    {
        (void)Path;
        return {};
    }
};

// Sees every HID report of the ports opened while it is set: Kind "in",
// "out", "get" (the answer) or "set". Called from the thread using the port.
using THidReportTap = std::function<void(const char* Kind, const QString& Path, const uint8_t* Data, size_t Size)>;

// The buses in use: the system bus first (unless disabled), then the
// registered ones in order. Thread-safe.
namespace THidBuses {
// Empty: no tap. Ports opened while one is set report to whichever is set.
void SetReportTap(THidReportTap Tap);
void Register(const std::shared_ptr<THidBus>& Bus);
void Unregister(const THidBus* Bus);
// Tests turn the machine's own devices off so they see only their cables.
void SetSystemBusEnabled(bool Enabled);
std::vector<std::shared_ptr<THidBus>> All();
std::vector<THidInterfaceFacts> Enumerate();
std::unique_ptr<THidPort> Open(const QString& Path);
bool PermissionDenied(const QString& Path);
// False where the bus owning Path cannot tell that it was pulled out.
bool AnnouncesRemovals(const QString& Path);
QString Describe(const QString& Path);
}

// "HID\VID_xxxx&PID_xxxx&REV_xxxx", the hardware ID form the enumeration parses.
QString MakeHardwareID(uint16_t VendorID, uint16_t ProductID, uint16_t Release);
