#pragma once
// Lists the HID interfaces present and fills one record per interface.
#include "HIDGlobal.h"
#include "HidPort.h"

#include <optional>

// Property numbers asked of a device, and the device-change event codes.
constexpr uint32_t SPDRP_HARDWAREID = 1;
constexpr uint32_t SPDRP_PHYSICAL_DEVICE_OBJECT_NAME = 14;
constexpr uint32_t DBT_DEVICEARRIVAL = 0x8000;
constexpr uint32_t DBT_DEVICEREMOVECOMPLETE = 0x8004;

// The devices present for one interface class; device and interface share a
// position in it.
struct THidDeviceSet {
    std::vector<THidInterfaceFacts> Devices;
};

// None when no set can be made for the class (any class but HID).
std::optional<THidDeviceSet> GetClassDevs(const QUuid& Guid);

class TEnumerator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static THIDDeviceInfoList GetDevices(const TGUIDList& GUIDS);
};

QString GetRegistryProperty(const THidDeviceSet& Set, size_t Device, uint32_t Property);
bool GetDeviceProperties(THIDDeviceInfo& Info, const THidDeviceSet& Set, size_t Device, uint32_t Event);
bool GetInterfaceDetail(THIDDeviceInfo& Info, const THidDeviceSet& Set, size_t Interface);
