#include "CP2110DLL.h"

#include "HidPort.h"

#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>

namespace {
constexpr size_t ReportBytes = 64;

struct TCP2110Handle {
    std::unique_ptr<THidPort> Port;
    uint32_t ReadTimeout = 1000;
    uint32_t WriteTimeout = 1000;
    std::deque<uint8_t> Rx; // bytes of a report that did not fit the last read
};

// Handles given out and not yet closed; anything else is refused.
std::mutex g_lock;
std::set<TCP2110Handle*> g_open;

TCP2110Handle* HandleOf(HID_UART_DEVICE Device)
{
    std::lock_guard lock(g_lock);
    const auto h = static_cast<TCP2110Handle*>(Device);
    return g_open.count(h) ? h : nullptr;
}

// Interfaces with these ids, each path once, in bus order.
std::vector<QString> Matching(uint16_t Vid, uint16_t Pid)
{
    std::vector<QString> paths;
    QSet<QString> seen;
    for (const auto& f : THidBuses::Enumerate())
        if (f.VendorID == Vid && f.ProductID == Pid && !seen.contains(f.Path)) {
            seen.insert(f.Path);
            paths.push_back(f.Path);
        }
    return paths;
}
}

HID_UART_STATUS HidUart_GetNumDevices(uint32_t* NumDevices, uint16_t Vid, uint16_t Pid)
{
    if (!NumDevices)
        return HID_UART_INVALID_PARAMETER;
    *NumDevices = uint32_t(Matching(Vid, Pid).size());
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_GetString(uint32_t DeviceNum, uint16_t Vid, uint16_t Pid, char* DeviceString, uint32_t Options)
{
    if (!DeviceString || Options != HID_UART_GET_PATH_STR)
        return HID_UART_INVALID_PARAMETER;
    const auto paths = Matching(Vid, Pid);
    if (DeviceNum >= paths.size())
        return HID_UART_DEVICE_NOT_FOUND;
    const QByteArray path = paths[DeviceNum].toLocal8Bit();
    if (path.size() > qsizetype(HID_UART_DEVICE_STRLEN))
        return HID_UART_INVALID_PARAMETER;
    std::memcpy(DeviceString, path.constData(), size_t(path.size()));
    DeviceString[path.size()] = 0;
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_Open(HID_UART_DEVICE* Device, uint32_t DeviceNum, uint16_t Vid, uint16_t Pid)
{
    if (!Device)
        return HID_UART_INVALID_PARAMETER;
    *Device = nullptr;
    const auto paths = Matching(Vid, Pid);
    if (DeviceNum >= paths.size())
        return HID_UART_DEVICE_NOT_FOUND;
    auto handle = std::make_unique<TCP2110Handle>();
    handle->Port = THidBuses::Open(paths[DeviceNum]);
    if (!handle->Port)
        return HID_UART_DEVICE_NOT_FOUND;
    uint8_t part[3] = { CP2110_RID_PART_NUMBER, 0, 0 };
    if (handle->Port->GetFeature(part, sizeof part) < 2)
        return HID_UART_DEVICE_IO_FAILED;
    if (part[1] != CP2110_PART_NUMBER)
        return HID_UART_DEVICE_NOT_SUPPORTED;
    const uint8_t enable[2] = { CP2110_RID_UART_ENABLE, 1 };
    if (handle->Port->SendFeature(enable, sizeof enable) < 0)
        return HID_UART_DEVICE_IO_FAILED;
    std::lock_guard lock(g_lock);
    *Device = handle.get();
    g_open.insert(handle.release());
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_GetUartConfig(HID_UART_DEVICE Device, uint32_t* BaudRate, uint8_t* DataBits,
    uint8_t* Parity, uint8_t* StopBits, uint8_t* FlowControl)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    if (!BaudRate || !DataBits || !Parity || !StopBits || !FlowControl)
        return HID_UART_INVALID_PARAMETER;
    uint8_t r[9] = { CP2110_RID_UART_CONFIG };
    if (h->Port->GetFeature(r, sizeof r) < int(sizeof r))
        return HID_UART_DEVICE_IO_FAILED;
    *BaudRate = uint32_t(r[1]) << 24 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 8 | r[4];
    *Parity = r[5];
    *FlowControl = r[6];
    *DataBits = r[7];
    *StopBits = r[8];
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_SetUartConfig(HID_UART_DEVICE Device, uint32_t BaudRate, uint8_t DataBits,
    uint8_t Parity, uint8_t StopBits, uint8_t FlowControl)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    const uint8_t r[9] = { CP2110_RID_UART_CONFIG, uint8_t(BaudRate >> 24), uint8_t(BaudRate >> 16),
        uint8_t(BaudRate >> 8), uint8_t(BaudRate), Parity, FlowControl, DataBits, StopBits };
    return h->Port->SendFeature(r, sizeof r) < 0 ? HID_UART_DEVICE_IO_FAILED : HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_SetTimeouts(HID_UART_DEVICE Device, uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    h->ReadTimeout = ReadTimeout;
    h->WriteTimeout = WriteTimeout;
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_Read(HID_UART_DEVICE Device, uint8_t* Buffer, uint32_t NumBytesToRead, uint32_t* NumBytesRead)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    if (!Buffer || !NumBytesRead)
        return HID_UART_INVALID_PARAMETER;
    uint32_t got = 0;
    *NumBytesRead = 0;
    while (got < NumBytesToRead && !h->Rx.empty()) {
        Buffer[got++] = h->Rx.front();
        h->Rx.pop_front();
    }
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(h->ReadTimeout);
    while (got < NumBytesToRead) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0)
            break;
        uint8_t report[ReportBytes] = {};
        const int n = h->Port->ReadInput(report, sizeof report, int(left));
        if (n < 0) {
            *NumBytesRead = got;
            return HID_UART_READ_ERROR;
        }
        if (n == 0 || report[0] < 1 || report[0] > CP2110_MAX_DATA)
            continue; // nothing, or not a data report
        const uint32_t count = std::min<uint32_t>(report[0], uint32_t(n - 1));
        const uint32_t take = std::min(count, NumBytesToRead - got);
        std::memcpy(Buffer + got, report + 1, take);
        got += take;
        h->Rx.insert(h->Rx.end(), report + 1 + take, report + 1 + count);
    }
    *NumBytesRead = got;
    return got == NumBytesToRead ? HID_UART_SUCCESS : HID_UART_READ_TIMED_OUT;
}

HID_UART_STATUS HidUart_Write(HID_UART_DEVICE Device, const uint8_t* Buffer, uint32_t NumBytesToWrite,
    uint32_t* NumBytesWritten)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    if ((!Buffer && NumBytesToWrite) || !NumBytesWritten)
        return HID_UART_INVALID_PARAMETER;
    *NumBytesWritten = 0;
    uint32_t done = 0;
    while (done < NumBytesToWrite) {
        const uint32_t n = std::min<uint32_t>(NumBytesToWrite - done, CP2110_MAX_DATA);
        uint8_t report[ReportBytes] = {};
        report[0] = uint8_t(n);
        std::memcpy(report + 1, Buffer + done, n);
        if (h->Port->WriteOutput(report, n + 1) < 0)
            return HID_UART_WRITE_ERROR;
        done += n;
        *NumBytesWritten = done;
    }
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_CancelIo(HID_UART_DEVICE Device)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    h->Rx.clear();
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_Close(HID_UART_DEVICE Device)
{
    std::unique_ptr<TCP2110Handle> h;
    {
        std::lock_guard lock(g_lock);
        const auto it = g_open.find(static_cast<TCP2110Handle*>(Device));
        if (it == g_open.end())
            return HID_UART_INVALID_HANDLE;
        h.reset(*it);
        g_open.erase(it);
    }
    return HID_UART_SUCCESS;
}

HID_UART_STATUS HidUart_FlushBuffers(HID_UART_DEVICE Device, bool FlushTransmit, bool FlushReceive)
{
    TCP2110Handle* h = HandleOf(Device);
    if (!h)
        return HID_UART_INVALID_HANDLE;
    const uint8_t which = uint8_t((FlushTransmit ? 1 : 0) | (FlushReceive ? 2 : 0));
    if (!which)
        return HID_UART_SUCCESS;
    if (FlushReceive)
        h->Rx.clear();
    const uint8_t r[2] = { CP2110_RID_PURGE_FIFOS, which };
    return h->Port->SendFeature(r, sizeof r) < 0 ? HID_UART_DEVICE_IO_FAILED : HID_UART_SUCCESS;
}
