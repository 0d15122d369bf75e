#pragma once
// Tells a device object when a HID interface of its watched classes is
// plugged in or removed, with the record the enumeration would give.
#include "HIDGlobal.h"
#include "HidPort.h"

class TUSBPNPDetector : public QObject {
    Q_OBJECT
public:
    explicit TUSBPNPDetector(const TGUIDList& GUIDS, QObject* AOwner = nullptr);

signals:
    void OnArrived(const THIDDeviceInfo& Info);
    void OnRemoved(const THIDDeviceInfo& Info);

private:
    void WMDeviceChange(uint32_t Event, const THidInterfaceFacts& Facts);
    void FindDevice(const QString& Name, const QUuid& Guid, uint32_t Event, const THidInterfaceFacts& Facts);

    TGUIDList FGUIDS;
};
