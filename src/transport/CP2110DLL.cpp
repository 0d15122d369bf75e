#include "CP2110DLL.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr size_t ReportBytes = 64;
// Once bytes have come, this long without another report ends a read: four
// character times at 9600 baud. A reply is handed on when it is complete,
// not when the read time-out runs out, so a request that waits for the
// previous reply waits for the wire alone.
constexpr int QuietLineMs = 4;
}

HID_UART_STATUS TCP2110Chip::Open(const QString& Path)
{
    Close();
    auto port = THidBuses::Open(Path);
    if (!port)
        return HID_UART_DEVICE_NOT_FOUND;
    uint8_t part[3] = { CP2110_RID_PART_NUMBER, 0, 0 };
    if (port->GetFeature(part, sizeof part) < 2)
        return HID_UART_DEVICE_IO_FAILED;
    if (part[1] != CP2110_PART_NUMBER)
        return HID_UART_DEVICE_NOT_SUPPORTED;
    auto reader = THidBuses::Open(Path);
    if (!reader)
        return HID_UART_DEVICE_NOT_FOUND;
    FPort = std::move(port);
    FReader = std::move(reader);
    const HID_UART_STATUS s = SetUartEnable(true);
    if (s != HID_UART_SUCCESS)
        Close();
    return s;
}

HID_UART_STATUS TCP2110Chip::GetUartConfig(TCP2110Uart& Uart)
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    uint8_t r[9] = { CP2110_RID_UART_CONFIG };
    if (FPort->GetFeature(r, sizeof r) < int(sizeof r))
        return HID_UART_DEVICE_IO_FAILED;
    Uart.BaudRate = uint32_t(r[1]) << 24 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 8 | r[4];
    Uart.Parity = r[5];
    Uart.FlowControl = r[6];
    Uart.DataBits = r[7];
    Uart.StopBits = r[8];
    return HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::SetUartConfig(const TCP2110Uart& Uart)
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    const uint32_t b = Uart.BaudRate;
    const uint8_t r[9] = { CP2110_RID_UART_CONFIG, uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b),
        Uart.Parity, Uart.FlowControl, Uart.DataBits, Uart.StopBits };
    return FPort->SendFeature(r, sizeof r) < 0 ? HID_UART_DEVICE_IO_FAILED : HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::SetUartEnable(bool Enable)
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    const uint8_t r[2] = { CP2110_RID_UART_ENABLE, uint8_t(Enable ? 1 : 0) };
    return FPort->SendFeature(r, sizeof r) < 0 ? HID_UART_DEVICE_IO_FAILED : HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::SetTimeouts(uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    FReadTimeout = ReadTimeout;
    FWriteTimeout = WriteTimeout;
    return HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::Read(uint8_t* Buffer, uint32_t NumBytesToRead, uint32_t& NumBytesRead)
{
    NumBytesRead = 0;
    if (!FReader)
        return HID_UART_INVALID_HANDLE;
    if (!Buffer)
        return HID_UART_INVALID_PARAMETER;
    uint32_t got = 0;
    while (got < NumBytesToRead && !FRx.empty()) {
        Buffer[got++] = FRx.front();
        FRx.pop_front();
    }
    const QDeadlineTimer deadline(qint64(FReadTimeout.load()));
    // At least one poll, also with a read time-out of 0.
    for (bool first = true; got < NumBytesToRead; first = false) {
        const qint64 left = deadline.remainingTime();
        if (!first && left <= 0)
            break;
        uint8_t report[ReportBytes] = {};
        const int wait = got > 0 ? int(std::min<qint64>(left, QuietLineMs)) : int(std::min<qint64>(left, INT_MAX));
        const int n = FReader->ReadInput(report, sizeof report, wait);
        if (n < 0) {
            NumBytesRead = got; // what came before the error is the caller's
            return HID_UART_READ_ERROR;
        }
        if (n == 0 && got > 0)
            break; // the line went quiet
        if (n == 0 || report[0] < 1 || report[0] > CP2110_MAX_DATA)
            continue; // nothing, or not a data report
        const uint32_t count = std::min<uint32_t>(report[0], uint32_t(n - 1));
        const uint32_t take = std::min(count, NumBytesToRead - got);
        std::memcpy(Buffer + got, report + 1, take);
        got += take;
        FRx.insert(FRx.end(), report + 1 + take, report + 1 + count);
    }
    NumBytesRead = got;
    return got == NumBytesToRead ? HID_UART_SUCCESS : HID_UART_READ_TIMED_OUT;
}

HID_UART_STATUS TCP2110Chip::Write(const uint8_t* Buffer, uint32_t NumBytesToWrite, uint32_t& NumBytesWritten)
{
    NumBytesWritten = 0;
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    if (!Buffer && NumBytesToWrite)
        return HID_UART_INVALID_PARAMETER;
    const QDeadlineTimer deadline(qint64(FWriteTimeout.load()));
    while (NumBytesWritten < NumBytesToWrite) {
        if (NumBytesWritten > 0 && deadline.hasExpired())
            return HID_UART_WRITE_TIMED_OUT;
        const uint32_t n = std::min<uint32_t>(NumBytesToWrite - NumBytesWritten, CP2110_MAX_DATA);
        uint8_t report[ReportBytes] = {};
        report[0] = uint8_t(n);
        std::memcpy(report + 1, Buffer + NumBytesWritten, n);
        if (FPort->WriteOutput(report, n + 1) < 0)
            return HID_UART_WRITE_ERROR;
        NumBytesWritten += n;
    }
    return HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::FlushBuffers(bool Transmit, bool Receive)
{
    if (!FPort || !FReader)
        return HID_UART_INVALID_HANDLE;
    const uint8_t which = uint8_t((Transmit ? 1 : 0) | (Receive ? 2 : 0));
    if (!which)
        return HID_UART_SUCCESS;
    const uint8_t r[2] = { CP2110_RID_PURGE_FIFOS, which };
    if (FPort->SendFeature(r, sizeof r) < 0)
        return HID_UART_DEVICE_IO_FAILED;
    // Reports the kernel already took for the reader's handle stay; what
    // they hold is garbage at the old rate or frames the engine drops as
    // coming before the stream's acknowledgement.
    if (Receive)
        FRx.clear();
    return HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::CancelIo()
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    FRx.clear();
    return HID_UART_SUCCESS;
}

HID_UART_STATUS TCP2110Chip::Close()
{
    if (!FPort)
        return HID_UART_INVALID_HANDLE;
    // Left enabled, the chip would keep taking the meter's bytes for nobody.
    SetUartEnable(false);
    FRx.clear();
    FReader.reset();
    FPort.reset();
    return HID_UART_SUCCESS;
}
