#pragma once
// An emulated CP2110 (10C4:EA80) as Silicon Labs' AN434 describes its
// reports: 64-byte reports with the report-ID byte, UART data in reports whose
// ID is the byte count, the UART off until enabled, and the feature reports
// 0x41 (UART enable), 0x42 (UART status), 0x43 (purge FIFOs), 0x46 (version)
// and 0x50 (UART configuration), each refused when its values are out of range.
#include "EmulatedHidBus.h"

class TEmulatedCP2110 : public TEmulatedChip {
public:
    explicit TEmulatedCP2110(std::shared_ptr<TUartPeer> Peer);

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override;
    [[nodiscard]] int WriteOutput(const uint8_t* Data, size_t Size) override;
    int GetFeature(uint8_t* Data, size_t Size) override;
    [[nodiscard]] int SendFeature(const uint8_t* Data, size_t Size) override;
    // Power-up: UART off, configuration back to the chip's defaults.
    void PowerUp() override;
    // Data reports 1 to 63 both ways, each carrying as many bytes as its ID,
    // and 63-byte feature reports.
    std::vector<THidReportSize> Reports() const override;

    bool UartEnabled() const { return FEnabled; }
    uint32_t BaudRate() const;
    // Bytes written while the UART was off; a real chip would not send them.
    size_t Dropped() const { return FDropped; }

protected:
    uint32_t UartBaud() const override { return BaudRate(); }

private:
    mutable std::mutex FLock;
    std::atomic<bool> FEnabled { false };
    std::atomic<size_t> FDropped { 0 };
    // Power-up configuration: 115200 baud, no parity, no flow control, 8 data bits, 1 stop bit.
    static constexpr uint8_t PowerUpConfig[8] = { 0x00, 0x01, 0xC2, 0x00, 0x00, 0x00, 0x03, 0x00 };
    uint8_t FConfig[8] = { 0x00, 0x01, 0xC2, 0x00, 0x00, 0x00, 0x03, 0x00 };
};
