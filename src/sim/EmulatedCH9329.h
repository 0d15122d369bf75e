#pragma once
// An emulated CH9329 in custom-HID mode (1A86:E429 in the meter's cable): no
// report IDs, 64-byte reports, an input or output report being a count byte
// and the data, one 64-byte feature report holding the configuration. As the
// chip's documents say of its configuration, a written setting is stored and
// takes effect at the next power-up (plug-in), not at once.
#include "EmulatedHidBus.h"

#include <array>

class TEmulatedCH9329 : public TEmulatedChip {
public:
    // Other ids: a cable of another maker with a chip that reports alike.
    explicit TEmulatedCH9329(std::shared_ptr<TUartPeer> Peer, uint16_t VendorID = 0x1A86, uint16_t ProductID = 0xE429);

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override;
    [[nodiscard]] int WriteOutput(const uint8_t* Data, size_t Size) override;
    int GetFeature(uint8_t* Data, size_t Size) override;
    [[nodiscard]] int SendFeature(const uint8_t* Data, size_t Size) override;

    void PowerUp() override;
    // No report IDs: a 64-byte input, output and feature report.
    std::vector<THidReportSize> Reports() const override { return { { 'I', 0, 64 }, { 'O', 0, 64 }, { 'F', 0, 64 } }; }

    // The stored configuration block.
    std::array<uint8_t, 64> Config() const;
    // The rate the UART runs at now, taken from the block at power-up.
    uint32_t BaudRate() const { return FActiveBaud; }
    uint32_t StoredBaudRate() const;
    // Feature reports written (the stored block is flash on the chip).
    int ConfigWrites() const { return FConfigWrites; }

protected:
    uint32_t UartBaud() const override { return FActiveBaud; }

private:
    mutable std::mutex FLock;
    std::array<uint8_t, 64> FConfig {};
    std::atomic<uint32_t> FActiveBaud { 9600 };
    std::atomic<int> FConfigWrites { 0 };
};
