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

// An emulated bridge chip: a THidPort whose UART side talks to a TUartPeer.
// Shared by every handle opened on it, as a real chip is.
class TEmulatedChip : public THidPort {
public:
    explicit TEmulatedChip(std::shared_ptr<TUartPeer> Peer)
        : FPeer(std::move(Peer))
    {
    }
    virtual uint16_t VendorID() const = 0;
    virtual uint16_t ProductID() const = 0;
    virtual uint16_t Release() const = 0;
    // The bus's path family ("cp2110" gives "sim:cp2110:1").
    virtual const char* Kind() const = 0;

    bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override
    {
        if (!Present())
            return false;
        Vid = VendorID();
        Pid = ProductID();
        Rel = Release();
        return true;
    }

    // Unplugged: every call fails, as on a vanished device. SetPresent alone
    // is a device that vanished without notice; PowerUp is a plug-in.
    bool Present() const { return FPresent; }
    void SetPresent(bool v) { FPresent = v; }
    // The chip gets power (listed on a bus, or plugged back in): it starts
    // from what it keeps across power-off.
    virtual void PowerUp() { FPresent = true; }
    TUartPeer& Peer() const { return *FPeer; }

protected:
    std::shared_ptr<TUartPeer> FPeer;
    std::atomic<bool> FPresent { true };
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

    std::vector<THidInterfaceFacts> Enumerate() override;
    bool OwnsPath(const QString& Path) const override;
    std::unique_ptr<THidPort> Open(const QString& Path) override;

private:
    struct TCable {
        QString Path;
        std::shared_ptr<TEmulatedChip> Chip;
    };
    THidInterfaceFacts FactsOf(const TCable& Cable) const;

    mutable std::mutex FLock;
    std::vector<TCable> FCables;
};
