/*
 * Turns the hotplug hub's Arrived and Removed signals into OnArrived and OnRemoved records for
 * each watched interface class. Only the HID class is matched. An arrival is looked up by
 * upper-cased path among the devices present now, and a removal is rebuilt from the facts
 * remembered before the interface went.
 */
#include "USBPNPDetector.h"

#include "Enumerator.h"
#include "HidHotplug.h"

TUSBPNPDetector::TUSBPNPDetector(const TGUIDList& GUIDS, QObject* AOwner)
    : QObject(AOwner)
    , FGUIDS(GUIDS)
{
    auto& hub = THidHotplug::Instance();
    connect(&hub, &THidHotplug::Arrived, this,
        [this](const THidInterfaceFacts& f) { WMDeviceChange(DBT_DEVICEARRIVAL, f); });
    connect(&hub, &THidHotplug::Removed, this,
        [this](const THidInterfaceFacts& f) { WMDeviceChange(DBT_DEVICEREMOVECOMPLETE, f); });
}

void TUSBPNPDetector::WMDeviceChange(uint32_t Event, const THidInterfaceFacts& Facts)
{
    const QString name = UpperAscii(Facts.Path);
    for (const QUuid& guid : FGUIDS)
        FindDevice(name, guid, Event, Facts);
}

void TUSBPNPDetector::FindDevice(const QString& Name, const QUuid& Guid, uint32_t Event, const THidInterfaceFacts& Facts)
{
    if (Guid != GUID_DEVINTERFACE_HID)
        return; // no other class lists devices
    THIDDeviceInfo info;
    if (Event == DBT_DEVICEREMOVECOMPLETE) {
        // The interface is gone: only what was learnt of it before can name it.
        if (Facts.VendorID == 0 && Facts.ProductID == 0)
            return;
        const THidDeviceSet stored { { Facts } };
        info.DevicePath = Name;
        info.OpenPath = Facts.Path;
        // Index 0 of a one-element set built from the remembered facts.
        GetDeviceProperties(info, stored, 0, Event);
        emit OnRemoved(info);
        return;
    }
    const auto present = GetClassDevs(Guid);
    for (size_t i = 0; i < present->Devices.size(); ++i) {
        if (UpperAscii(present->Devices[i].Path) != Name)
            continue;
        info.DevicePath = Name;
        GetDeviceProperties(info, *present, i, Event);
        // Emitted only when the interface detail is read; otherwise the search goes on to later
        // matches.
        if (GetInterfaceDetail(info, *present, i)) {
            emit OnArrived(info);
            return;
        }
    }
}
