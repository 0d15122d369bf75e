#pragma once
// Bridge backend for the CP2110 (10C4:EA80).
#include "CP2110DLL.h"
#include "Device.h"

class TCP2110 : public TDevice {
    Q_OBJECT
public:
    TCP2110(uint16_t Vid, uint16_t Pid);
    ~TCP2110() override;

    // The interfaces with these ids present, without a device object.
    static THIDDeviceInfoList List(uint16_t Vid, uint16_t Pid);

    THIDDeviceInfoList GetDevices() override { return List(FVID, FPID); }
    bool Init() override { return true; }
    bool Open(const THIDDeviceInfo& dev) override;
    void Close() override { CloseChip(); }
    bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) override;
    bool Read() override;

protected:
    [[nodiscard]] bool WriteChip(const uint8_t* Data, int32_t Len) override;
    void Release() override;

private:
    TCP2110Chip FChip;
};
