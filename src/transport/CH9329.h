#pragma once
// Bridge backend for the CH9329, recognised by its 65-byte feature report.
#include "CH9329DLL.h"
#include "Device.h"

class TCH9329 : public TDevice {
    Q_OBJECT
public:
    TCH9329(uint16_t Vid, uint16_t Pid);
    ~TCH9329() override;

    // The CH9329 interfaces present, without a device object.
    static THIDDeviceInfoList List();
    // Any vendor's interface with a 65-byte feature report.
    static bool Supports(const THIDDeviceInfo& Info) { return Info.FeatureReportByteLength == 65; }

    THIDDeviceInfoList GetDevices() override { return List(); }
    bool Init() override { return true; }
    bool Open(const THIDDeviceInfo& dev) override;
    void Close() override { CloseChip(); }
    bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) override;
    bool Read() override;
    bool IsSupported(const THIDDeviceInfo& Info) const override { return Supports(Info); }

protected:
    [[nodiscard]] bool WriteChip(const uint8_t* Data, int32_t Len) override;
    void Release() override { FChip.CloseDevice(); }

private:
    TCH9329Chip FChip;
};
