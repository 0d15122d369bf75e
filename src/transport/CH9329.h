#pragma once
// Bridge backend for the CH9329, recognised by its 65-byte feature report.
#include "CH9329DLL.h"
#include "Device.h"

class TCH9329 : public TDevice {
    Q_OBJECT
public:
    TCH9329(uint16_t Vid, uint16_t Pid);
    ~TCH9329() override;

    THIDDeviceInfoList GetDevices() override;
    bool Init() override;
    bool Open(const THIDDeviceInfo& dev) override;
    void Close() override;
    bool Write(const uint8_t* Data, int32_t Len) override;
    uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData) override;
    bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) override;
    bool Read() override;
    bool IsSupported(const THIDDeviceInfo& Info) const override;

protected:
    void Release() override;

private:
    int32_t FDev = CH9329_INVALID_HANDLE;
};
