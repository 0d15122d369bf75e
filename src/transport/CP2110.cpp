#include "CP2110.h"

#include <cstdlib>

TCP2110::TCP2110(uint16_t Vid, uint16_t Pid)
    : TDevice(Vid, Pid)
{
    Init();
}

TCP2110::~TCP2110() { Close(); }

THIDDeviceInfoList TCP2110::List(uint16_t Vid, uint16_t Pid)
{
    return ListDevices([Vid, Pid](const THIDDeviceInfo& i) { return i.VendorID == Vid && i.ProductID == Pid; }, DMCP2110);
}

void TCP2110::Release()
{
    FChip.CancelIo();
    FChip.Close();
}

bool TCP2110::Open(const THIDDeviceInfo& dev)
{
    if (Actived())
        return false;
    if (FChip.Open(dev.OpenPath.isEmpty() ? dev.DevicePath : dev.OpenPath) != HID_UART_SUCCESS)
        return false;
    return FinishOpen(dev);
}

bool TCP2110::Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    if (!FChip.IsOpen())
        return false;
    // The chip forgets its UART settings at power-off, and a program before
    // us may have left anything: the meter's 8N1 without flow control is set
    // in full, then read back.
    const TCP2110Uart want { Baudrate, CP2110_DATA_BITS_8, 0, 0, 0 };
    TCP2110Uart got;
    if (FChip.SetUartConfig(want) != HID_UART_SUCCESS || FChip.GetUartConfig(got) != HID_UART_SUCCESS)
        return false;
    // The chip may report the rate its divider reaches; 2 % is what a UART link tolerates.
    const bool rateOk = std::llabs(int64_t(got.BaudRate) - int64_t(Baudrate)) * 50 <= int64_t(Baudrate);
    if (!rateOk || got.DataBits != want.DataBits || got.Parity != want.Parity || got.StopBits != want.StopBits
        || got.FlowControl != want.FlowControl)
        return false;
    // What the chip received before (a backlog, or garbage at the rate it
    // had) goes: the stream starts from here.
    (void)FChip.FlushBuffers(true, true);
    return FChip.SetTimeouts(ReadTimeout, WriteTimeout) == HID_UART_SUCCESS;
}

bool TCP2110::Read()
{
    FReadFailed = false;
    FReadBuff.Len = 0;
    if (!Actived() || !FChip.IsOpen())
        return false;
    const HID_UART_STATUS s = FChip.Read(FReadBuff.Data, 1024, FReadBuff.Len);
    FReadFailed = s != HID_UART_SUCCESS && s != HID_UART_READ_TIMED_OUT;
    // Bytes that came before an error are delivered; the error shows next time.
    return FReadBuff.Len > 0;
}

bool TCP2110::WriteChip(const uint8_t* Data, int32_t Len)
{
    uint32_t written = 0;
    return FChip.Write(Data, uint32_t(std::max<int32_t>(Len, 0)), written) == HID_UART_SUCCESS;
}
