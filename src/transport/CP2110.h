#pragma once
// Bridge backend for the CP2110 (10C4:EA80).
#include "CP2110DLL.h"
#include "Device.h"

class TCP2110 : public TDevice {
    Q_OBJECT
public:
    TCP2110(uint16_t Vid, uint16_t Pid);
    ~TCP2110() override;

    THIDDeviceInfoList GetDevices() override;
    bool Init() override;
    bool Open(const THIDDeviceInfo& dev) override;
    void Close() override;
    bool Write(const uint8_t* Data, int32_t Len) override;
    uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData) override;
    bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) override;
    bool Read() override;

protected:
    void Release() override;

private:
    HID_UART_DEVICE FDev = nullptr;
};
