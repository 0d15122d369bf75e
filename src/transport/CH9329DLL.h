#pragma once
// The CH9329 chip layer: the calls the CH9329 backend makes, as methods of
// one open chip that owns its HID handles. In custom-HID mode the chip
// numbers no reports; every report is 64 bytes, an input or output report
// being a count byte and the data.
#include "HidPort.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// The chip's stored configuration as the maker's library hands it over.
// Valid counts the bytes that really came from the chip: a block is only
// ever written back when the whole of it was read.
struct TCH9329Cfg {
    std::array<uint8_t, 128> Bytes {};
    size_t Valid = 0;
};

// How the 128-byte configuration block maps onto the chip's one 64-byte
// feature report: its first 64 bytes travel, the rest is never written.
// No public document confirms this mapping, nor where the baud rate sits in
// it (bytes 6-9, most significant first, as the maker's library is called);
// the chip's serial-side command documents a 50-byte block with the baud rate
// in bytes 3-6 instead. Hence the caution in Plausible(). Kept here alone so
// it can be corrected in one place.
namespace CH9329Feature {
// WCH's own ids: the only chip whose block is ever written.
constexpr uint16_t VendorID = 0x1A86;
constexpr uint16_t ProductID = 0xE429;
constexpr size_t ReportBytes = 64;
constexpr size_t BaudOffset = 6;
void ToCfg(const uint8_t* Report, size_t Size, TCH9329Cfg& Cfg);
void FromCfg(const TCH9329Cfg& Cfg, uint8_t* Report /* ReportBytes */);
uint32_t Baud(const TCH9329Cfg& Cfg);
void SetBaud(TCH9329Cfg& Cfg, uint32_t Baud);
// A rate the chip offers on its UART.
bool IsStandardBaud(uint32_t Baud);
// Whole, and its baud field decodes to a standard rate: the only kind of
// block whose baud rate may be changed and written back.
bool Plausible(const TCH9329Cfg& Cfg);
}

enum class TCH9329Read { Data, Nothing, Failed };

// One open CH9329. Reading uses a handle of its own, so the read thread never
// shares a handle with the thread that writes and configures (hidapi 0.13
// keeps per-handle state without a lock). Every other call is made by one
// thread at a time: the device serialises them.
class TCH9329Chip {
public:
    static constexpr uint32_t MaxWrite = 31; // bytes per WriteData call

    // Opens the path as the system spells it; false when it cannot be opened.
    bool OpenDevicePath(const QString& Path);
    bool IsOpen() const { return FPort != nullptr; }
    // True only when the chip delivered its whole configuration report.
    bool GetCFG(TCH9329Cfg& Cfg);
    // Refuses a block that was not read whole from the chip. The chip stores
    // the block and applies it at its next power-up (plug-in), not at once.
    [[nodiscard]] bool SetCFG(const TCH9329Cfg& Cfg);
    void SetTimeOut(uint32_t ReadTimeout, uint32_t WriteTimeout);
    // Read thread. Waits at most the read time-out for one input report;
    // Count is set to the bytes delivered, never more than Capacity.
    TCH9329Read ReadData(uint8_t* Buffer, uint32_t& Count, uint32_t Capacity);
    // Count 1 to MaxWrite.
    [[nodiscard]] bool WriteData(const uint8_t* Data, uint32_t Count);
    uint32_t WriteTimeout() const { return FWriteTimeout; }
    // Only once the read thread has ended.
    void CloseDevice();

private:
    std::unique_ptr<THidPort> FPort; // writes and feature reports
    std::unique_ptr<THidPort> FReader; // input reports, read thread only
    std::atomic<uint32_t> FReadTimeout { 100 };
    std::atomic<uint32_t> FWriteTimeout { 100 };
};
