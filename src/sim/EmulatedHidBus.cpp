#include "EmulatedHidBus.h"

#include "transport/HidHotplug.h"

#include <algorithm>

namespace {
// A handle on a chip; closing it leaves the chip as it is.
class TEmulatedHandle : public THidPort {
public:
    explicit TEmulatedHandle(std::shared_ptr<TEmulatedChip> Chip)
        : FChip(std::move(Chip))
    {
    }
    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override { return FChip->ReadInput(Buffer, Size, TimeoutMs); }
    int WriteOutput(const uint8_t* Data, size_t Size) override { return FChip->WriteOutput(Data, Size); }
    int GetFeature(uint8_t* Data, size_t Size) override { return FChip->GetFeature(Data, Size); }
    int SendFeature(const uint8_t* Data, size_t Size) override { return FChip->SendFeature(Data, Size); }
    bool GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel) override { return FChip->GetAttributes(Vid, Pid, Rel); }
    QString GetString(THidString Which) override { return FChip->GetString(Which); }
    std::optional<uint16_t> FeatureReportByteLength() override { return FChip->FeatureReportByteLength(); }

private:
    std::shared_ptr<TEmulatedChip> FChip;
};

const QLatin1String Prefix("sim:");
// Numbers unique across buses, so two buses never list the same path.
std::atomic<int> g_next { 1 };
}

TEmulatedChip::TEmulatedChip(std::shared_ptr<TUartPeer> Peer, const TEmulatedChipFacts& Facts)
    : FPeer(std::move(Peer))
    , FFacts(Facts)
{
}

bool TEmulatedChip::GetAttributes(uint16_t& Vid, uint16_t& Pid, uint16_t& Rel)
{
    if (!Present())
        return false;
    Vid = FFacts.VendorID;
    Pid = FFacts.ProductID;
    Rel = FFacts.Release;
    return true;
}

QString TEmulatedChip::GetString(THidString Which)
{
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

int TEmulatedChip::ReadUart(uint8_t* Data, size_t Max, int TimeoutMs)
{
    if (!Present())
        return -1;
    const size_t n = FPeer->ToHost(Data, Max, std::max(TimeoutMs, 0));
    return Present() ? int(n) : -1;
}

QString TEmulatedHidBus::AddCable(const std::shared_ptr<TEmulatedChip>& Chip, bool Announce)
{
    THidInterfaceFacts facts;
    QString path;
    {
        std::lock_guard lock(FLock);
        path = Prefix + QLatin1String(Chip->Kind()) + QLatin1Char(':') + QString::number(g_next++);
        FCables.push_back({ path, Chip });
        facts = FactsOf(FCables.back());
    }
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
        if (it == FCables.end() || !it->Chip->Present())
            return false;
        it->Chip->SetPresent(false);
        facts = FactsOf(*it);
    }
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
    return { Cable.Path, Cable.Chip->VendorID(), Cable.Chip->ProductID(), Cable.Chip->Release(),
        QStringLiteral("/devices/virtual/zr417a/") + Cable.Path.mid(Prefix.size()).replace(QLatin1Char(':'), QLatin1Char('-')) };
}

std::vector<THidInterfaceFacts> TEmulatedHidBus::Enumerate()
{
    std::lock_guard lock(FLock);
    std::vector<THidInterfaceFacts> result;
    for (const auto& c : FCables)
        if (c.Chip->Present())
            result.push_back(FactsOf(c));
    return result;
}

// Case-sensitive, as every Linux path: an upper-cased path opens nothing.
bool TEmulatedHidBus::OwnsPath(const QString& Path) const { return Chip(Path) != nullptr; }

std::unique_ptr<THidPort> TEmulatedHidBus::Open(const QString& Path)
{
    const auto chip = Chip(Path);
    if (!chip || !chip->Present() || chip->Denied())
        return nullptr;
    return std::make_unique<TEmulatedHandle>(chip);
}

bool TEmulatedHidBus::PermissionDenied(const QString& Path) const
{
    const auto chip = Chip(Path);
    return chip && chip->Present() && chip->Denied();
}
