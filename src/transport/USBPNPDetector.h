#pragma once
// Tells a device object when a HID interface of its watched classes is
// plugged in or removed, with the record the enumeration would give.
#include "HIDGlobal.h"
#include "HidPort.h"

class TUSBPNPDetector : public QObject {
    Q_OBJECT
public:
    explicit TUSBPNPDetector(const TGUIDList& GUIDS, QObject* AOwner = nullptr);

    const TDeviceInfoEvent& OnArrived() const { return FOnArrived; }
    void SetOnArrived(TDeviceInfoEvent v) { FOnArrived = std::move(v); }
    const TDeviceInfoEvent& OnRemoved() const { return FOnRemoved; }
    void SetOnRemoved(TDeviceInfoEvent v) { FOnRemoved = std::move(v); }

private:
    void WMDeviceChange(uint32_t Event, const THidInterfaceFacts& Facts);
    void FindDevice(const QString& Name, const QUuid& Guid, uint32_t Event, const THidInterfaceFacts& Facts);

    TGUIDList FGUIDS;
    TDeviceInfoEvent FOnArrived;
    TDeviceInfoEvent FOnRemoved;
};
