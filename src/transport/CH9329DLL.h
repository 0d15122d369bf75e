#pragma once
// The CH9329 chip layer: the calls the CH9329 backend makes, written on
// THidPort. In custom-HID mode the chip numbers no reports; every report is
// 64 bytes, an input or output report being a count byte and the data.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int32_t CH9329_INVALID_HANDLE = -1;
constexpr uint32_t CH9329_MAX_WRITE = 31; // bytes per CH9329WriteData call

// The chip's stored configuration as the maker's library hands it over.
// Valid counts the bytes that really came from the chip: a block is only
// ever written back when the whole of it was read.
struct TCH9329Cfg {
    std::array<uint8_t, 128> Bytes {};
    size_t Valid = 0;
};

bool CH9329DllInt();
// Path as 8-bit text; a handle, or -1 when it cannot be opened.
int32_t CH9329OpenDevicePath(const char* Path);
// True only when the chip delivered its whole configuration report.
bool CH9329GetCFG(int32_t Handle, TCH9329Cfg& Cfg);
// Refuses a block that was not read whole from the chip. The chip stores the
// block and applies it at its next power-up (plug-in), not at once.
bool CH9329SetCFG(int32_t Handle, const TCH9329Cfg& Cfg);
// For every handle, as the maker's library has it.
void CH9329SetTimeOut(uint32_t ReadTimeout, uint32_t WriteTimeout);
// Waits at most the read time-out for one input report; Count is set to the
// bytes delivered (0 when none came), never more than Capacity.
bool CH9329ReadData(int32_t Handle, uint8_t* Buffer, uint32_t* Count, uint32_t Capacity);
// Count 1 to 31.
bool CH9329WriteData(int32_t Handle, const uint8_t* Data, uint32_t Count);
void CH9329CloseDevice(int32_t Handle);

// How the 128-byte configuration block maps onto the chip's one 64-byte
// feature report: its first 64 bytes travel, the rest is never written.
// No public document confirms this mapping, nor where the baud rate sits in
// it (bytes 6-9, most significant first, as the maker's library is called);
// the chip's serial-side command documents a 50-byte block with the baud rate
// in bytes 3-6 instead. Hence the caution in Plausible(). Kept here alone so
// it can be corrected in one place.
namespace CH9329Feature {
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
