#pragma once
// Emulated USB-HID-to-UART cables: chips that behave, report by report, like
// the real bridges, and a bus that lists them beside the machine's own HID
// interfaces and can pull them out and plug them back in.
#include "sim/UartPeer.h"
#include "transport/HidPort.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// What a chip tells about itself without being asked anything chip-specific.
struct TEmulatedChipFacts {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t Release = 0;
    const char* Kind = ""; // the bus's path family ("cp2110" gives "sim:cp2110:1")
    const char* Manufacturer = "";
    const char* Product = "";
    const char* SerialNumber = "";
    uint16_t FeatureReportByteLength = 0; // as the Windows HID library counts it
};

// An emulated bridge chip: a THidPort whose UART side talks to a TUartPeer.
// Shared by every handle opened on it, as a real chip is; thread-safe.
class TEmulatedChip : public THidPort {
public:
    TEmulatedChip(std::shared_ptr<TUartPeer> Peer, const TEmulatedChipFacts& Facts);

    uint16_t VendorID() const { return FFacts.VendorID; }
    uint16_t ProductID() const { return FFacts.ProductID; }
    uint16_t Release() const { return FFacts.Release; }
    const char* Kind() const { return FFacts.Kind; }

    bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override;
    QString GetString(THidString Which) override;
    std::optional<uint16_t> FeatureReportByteLength() override;

    // Unplugged: every call fails, as on a vanished device. SetPresent alone
    // is a device that vanished without notice; PowerUp is a plug-in.
    bool Present() const { return FPresent; }
    void SetPresent(bool v) { FPresent = v; }
    // The chip gets power (listed on a bus, or plugged back in): it starts
    // from what it keeps across power-off.
    virtual void PowerUp() { FPresent = true; }
    // Its node is there but this user may not open it.
    bool Denied() const { return FDenied; }
    void SetDenied(bool v) { FDenied = v; }
    TUartPeer& Peer() const { return *FPeer; }

protected:
    // Bytes from the meter: up to Max, waiting at most TimeoutMs for the
    // first. -1 once unplugged.
    int ReadUart(uint8_t* Data, size_t Max, int TimeoutMs);

    std::shared_ptr<TUartPeer> FPeer;

private:
    TEmulatedChipFacts FFacts;
    std::atomic<bool> FPresent { true };
    std::atomic<bool> FDenied { false };
};

class TEmulatedHidBus : public THidBus {
public:
    // Lists the chip as "sim:<kind>:<n>" and returns that path. Announce:
    // also raise the arrival, as when a cable is plugged in later.
    QString AddCable(const std::shared_ptr<TEmulatedChip>& Chip, bool Announce = false);
    // Pulls the cable out: the device fails from now on and its removal is
    // announced. False for an unknown or already unplugged path.
    bool Unplug(const QString& Path);
    // Plugs an unplugged cable back in and announces its arrival.
    bool Plug(const QString& Path);
    std::shared_ptr<TEmulatedChip> Chip(const QString& Path) const;
    // Off: plugging and unplugging go unannounced, as on a machine without udev.
    void SetAnnouncesRemovals(bool v) { FAnnounces = v; }

    std::vector<THidInterfaceFacts> Enumerate() override;
    bool OwnsPath(const QString& Path) const override;
    std::unique_ptr<THidPort> Open(const QString& Path) override;
    bool PermissionDenied(const QString& Path) const override;
    bool AnnouncesRemovals() const override { return FAnnounces; }

private:
    struct TCable {
        QString Path;
        std::shared_ptr<TEmulatedChip> Chip;
    };
    THidInterfaceFacts FactsOf(const TCable& Cable) const;

    mutable std::mutex FLock;
    std::vector<TCable> FCables;
    std::atomic<bool> FAnnounces { true };
};
