#pragma once
// An emulated CH9329 in custom-HID mode (1A86:E429 in the meter's cable): no
// report IDs, 64-byte reports, an input or output report being a count byte
// and the data, one 64-byte feature report holding the configuration.
#include "EmulatedHidBus.h"

#include <array>

class TEmulatedCH9329 : public TEmulatedChip {
public:
    explicit TEmulatedCH9329(std::shared_ptr<TUartPeer> Peer);

    uint16_t VendorID() const override { return 0x1A86; }
    uint16_t ProductID() const override { return 0xE429; }
    uint16_t Release() const override { return 0x0100; }
    const char* Kind() const override { return "ch9329"; }

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override;
    int WriteOutput(const uint8_t* Data, size_t Size) override;
    int GetFeature(uint8_t* Data, size_t Size) override;
    int SendFeature(const uint8_t* Data, size_t Size) override;
    QString GetString(THidString Which) override;
    std::optional<uint16_t> FeatureReportByteLength() override;

    std::array<uint8_t, 64> Config() const;
    uint32_t BaudRate() const;

private:
    mutable std::mutex FLock;
    std::array<uint8_t, 64> FConfig {};
};
