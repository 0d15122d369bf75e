#pragma once
// The CP2110 chip layer: the calls the CP2110 backend makes, as methods of one
// open chip that owns its HID handles. Reports are 64 bytes with the
// report-ID byte; UART data travels in reports whose ID (1..63) is the number
// of data bytes that follow.
#include "HidPort.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

using HID_UART_STATUS = int32_t;

constexpr HID_UART_STATUS HID_UART_SUCCESS = 0x00;
constexpr HID_UART_STATUS HID_UART_DEVICE_NOT_FOUND = 0x01;
constexpr HID_UART_STATUS HID_UART_INVALID_HANDLE = 0x02;
constexpr HID_UART_STATUS HID_UART_INVALID_PARAMETER = 0x04;
constexpr HID_UART_STATUS HID_UART_READ_ERROR = 0x10;
constexpr HID_UART_STATUS HID_UART_WRITE_ERROR = 0x11;
constexpr HID_UART_STATUS HID_UART_READ_TIMED_OUT = 0x12;
constexpr HID_UART_STATUS HID_UART_WRITE_TIMED_OUT = 0x13;
constexpr HID_UART_STATUS HID_UART_DEVICE_IO_FAILED = 0x14;
constexpr HID_UART_STATUS HID_UART_DEVICE_NOT_SUPPORTED = 0x16;

// Feature reports of the chip.
constexpr uint8_t CP2110_RID_UART_ENABLE = 0x41;
constexpr uint8_t CP2110_RID_PURGE_FIFOS = 0x43; // 1 transmit, 2 receive, 3 both (AN434)
constexpr uint8_t CP2110_RID_PART_NUMBER = 0x46;
constexpr uint8_t CP2110_RID_UART_CONFIG = 0x50;
constexpr uint8_t CP2110_PART_NUMBER = 0x0A;
constexpr uint8_t CP2110_MAX_DATA = 63; // data bytes per interrupt report

// UART settings as the configuration report codes them.
struct TCP2110Uart {
    uint32_t BaudRate = 0;
    uint8_t DataBits = 0; // 0..3: 5..8 bits
    uint8_t Parity = 0; // 0 none
    uint8_t StopBits = 0; // 0 one stop bit
    uint8_t FlowControl = 0; // 0 none
    bool operator==(const TCP2110Uart&) const = default;
};
constexpr uint8_t CP2110_DATA_BITS_8 = 3;

// One open CP2110. Reading uses a handle of its own, so the read thread never
// shares a handle with the thread that writes and configures (hidapi 0.13
// keeps per-handle state without a lock). Every other call is made by one
// thread at a time: the device serialises them.
class TCP2110Chip {
public:
    // Opens the path as the system spells it, checks the part number and
    // enables the UART (off after power-up).
    HID_UART_STATUS Open(const QString& Path);
    bool IsOpen() const { return FPort != nullptr; }
    HID_UART_STATUS GetUartConfig(TCP2110Uart& Uart);
    HID_UART_STATUS SetUartConfig(const TCP2110Uart& Uart);
    HID_UART_STATUS SetUartEnable(bool Enable);
    HID_UART_STATUS SetTimeouts(uint32_t ReadTimeout, uint32_t WriteTimeout);
    // Read thread. Collects up to NumBytesToRead bytes; when the read time-out
    // passes first it returns what came with HID_UART_READ_TIMED_OUT. A read
    // time-out of 0 polls once. On a read error the bytes collected before it
    // are kept in NumBytesRead.
    HID_UART_STATUS Read(uint8_t* Buffer, uint32_t NumBytesToRead, uint32_t& NumBytesRead);
    // One report per 63 bytes; no further report once the write time-out passed.
    HID_UART_STATUS Write(const uint8_t* Buffer, uint32_t NumBytesToWrite, uint32_t& NumBytesWritten);
    // Purges the chip's transmit and/or receive FIFO and drops the bytes held
    // back by Read. Only while the read thread does not read (before the
    // device is active).
    HID_UART_STATUS FlushBuffers(bool Transmit, bool Receive);
    // Only once the read thread has ended: drops bytes held back by Read.
    HID_UART_STATUS CancelIo();
    // Disables the UART and lets go of the handles.
    HID_UART_STATUS Close();

private:
    std::unique_ptr<THidPort> FPort; // writes and feature reports
    std::unique_ptr<THidPort> FReader; // input reports, read thread only
    std::atomic<uint32_t> FReadTimeout { 1000 };
    std::atomic<uint32_t> FWriteTimeout { 1000 };
    std::deque<uint8_t> FRx; // bytes of a report that did not fit the last read
};
