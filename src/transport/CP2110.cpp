#include "CP2110.h"

TCP2110::TCP2110(uint16_t Vid, uint16_t Pid)
    : TDevice(Vid, Pid)
{
    FDev = nullptr;
    Init();
}

TCP2110::~TCP2110() { Close(); }

bool TCP2110::Init() { return true; }

THIDDeviceInfoList TCP2110::GetDevices()
{
    auto list = TDevice::GetDevices();
    for (auto& info : list)
        info.Model = DMCP2110;
    return list;
}

void TCP2110::Release()
{
    if (FDev) {
        HidUart_CancelIo(FDev);
        HidUart_Close(FDev);
    }
    FDev = nullptr;
}

bool TCP2110::Open(const THIDDeviceInfo& dev)
{
    if (FActived)
        return false;
    uint32_t count = 0;
    if (HidUart_GetNumDevices(&count, FVID, FPID) != HID_UART_SUCCESS)
        return false;
    for (uint32_t i = 0; i < count && !FDev; ++i) {
        char path[HID_UART_DEVICE_STRLEN + 1] = {};
        if (HidUart_GetString(i, FVID, FPID, path, HID_UART_GET_PATH_STR) != HID_UART_SUCCESS)
            continue;
        if (UpperAscii(QString::fromLocal8Bit(path)) != dev.DevicePath)
            continue;
        HID_UART_DEVICE h = nullptr;
        if (HidUart_Open(&h, i, FVID, FPID) == HID_UART_SUCCESS)
            FDev = h;
    }
    if (!FDev)
        return false;
    return FinishOpen(dev);
}

bool TCP2110::Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    if (!FDev)
        return false;
    // The chip forgets its UART settings at power-off: they go out on every open.
    uint32_t baud = 0;
    uint8_t dataBits = 0, parity = 0, stopBits = 0, flow = 0;
    if (HidUart_GetUartConfig(FDev, &baud, &dataBits, &parity, &stopBits, &flow) != HID_UART_SUCCESS)
        return false;
    if (HidUart_SetUartConfig(FDev, Baudrate, dataBits, parity, stopBits, flow) != HID_UART_SUCCESS)
        return false;
    return HidUart_SetTimeouts(FDev, ReadTimeout, WriteTimeout) == HID_UART_SUCCESS;
}

bool TCP2110::Read()
{
    if (!FActived || !FDev)
        return false;
    FReadBuff.Len = 0;
    const HID_UART_STATUS s = HidUart_Read(FDev, FReadBuff.Data, 1024, &FReadBuff.Len);
    if (s != HID_UART_SUCCESS && s != HID_UART_READ_TIMED_OUT)
        return false;
    return FReadBuff.Len > 0;
}

bool TCP2110::Write(const uint8_t* Data, int32_t Len)
{
    if (!FActived || !FDev)
        return false;
    uint32_t written = 0;
    return HidUart_Write(FDev, Data, uint32_t(std::max<int32_t>(Len, 0)), &written) == HID_UART_SUCCESS;
}

void TCP2110::Close() { CloseChip(); }

uint32_t TCP2110::Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData)
{
    if (!FActived || !FDev)
        return 0;
    if (!Write(SendData, SendLen) || !Read())
        return 0;
    RecData.assign(FReadBuff.Data, FReadBuff.Data + FReadBuff.Len);
    return FReadBuff.Len;
}
