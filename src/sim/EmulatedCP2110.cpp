#include "EmulatedCP2110.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr uint8_t RidUartEnable = 0x41;
constexpr uint8_t RidUartStatus = 0x42;
constexpr uint8_t RidPurge = 0x43;
constexpr uint8_t RidPartNumber = 0x46;
constexpr uint8_t RidUartConfig = 0x50;
constexpr size_t MaxData = 63;

int CopyOut(uint8_t* Data, size_t Size, const uint8_t* Report, size_t Length)
{
    const size_t n = std::min(Size, Length);
    std::memcpy(Data, Report, n);
    return int(n);
}
}

TEmulatedCP2110::TEmulatedCP2110(std::shared_ptr<TUartPeer> Peer)
    : TEmulatedChip(std::move(Peer),
        { 0x10C4, 0xEA80, 0x0100, "cp2110", "Silicon Laboratories", "CP2110 HID USB-to-UART Bridge", "0001",
            64 }) // 63-byte feature reports plus the report-ID byte
{
}

std::vector<THidReportSize> TEmulatedCP2110::Reports() const
{
    std::vector<THidReportSize> r;
    for (const char kind : { 'I', 'O' })
        for (uint32_t id = 1; id <= MaxData; ++id)
            r.push_back({ kind, id, id });
    for (const uint32_t id : { 0x40, 0x41, 0x42, 0x43, 0x46, 0x50 })
        r.push_back({ 'F', id, 63 });
    return r;
}

void TEmulatedCP2110::PowerUp()
{
    FEnabled = false;
    {
        std::lock_guard lock(FLock);
        std::memcpy(FConfig, PowerUpConfig, sizeof FConfig);
    }
    TEmulatedChip::PowerUp();
}

uint32_t TEmulatedCP2110::BaudRate() const
{
    std::lock_guard lock(FLock);
    return uint32_t(FConfig[0]) << 24 | uint32_t(FConfig[1]) << 16 | uint32_t(FConfig[2]) << 8 | FConfig[3];
}

int TEmulatedCP2110::ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs)
{
    if (!Present() || !Buffer || Size < 2)
        return -1;
    if (!FEnabled) { // nothing arrives while the UART is off
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(TimeoutMs, 0)));
        return Present() ? 0 : -1;
    }
    const int n = ReadUart(Buffer + 1, std::min(Size - 1, MaxData), TimeoutMs);
    if (n <= 0)
        return n;
    Buffer[0] = uint8_t(n); // the report ID is the byte count
    return n + 1;
}

int TEmulatedCP2110::WriteOutput(const uint8_t* Data, size_t Size)
{
    if (!Present() || !Data || Size < 1)
        return -1;
    const size_t n = Data[0];
    if (n < 1 || n > MaxData || Size < n + 1)
        return -1; // not a data report of this length
    if (!FEnabled)
        FDropped += n;
    else
        WriteUart(Data + 1, n);
    return int(Size);
}

int TEmulatedCP2110::GetFeature(uint8_t* Data, size_t Size)
{
    if (!Present() || !Data || Size < 1)
        return -1;
    switch (Data[0]) {
    case RidUartEnable: {
        const uint8_t r[2] = { RidUartEnable, uint8_t(FEnabled ? 1 : 0) };
        return CopyOut(Data, Size, r, sizeof r);
    }
    case RidUartStatus: {
        // Bytes in the transmit FIFO (none: they leave at once) and in the
        // receive FIFO, most significant first; no error, no line break.
        const size_t rx = std::min<size_t>(FPeer->Waiting(), 0xFFFF);
        const uint8_t r[7] = { RidUartStatus, 0, 0, uint8_t(rx >> 8), uint8_t(rx), 0, 0 };
        return CopyOut(Data, Size, r, sizeof r);
    }
    case RidPartNumber: {
        const uint8_t r[3] = { RidPartNumber, 0x0A, 0x01 };
        return CopyOut(Data, Size, r, sizeof r);
    }
    case RidUartConfig: {
        uint8_t r[9] = { RidUartConfig };
        {
            std::lock_guard lock(FLock);
            std::memcpy(r + 1, FConfig, sizeof FConfig);
        }
        return CopyOut(Data, Size, r, sizeof r);
    }
    default: return -1;
    }
}

int TEmulatedCP2110::SendFeature(const uint8_t* Data, size_t Size)
{
    if (!Present() || !Data || Size < 2)
        return -1;
    switch (Data[0]) {
    case RidUartEnable:
        if (Data[1] > 1)
            return -1;
        FEnabled = Data[1] != 0;
        return int(Size);
    case RidPurge:
        // Bit 0 the transmit FIFO (empty here), bit 1 the receive FIFO.
        if (Data[1] < 1 || Data[1] > 3)
            return -1;
        if (Data[1] & 2)
            PurgeReceived();
        return int(Size);
    case RidUartConfig: {
        if (Size < 9)
            return -1;
        const uint32_t baud = uint32_t(Data[1]) << 24 | uint32_t(Data[2]) << 16 | uint32_t(Data[3]) << 8 | Data[4];
        // 300 baud to 1 Mbaud; parity none, odd, even, mark or space; flow
        // control none or hardware; 5 to 8 data bits; short or long stop bits.
        if (baud < 300 || baud > 1000000 || Data[5] > 4 || Data[6] > 1 || Data[7] > 3 || Data[8] > 1)
            return -1;
        {
            std::lock_guard lock(FLock);
            std::memcpy(FConfig, Data + 1, sizeof FConfig);
        }
        FPeer->SetBaudRate(BaudRate());
        return int(Size);
    }
    default: return -1;
    }
}
