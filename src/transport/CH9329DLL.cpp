/*
 * Converts between the chip's 64-byte feature report and the 128-byte configuration block, and
 * carries the chip's UART data and settings over HID. OpenDevicePath opens one path twice, one
 * handle for writes and feature reports and one for the read thread's input reports. Feature
 * transfers put a zero report-ID byte before the 64 payload bytes, and ReadData trims each input
 * report by its leading count byte.
 */
#include "CH9329DLL.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cstring>

using CH9329Feature::ReportBytes;

namespace CH9329Feature {
void ToCfg(const uint8_t* Report, size_t Size, TCH9329Cfg& Cfg)
{
    // Zeroed first, so every byte past Valid is 0. Valid is at most 64, so the upper half of the
    // block never holds chip data.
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
    // Big-endian: bytes 00 00 25 80 at offsets 6 to 9 decode to 0x2580 = 9600.
    return uint32_t(b[BaudOffset]) << 24 | uint32_t(b[BaudOffset + 1]) << 16 | uint32_t(b[BaudOffset + 2]) << 8
        | b[BaudOffset + 3];
}

void SetBaud(TCH9329Cfg& Cfg, uint32_t Baud)
{
    // Shifts of 24, 16, 8 and 0, the inverse of Baud().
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

bool TCH9329Chip::OpenDevicePath(const QString& Path)
{
    CloseDevice();
    auto port = THidBuses::Open(Path);
    // The reader is opened only after the port opened. If either fails, the local pointers close
    // whatever did open, and the chip stays closed because CloseDevice already ran.
    auto reader = port ? THidBuses::Open(Path) : nullptr;
    if (!port || !reader)
        return false;
    FPort = std::move(port);
    FReader = std::move(reader);
    return true;
}

bool TCH9329Chip::GetCFG(TCH9329Cfg& Cfg)
{
    Cfg = {};
    if (!FPort)
        return false;
    uint8_t report[1 + ReportBytes] = {}; // report ID 0: none
    const int n = FPort->GetFeature(report, sizeof report);
    if (n < 1)
        return false;
    // The count n includes the report-ID byte, so it is clamped to the buffer and reduced by one.
    // With n = 65, 64 bytes are copied and Valid = 64. With n = 1, nothing is copied and the call
    // returns false.
    CH9329Feature::ToCfg(report + 1, size_t(std::min<int>(n, sizeof report)) - 1, Cfg);
    return Cfg.Valid == ReportBytes;
}

bool TCH9329Chip::SetCFG(const TCH9329Cfg& Cfg)
{
    if (!FPort || Cfg.Valid != ReportBytes)
        return false;
    uint8_t report[1 + ReportBytes] = {};
    CH9329Feature::FromCfg(Cfg, report + 1);
    return FPort->SendFeature(report, sizeof report) > 0;
}

void TCH9329Chip::SetTimeOut(uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    FReadTimeout = ReadTimeout;
    FWriteTimeout = WriteTimeout;
}

TCH9329Read TCH9329Chip::ReadData(uint8_t* Buffer, uint32_t& Count, uint32_t Capacity)
{
    Count = 0;
    if (!FReader || !Buffer)
        return TCH9329Read::Failed;
    uint8_t report[1 + ReportBytes] = {};
    // Clamped because ReadInput takes an int, while the time-out is unsigned.
    const int n = FReader->ReadInput(report, sizeof report, int(std::min<uint32_t>(FReadTimeout, INT_MAX)));
    if (n < 0)
        return TCH9329Read::Failed;
    if (n == 0)
        return TCH9329Read::Nothing;
    // Byte 0 counts the valid bytes; trust it no further than the report goes.
    Count = std::min<uint32_t>({ report[0], uint32_t(n - 1), uint32_t(ReportBytes - 1), Capacity });
    // Example: count byte 40 in a 65-byte read with Capacity 1024 copies 40 bytes. Count byte 0
    // copies nothing and reports Nothing.
    std::memcpy(Buffer, report + 1, Count);
    return Count ? TCH9329Read::Data : TCH9329Read::Nothing;
}

bool TCH9329Chip::WriteData(const uint8_t* Data, uint32_t Count)
{
    if (!FPort || !Data || Count == 0 || Count > MaxWrite)
        return false;
    uint8_t report[1 + ReportBytes] = {}; // report ID 0, count byte, data
    // The count byte follows the report ID. The full 65-byte report is always sent, with the
    // unused tail zero.
    report[1] = uint8_t(Count);
    std::memcpy(report + 2, Data, Count);
    return FPort->WriteOutput(report, sizeof report) > 0;
}

void TCH9329Chip::CloseDevice()
{
    // The reader goes first; callers must have stopped the read thread before this.
    FReader.reset();
    FPort.reset();
}
