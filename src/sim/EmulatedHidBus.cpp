/*
 * Emulates a bus of HID cables, each a "sim:" path, a label and a chip, and makes them appear and
 * disappear through the hotplug posts. Open gives each caller its own handle whose queue the chip
 * holds. ReadInputFor lets one handle at a time fetch the chip's next input report and copies it
 * into every attached queue, so each open handle sees each report. ReadUart and WriteUart pass
 * bytes straight to the peer when both ends run the same rate, else through UartReceive with the
 * two rates.
 */
#include "EmulatedHidBus.h"

#include "UartLine.h"

#include "transport/HidHotplug.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
// A handle on a chip (an open hidraw file); closing it leaves the chip as it is.
class TEmulatedHandle : public THidPort {
public:
    explicit TEmulatedHandle(std::shared_ptr<TEmulatedChip> Chip)
        : FChip(std::move(Chip))
    {
        // Only reports fetched after this call reach the queue; earlier ones are not replayed.
        FChip->Attach(&FQueue);
    }
    // Detach takes the same lock the fetch holds while filling queues, so no report is pushed into
    // this queue once it is gone.
    ~TEmulatedHandle() override { FChip->Detach(&FQueue); }
    // The chip keeps FQueue's address, so a handle must be neither copied nor moved.
    TEmulatedHandle(const TEmulatedHandle&) = delete;
    TEmulatedHandle& operator=(const TEmulatedHandle&) = delete;

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override
    {
        return FChip->ReadInputFor(FQueue, Buffer, Size, TimeoutMs);
    }
    int WriteOutput(const uint8_t* Data, size_t Size) override
    {
        // Counted before the chip sees the report, whether or not the chip accepts it.
        FChip->CountOutput();
        return FChip->WriteOutput(Data, Size);
    }
    int GetFeature(uint8_t* Data, size_t Size) override
    {
        FChip->CountFeatureRead();
        return FChip->GetFeature(Data, Size);
    }
    int SendFeature(const uint8_t* Data, size_t Size) override
    {
        FChip->CountFeatureSent();
        return FChip->SendFeature(Data, Size);
    }
    bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override { return FChip->GetAttributes(Vid, Pid, Rel); }
    QString GetString(THidString Which) override { return FChip->GetString(Which); }
    std::optional<uint16_t> FeatureReportByteLength() override { return FChip->FeatureReportByteLength(); }
    QByteArray ReportDescriptor() override { return FChip->ReportDescriptor(); }

private:
    std::shared_ptr<TEmulatedChip> FChip;
    TEmulatedChip::THandleQueue FQueue;
};

// A path is Prefix, the chip's kind, ':' and a number, as "sim:cp2110:3".
const QLatin1String Prefix("sim:");
// Numbers unique across buses, so two buses never list the same path.
std::atomic<int> g_next { 1 };
}

QByteArray VendorReportDescriptor(const std::vector<THidReportSize>& Reports)
{
    // Usage page 0xFF00, usage 1, an application collection, logical range 0 to 255, 8-bit report
    // size.
    QByteArray d = QByteArray::fromHex("0600FF 0901 A101 1500 26FF00 7508"); // vendor page, application, bytes
    for (const THidReportSize& r : Reports) {
        // ID 0 adds no Report ID item, giving a descriptor without report IDs.
        if (r.ID)
            d += char(0x85), d += char(r.ID);
        // A two-byte count, low byte first: {'F', 0x50, 63} gives 85 50 96 3F 00 09 01 B1 02; any
        // kind other than 'I' or 'O' becomes a feature item.
        d += char(0x96), d += char(r.Bytes & 0xFF), d += char(r.Bytes >> 8); // report count
        d += char(0x09), d += char(0x01);
        d += char(r.Kind == 'I' ? 0x81 : r.Kind == 'O' ? 0x91 : 0xB1), d += char(0x02); // data, variable, absolute
    }
    d += char(0xC0);
    return d;
}

TEmulatedChip::TEmulatedChip(std::shared_ptr<TUartPeer> Peer, const TEmulatedChipFacts& Facts)
    : FPeer(std::move(Peer))
    , FFacts(Facts)
{
}

bool TEmulatedChip::GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel)
{
    // An unplugged chip answers false and leaves the three outputs untouched.
    if (!Present())
        return false;
    Vid = FFacts.VendorID;
    Pid = FFacts.ProductID;
    Rel = FFacts.Release;
    return true;
}

QString TEmulatedChip::GetString(THidString Which)
{
    // Answers even while unplugged; Indexed1 gives the manufacturer string.
    switch (Which) {
    case THidString::Manufacturer: return QString::fromLatin1(FFacts.Manufacturer);
    case THidString::Product: return QString::fromLatin1(FFacts.Product);
    case THidString::SerialNumber: return QString::fromLatin1(FFacts.SerialNumber);
    case THidString::Indexed1: return QString::fromLatin1(FFacts.Manufacturer);
    }
    return {};
}

std::optional<uint16_t> TEmulatedChip::FeatureReportByteLength()
{
    if (!Present())
        return std::nullopt;
    return FFacts.FeatureReportByteLength;
}

void TEmulatedChip::Attach(THandleQueue* Queue)
{
    std::lock_guard lock(FHandlesLock);
    FHandles.push_back(Queue);
}

void TEmulatedChip::Detach(THandleQueue* Queue)
{
    std::lock_guard lock(FHandlesLock);
    std::erase(FHandles, Queue);
}

int TEmulatedChip::ReadInputFor(THandleQueue& Queue, uint8_t* Buffer, size_t Size, int TimeoutMs)
{
    if (!Buffer || Size == 0)
        return -1;
    using Clock = std::chrono::steady_clock;
    // A negative timeout counts as zero; first still lets one pass reach the chip, so a zero
    // timeout polls once.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(TimeoutMs, 0));
    std::unique_lock lock(FHandlesLock);
    for (bool first = true;; first = false) {
        if (!Present())
            return -1;
        if (!Queue.Reports.empty()) {
            const std::vector<uint8_t> report = std::move(Queue.Reports.front());
            Queue.Reports.pop_front();
            const size_t n = std::min(Size, report.size());
            std::memcpy(Buffer, report.data(), n);
            return int(n);
        }
        const Clock::time_point now = Clock::now();
        if (!first && now >= deadline)
            return 0;
        // Another handle is fetching: wait until it notifies or time runs out, then look at the
        // queue again.
        if (FFetching) {
            FHandlesCond.wait_until(lock, deadline);
            continue;
        }
        // This handle fetches the chip's next report for every open handle.
        FFetching = true;
        // The lock is dropped for the chip read, which may wait the whole timeout; FFetching keeps
        // a second fetch from starting meanwhile.
        lock.unlock();
        uint8_t report[1 + 64] = {};
        // The time left, or 0 once past the deadline.
        const int wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::min(now, deadline)).count());
        const int n = ReadInput(report, sizeof report, wait);
        lock.lock();
        FFetching = false;
        if (n > 0) {
            // Every attached queue gets the report, this one included; a queue holding
            // KernelReports reports drops the new one.
            for (THandleQueue* q : FHandles)
                if (q->Reports.size() < KernelReports)
                    q->Reports.emplace_back(report, report + n);
        }
        FHandlesCond.notify_all();
        if (n < 0)
            return -1;
        // Otherwise the loop hands out the report just queued.
        if (n == 0 && Queue.Reports.empty())
            return 0; // the chip had nothing within the time
    }
}

int TEmulatedChip::ReadUart(uint8_t* Data, size_t Max, int TimeoutMs)
{
    if (!Present())
        return -1;
    const uint32_t line = FPeer->LineBaud();
    const uint32_t mine = UartBaud();
    // A rate of 0 on either side means unknown; then bytes pass as they are.
    if (line == 0 || mine == 0 || line == mine) {
        const size_t n = FPeer->ToHost(Data, Max, std::max(TimeoutMs, 0));
        return Present() ? int(n) : -1;
    }
    std::lock_guard lock(FUartLock);
    // The peer is read only when nothing is left over; a converted batch larger than Max is handed
    // out over several calls.
    if (FReceived.empty()) {
        uint8_t sent[64];
        const size_t n = FPeer->ToHost(sent, sizeof sent, std::max(TimeoutMs, 0));
        // For reading, the line's rate is the sender's and the chip's the receiver's; WriteUart
        // swaps them.
        const std::vector<uint8_t> got = UartReceive(sent, n, line, mine);
        FReceived.insert(FReceived.end(), got.begin(), got.end());
    }
    size_t n = 0;
    for (; n < Max && !FReceived.empty(); ++n) {
        Data[n] = FReceived.front();
        FReceived.pop_front();
    }
    // Presence is checked after the wait, as the cable may be pulled during it.
    return Present() ? int(n) : -1;
}

void TEmulatedChip::PurgeReceived()
{
    std::lock_guard lock(FUartLock);
    // Both the converted leftovers and the peer's waiting bytes are dropped.
    FReceived.clear();
    FPeer->Purge();
}

void TEmulatedChip::WriteUart(const uint8_t* Data, size_t Size)
{
    const uint32_t line = FPeer->LineBaud();
    const uint32_t mine = UartBaud();
    if (line == 0 || mine == 0 || line == mine) {
        FPeer->FromHost(Data, Size);
        return;
    }
    const std::vector<uint8_t> got = UartReceive(Data, Size, mine, line);
    if (!got.empty())
        FPeer->FromHost(got.data(), got.size());
}

QString TEmulatedHidBus::AddCable(const std::shared_ptr<TEmulatedChip>& Chip, bool Announce, const QString& Label)
{
    THidInterfaceFacts facts;
    QString path;
    {
        std::lock_guard lock(FLock);
        // g_next is shared by all buses and taken under FLock, so paths differ.
        path = Prefix + QLatin1String(Chip->Kind()) + QLatin1Char(':') + QString::number(g_next++);
        FCables.push_back({ path, Chip,
            Label.isEmpty() ? QCoreApplication::translate("TEmulatedHidBus", "Simulated meter") : Label });
        facts = FactsOf(FCables.back());
    }
    // The facts are copied under the lock; PowerUp and the arrival post follow outside it, in that
    // order.
    Chip->PowerUp();
    if (Announce)
        THidHotplug::Instance().PostArrived(facts);
    return path;
}

bool TEmulatedHidBus::Unplug(const QString& Path)
{
    THidInterfaceFacts facts;
    {
        std::lock_guard lock(FLock);
        const auto it = std::find_if(FCables.begin(), FCables.end(), [&](const TCable& c) { return c.Path == Path; });
        // Unknown or already unplugged: false. The cable stays listed, so Plug can bring it back
        // under the same path, while open handles' reads return -1.
        if (it == FCables.end() || !it->Chip->Present())
            return false;
        it->Chip->SetPresent(false);
        facts = FactsOf(*it);
    }
    // Plug and Unplug post only when FAnnounces is set; AddCable follows its Announce argument
    // instead.
    if (FAnnounces)
        THidHotplug::Instance().PostRemoved(facts);
    return true;
}

bool TEmulatedHidBus::Plug(const QString& Path)
{
    THidInterfaceFacts facts;
    {
        std::lock_guard lock(FLock);
        const auto it = std::find_if(FCables.begin(), FCables.end(), [&](const TCable& c) { return c.Path == Path; });
        if (it == FCables.end() || it->Chip->Present())
            return false;
        // Powers up under FLock, restoring the chip's power-up state before it is listed again.
        it->Chip->PowerUp();
        facts = FactsOf(*it);
    }
    if (FAnnounces)
        THidHotplug::Instance().PostArrived(facts);
    return true;
}

std::shared_ptr<TEmulatedChip> TEmulatedHidBus::Chip(const QString& Path) const
{
    std::lock_guard lock(FLock);
    for (const auto& c : FCables)
        if (c.Path == Path)
            return c.Chip;
    return nullptr;
}

THidInterfaceFacts TEmulatedHidBus::FactsOf(const TCable& Cable) const
{
    // "sim:cp2110:3" gives the device path "/devices/virtual/zr417a/cp2110-3".
    return { Cable.Path, Cable.Chip->VendorID(), Cable.Chip->ProductID(), Cable.Chip->Release(),
        QStringLiteral("/devices/virtual/zr417a/") + Cable.Path.mid(Prefix.size()).replace(QLatin1Char(':'), QLatin1Char('-')) };
}

std::vector<THidInterfaceFacts> TEmulatedHidBus::Enumerate()
{
    // Unplugged cables are left out of the list.
    std::lock_guard lock(FLock);
    std::vector<THidInterfaceFacts> result;
    for (const auto& c : FCables)
        if (c.Chip->Present())
            result.push_back(FactsOf(c));
    return result;
}

// Case-sensitive, as every Linux path: an upper-cased path opens nothing.
QString TEmulatedHidBus::Describe(const QString& Path) const
{
    // Gives the label of an unplugged cable too.
    std::lock_guard lock(FLock);
    for (const TCable& c : FCables)
        if (c.Path == Path)
            return c.Label;
    return {};
}

// True for an unplugged cable as well, since Chip ignores presence.
bool TEmulatedHidBus::OwnsPath(const QString& Path) const { return Chip(Path) != nullptr; }

std::unique_ptr<THidPort> TEmulatedHidBus::Open(const QString& Path)
{
    const auto chip = Chip(Path);
    // Null for an unknown, unplugged or denied cable; PermissionDenied tells the last case apart.
    if (!chip || !chip->Present() || chip->Denied())
        return nullptr;
    return std::make_unique<TEmulatedHandle>(chip);
}

bool TEmulatedHidBus::PermissionDenied(const QString& Path) const
{
    const auto chip = Chip(Path);
    // An unplugged denied cable reads as absent, not denied.
    return chip && chip->Present() && chip->Denied();
}
