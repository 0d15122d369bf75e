#include "CH9329DLL.h"

#include "HidPort.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {
constexpr size_t ReportBytes = 64;

std::mutex g_lock;
std::map<int32_t, std::shared_ptr<THidPort>> g_handles;
int32_t g_next = 1;
std::atomic<uint32_t> g_readTimeout { 100 };
std::atomic<uint32_t> g_writeTimeout { 100 };

std::shared_ptr<THidPort> PortOf(int32_t Handle)
{
    std::lock_guard lock(g_lock);
    const auto it = g_handles.find(Handle);
    return it == g_handles.end() ? nullptr : it->second;
}
}

namespace CH9329Feature {
void ToCfg(const uint8_t* Report, size_t Size, TCH9329Cfg& Cfg)
{
    Cfg = {};
    Cfg.Valid = std::min(Size, ReportBytes);
    std::memcpy(Cfg.Bytes.data(), Report, Cfg.Valid);
}

void FromCfg(const TCH9329Cfg& Cfg, uint8_t* Report)
{
    std::memcpy(Report, Cfg.Bytes.data(), ReportBytes);
}

uint32_t Baud(const TCH9329Cfg& Cfg)
{
    const auto& b = Cfg.Bytes;
    return uint32_t(b[BaudOffset]) << 24 | uint32_t(b[BaudOffset + 1]) << 16 | uint32_t(b[BaudOffset + 2]) << 8
        | b[BaudOffset + 3];
}

void SetBaud(TCH9329Cfg& Cfg, uint32_t Baud)
{
    for (size_t i = 0; i < 4; ++i)
        Cfg.Bytes[BaudOffset + i] = uint8_t(Baud >> (24 - 8 * i));
}

bool IsStandardBaud(uint32_t Baud)
{
    static constexpr uint32_t rates[] = { 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200 };
    return std::find(std::begin(rates), std::end(rates), Baud) != std::end(rates);
}

bool Plausible(const TCH9329Cfg& Cfg) { return Cfg.Valid == ReportBytes && IsStandardBaud(Baud(Cfg)); }
}

bool CH9329DllInt() { return true; }

int32_t CH9329OpenDevicePath(const char* Path)
{
    if (!Path)
        return CH9329_INVALID_HANDLE;
    std::shared_ptr<THidPort> port = THidBuses::Open(QString::fromLocal8Bit(Path));
    if (!port)
        return CH9329_INVALID_HANDLE;
    std::lock_guard lock(g_lock);
    const int32_t h = g_next++;
    if (g_next <= 0)
        g_next = 1;
    g_handles.emplace(h, std::move(port));
    return h;
}

bool CH9329GetCFG(int32_t Handle, TCH9329Cfg& Cfg)
{
    const auto port = PortOf(Handle);
    if (!port)
        return false;
    uint8_t report[1 + ReportBytes] = {}; // report ID 0: none
    const int n = port->GetFeature(report, sizeof report);
    Cfg = {};
    if (n < 1)
        return false;
    CH9329Feature::ToCfg(report + 1, size_t(std::min<int>(n, sizeof report)) - 1, Cfg);
    return Cfg.Valid == ReportBytes;
}

bool CH9329SetCFG(int32_t Handle, const TCH9329Cfg& Cfg)
{
    const auto port = PortOf(Handle);
    if (!port || Cfg.Valid != ReportBytes)
        return false;
    uint8_t report[1 + ReportBytes] = {};
    CH9329Feature::FromCfg(Cfg, report + 1);
    return port->SendFeature(report, sizeof report) > 0;
}

void CH9329SetTimeOut(uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    g_readTimeout = ReadTimeout;
    g_writeTimeout = WriteTimeout;
}

bool CH9329ReadData(int32_t Handle, uint8_t* Buffer, uint32_t* Count, uint32_t Capacity)
{
    if (!Count || !Buffer)
        return false;
    *Count = 0;
    const auto port = PortOf(Handle);
    if (!port)
        return false;
    uint8_t report[1 + ReportBytes] = {};
    const int n = port->ReadInput(report, sizeof report, int(std::min<uint32_t>(g_readTimeout, INT32_MAX)));
    if (n < 0)
        return false;
    if (n == 0)
        return true; // time-out, nothing came
    // Byte 0 counts the valid bytes; trust it no further than the report goes.
    const uint32_t valid = std::min<uint32_t>({ report[0], uint32_t(n - 1), uint32_t(ReportBytes - 1), Capacity });
    std::memcpy(Buffer, report + 1, valid);
    *Count = valid;
    return true;
}

bool CH9329WriteData(int32_t Handle, const uint8_t* Data, uint32_t Count)
{
    if (!Data || Count == 0 || Count > CH9329_MAX_WRITE)
        return false;
    const auto port = PortOf(Handle);
    if (!port)
        return false;
    uint8_t report[1 + ReportBytes] = {}; // report ID 0, count byte, data
    report[1] = uint8_t(Count);
    std::memcpy(report + 2, Data, Count);
    return port->WriteOutput(report, sizeof report) > 0;
}

void CH9329CloseDevice(int32_t Handle)
{
    std::shared_ptr<THidPort> port;
    {
        std::lock_guard lock(g_lock);
        const auto it = g_handles.find(Handle);
        if (it == g_handles.end())
            return;
        port = std::move(it->second);
        g_handles.erase(it);
    }
}
