#include "EmulatedCH9329.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t ReportBytes = 64;
}

TEmulatedCH9329::TEmulatedCH9329(std::shared_ptr<TUartPeer> Peer, uint16_t VendorID, uint16_t ProductID)
    : TEmulatedChip(std::move(Peer),
        { VendorID, ProductID, 0x0100, "ch9329", "WCH", "CH9329 USB-UART Cable", "0001",
            uint16_t(ReportBytes + 1) }) // the Windows count adds the report-ID byte
{
    // Factory block: 9600 baud in bytes 6-9; the other bytes are the chip's
    // own and must come back unchanged, so give them recognisable values.
    for (size_t i = 0; i < FConfig.size(); ++i)
        FConfig[i] = uint8_t(0xA0 + i);
    FConfig[6] = 0x00;
    FConfig[7] = 0x00;
    FConfig[8] = 0x25;
    FConfig[9] = 0x80;
}

std::array<uint8_t, 64> TEmulatedCH9329::Config() const
{
    std::lock_guard lock(FLock);
    return FConfig;
}

uint32_t TEmulatedCH9329::StoredBaudRate() const
{
    const auto c = Config();
    return uint32_t(c[6]) << 24 | uint32_t(c[7]) << 16 | uint32_t(c[8]) << 8 | c[9];
}

void TEmulatedCH9329::PowerUp()
{
    FActiveBaud = StoredBaudRate();
    FPeer->SetBaudRate(FActiveBaud);
    TEmulatedChip::PowerUp();
}

int TEmulatedCH9329::ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs)
{
    if (!Buffer || Size < 1)
        return -1;
    uint8_t report[ReportBytes] = {};
    const int n = ReadUart(report + 1, ReportBytes - 1, TimeoutMs);
    if (n <= 0)
        return n;
    report[0] = uint8_t(n);
    const size_t out = std::min(Size, ReportBytes);
    std::memcpy(Buffer, report, out);
    return int(out);
}

int TEmulatedCH9329::WriteOutput(const uint8_t* Data, size_t Size)
{
    // Report ID 0 (none), then the count byte and the data.
    if (!Present() || !Data || Size < 2 || Data[0] != 0)
        return -1;
    const size_t n = Data[1];
    if (n > ReportBytes - 1 || Size < n + 2)
        return -1;
    if (n)
        WriteUart(Data + 2, n);
    return int(Size);
}

int TEmulatedCH9329::GetFeature(uint8_t* Data, size_t Size)
{
    if (!Present() || !Data || Size < 1 || Data[0] != 0)
        return -1;
    uint8_t report[1 + ReportBytes] = {};
    {
        std::lock_guard lock(FLock);
        std::memcpy(report + 1, FConfig.data(), ReportBytes);
    }
    const size_t n = std::min(Size, sizeof report);
    std::memcpy(Data, report, n);
    return int(n);
}

int TEmulatedCH9329::SendFeature(const uint8_t* Data, size_t Size)
{
    if (!Present() || !Data || Size < 1 + ReportBytes || Data[0] != 0)
        return -1;
    {
        std::lock_guard lock(FLock);
        std::memcpy(FConfig.data(), Data + 1, ReportBytes);
    }
    ++FConfigWrites; // stored only; the UART keeps its rate until the next power-up
    return int(Size);
}
