#pragma once
// The CP2110 chip layer: the calls the CP2110 backend makes, written on
// THidPort. Reports are 64 bytes with the report-ID byte; UART data travels in
// reports whose ID (1..63) is the number of data bytes that follow.
#include <cstdint>

using HID_UART_DEVICE = void*;
using HID_UART_STATUS = int32_t;

constexpr HID_UART_STATUS HID_UART_SUCCESS = 0x00;
constexpr HID_UART_STATUS HID_UART_DEVICE_NOT_FOUND = 0x01;
constexpr HID_UART_STATUS HID_UART_INVALID_HANDLE = 0x02;
constexpr HID_UART_STATUS HID_UART_INVALID_PARAMETER = 0x04;
constexpr HID_UART_STATUS HID_UART_READ_ERROR = 0x10;
constexpr HID_UART_STATUS HID_UART_WRITE_ERROR = 0x11;
constexpr HID_UART_STATUS HID_UART_READ_TIMED_OUT = 0x12;
constexpr HID_UART_STATUS HID_UART_DEVICE_IO_FAILED = 0x14;
constexpr HID_UART_STATUS HID_UART_DEVICE_NOT_SUPPORTED = 0x16;

constexpr uint32_t HID_UART_GET_PATH_STR = 3; // string kind: device path
constexpr uint32_t HID_UART_DEVICE_STRLEN = 260;

// Feature reports of the chip.
constexpr uint8_t CP2110_RID_UART_ENABLE = 0x41;
constexpr uint8_t CP2110_RID_PURGE_FIFOS = 0x43;
constexpr uint8_t CP2110_RID_PART_NUMBER = 0x46;
constexpr uint8_t CP2110_RID_UART_CONFIG = 0x50;
constexpr uint8_t CP2110_PART_NUMBER = 0x0A;
constexpr uint8_t CP2110_MAX_DATA = 63; // data bytes per interrupt report

HID_UART_STATUS HidUart_GetNumDevices(uint32_t* NumDevices, uint16_t Vid, uint16_t Pid);
// DeviceString holds HID_UART_DEVICE_STRLEN + 1 bytes.
HID_UART_STATUS HidUart_GetString(uint32_t DeviceNum, uint16_t Vid, uint16_t Pid, char* DeviceString, uint32_t Options);
// Opens the device and enables its UART (off after power-up).
HID_UART_STATUS HidUart_Open(HID_UART_DEVICE* Device, uint32_t DeviceNum, uint16_t Vid, uint16_t Pid);
HID_UART_STATUS HidUart_GetUartConfig(HID_UART_DEVICE Device, uint32_t* BaudRate, uint8_t* DataBits,
    uint8_t* Parity, uint8_t* StopBits, uint8_t* FlowControl);
HID_UART_STATUS HidUart_SetUartConfig(HID_UART_DEVICE Device, uint32_t BaudRate, uint8_t DataBits,
    uint8_t Parity, uint8_t StopBits, uint8_t FlowControl);
HID_UART_STATUS HidUart_SetTimeouts(HID_UART_DEVICE Device, uint32_t ReadTimeout, uint32_t WriteTimeout);
// Collects up to NumBytesToRead bytes; when the read time-out passes first it
// returns what came with HID_UART_READ_TIMED_OUT.
HID_UART_STATUS HidUart_Read(HID_UART_DEVICE Device, uint8_t* Buffer, uint32_t NumBytesToRead, uint32_t* NumBytesRead);
HID_UART_STATUS HidUart_Write(HID_UART_DEVICE Device, const uint8_t* Buffer, uint32_t NumBytesToWrite,
    uint32_t* NumBytesWritten);
HID_UART_STATUS HidUart_CancelIo(HID_UART_DEVICE Device);
HID_UART_STATUS HidUart_Close(HID_UART_DEVICE Device);
// Empties the chip's FIFOs (1 transmit, 2 receive, 3 both).
HID_UART_STATUS HidUart_FlushBuffers(HID_UART_DEVICE Device, bool FlushTransmit, bool FlushReceive);
