#pragma once
// The CH9329 chip layer: the calls the CH9329 backend makes, written on
// THidPort. In custom-HID mode the chip numbers no reports; every report is
// 64 bytes, an input or output report being a count byte and the data.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int32_t CH9329_INVALID_HANDLE = -1;
constexpr uint32_t CH9329_MAX_WRITE = 31; // bytes per CH9329WriteData call

using TCH9329Cfg = std::array<uint8_t, 128>;

bool CH9329DllInt();
// Path as 8-bit text; a handle, or -1 when it cannot be opened.
int32_t CH9329OpenDevicePath(const char* Path);
bool CH9329GetCFG(int32_t Handle, TCH9329Cfg& Cfg);
bool CH9329SetCFG(int32_t Handle, TCH9329Cfg Cfg);
// For every handle, as the maker's library has it.
void CH9329SetTimeOut(uint32_t ReadTimeout, uint32_t WriteTimeout);
// Waits at most the read time-out for one input report; Count is set to the
// bytes delivered (0 when none came), never more than Capacity.
bool CH9329ReadData(int32_t Handle, uint8_t* Buffer, uint32_t* Count, uint32_t Capacity);
// Count 1 to 31.
bool CH9329WriteData(int32_t Handle, const uint8_t* Data, uint32_t Count);
void CH9329CloseDevice(int32_t Handle);

// How the 128-byte configuration block maps onto the chip's one 64-byte
// feature report: its first 64 bytes travel, the rest reads as zeros and is
// not written. Kept here alone so it can be corrected in one place.
namespace CH9329Feature {
constexpr size_t ReportBytes = 64;
void ToCfg(const uint8_t* Report, size_t Size, TCH9329Cfg& Cfg);
void FromCfg(const TCH9329Cfg& Cfg, uint8_t* Report /* ReportBytes */);
}
