#pragma once
// Emulated USB-HID-to-UART cables: chips that behave, report by report, like
// the real bridges, and a bus that lists them beside the machine's own HID
// interfaces and can pull them out and plug them back in.
#include "sim/UartPeer.h"
#include "transport/HidPort.h"
#include "transport/ReportDescriptor.h"

#include <atomic>
#include <condition_variable>
#include <deque>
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

// A vendor-defined report descriptor declaring these reports, 8-bit fields.
QByteArray VendorReportDescriptor(const std::vector<THidReportSize>& Reports);

// An emulated bridge chip: a THidPort whose UART side talks to a TUartPeer.
// Its ReadInput is the chip's next input report on the wire. Handles opened
// on it see what the kernel's hidraw gives each open file: a queue of its
// own that gets a copy of every input report arriving while it is open (at
// most KernelReports waiting; further ones are lost for that handle). A
// report is fetched from the chip when a handle waits for one. Thread-safe.
class TEmulatedChip : public THidPort {
public:
    TEmulatedChip(std::shared_ptr<TUartPeer> Peer, const TEmulatedChipFacts& Facts);

    static constexpr size_t KernelReports = 64;
    // The reports waiting for one open handle.
    struct THandleQueue {
        std::deque<std::vector<uint8_t>> Reports;
    };
    void Attach(THandleQueue* Queue);
    void Detach(THandleQueue* Queue);
    // An open handle's read: its own next report, fetching from the chip
    // when none waits.
    int ReadInputFor(THandleQueue& Queue, uint8_t* Buffer, size_t Size, int TimeoutMs);

    // Output and feature reports sent to the chip through any handle, and
    // feature reports asked of it: a program that only reads leaves the
    // first two alone.
    int OutputReportsSent() const { return FOutputsSent; }
    int FeatureReportsSent() const { return FFeaturesSent; }
    int FeatureReportsRead() const { return FFeaturesRead; }
    void CountOutput() { ++FOutputsSent; }
    void CountFeatureSent() { ++FFeaturesSent; }
    void CountFeatureRead() { ++FFeaturesRead; }

    uint16_t VendorID() const { return FFacts.VendorID; }
    uint16_t ProductID() const { return FFacts.ProductID; }
    uint16_t Release() const { return FFacts.Release; }
    const char* Kind() const { return FFacts.Kind; }

    bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override;
    QString GetString(THidString Which) override;
    std::optional<uint16_t> FeatureReportByteLength() override;
    // The chip's reports as its descriptor declares them.
    QByteArray ReportDescriptor() override { return VendorReportDescriptor(Reports()); }
    virtual std::vector<THidReportSize> Reports() const { return {}; }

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
    // The rate the chip's UART is set to now; 0 when the chip has none.
    virtual uint32_t UartBaud() const { return 0; }
    // Bytes from the meter as the chip's UART receives them: up to Max,
    // waiting at most TimeoutMs for the first. Garbage when the chip's rate
    // is not the meter's. -1 once unplugged.
    int ReadUart(uint8_t* Data, size_t Max, int TimeoutMs);
    // Bytes to the meter, as its UART receives them.
    void WriteUart(const uint8_t* Data, size_t Size);
    // Drops what the UART received and has not reported yet.
    void PurgeReceived();

    std::shared_ptr<TUartPeer> FPeer;

private:
    TEmulatedChipFacts FFacts;
    std::atomic<bool> FPresent { true };
    std::atomic<bool> FDenied { false };
    std::atomic<int> FOutputsSent { 0 };
    std::atomic<int> FFeaturesSent { 0 };
    std::atomic<int> FFeaturesRead { 0 };

    std::mutex FHandlesLock;
    std::condition_variable FHandlesCond;
    std::vector<THandleQueue*> FHandles;
    bool FFetching = false; // one handle fetches at a time, so copies keep their order

    std::mutex FUartLock;
    std::deque<uint8_t> FReceived; // characters received at a wrong rate, not yet reported
};

class TEmulatedHidBus : public THidBus {
public:
    // Lists the chip as "sim:<kind>:<n>" and returns that path. Announce:
    // also raise the arrival, as when a cable is plugged in later.
    // Label: what the chooser calls the cable (empty: "Simulated meter").
    QString AddCable(const std::shared_ptr<TEmulatedChip>& Chip, bool Announce = false, const QString& Label = {});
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
    QString Describe(const QString& Path) const override;

private:
    struct TCable {
        QString Path;
        std::shared_ptr<TEmulatedChip> Chip;
        QString Label;
    };
    THidInterfaceFacts FactsOf(const TCable& Cable) const;

    mutable std::mutex FLock;
    std::vector<TCable> FCables;
    std::atomic<bool> FAnnounces { true };
};
