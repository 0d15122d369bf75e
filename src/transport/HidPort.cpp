/*
 * Holds the process-wide list of buses and the optional report tap behind one mutex. Each
 * path-based call goes to the first bus in All() whose OwnsPath accepts the path. All() copies the
 * list under the lock, so buses are called without holding it, and the shared pointers keep each
 * listed bus alive while it is in use. A port opened while a tap is set is wrapped, so each of its
 * reports goes to whichever tap is current when the report passes.
 */
#include "HidPort.h"

#include "HidapiPort.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex g_lock;
std::vector<std::shared_ptr<THidBus>> g_buses;
bool g_systemEnabled = true;
std::shared_ptr<const THidReportTap> g_tap;

// Returns a copy of the pointer, so SetReportTap can replace the tap while a caller still runs the
// old one.
std::shared_ptr<const THidReportTap> Tap()
{
    std::lock_guard lock(g_lock);
    return g_tap;
}

// A port whose reports are told to the tap as they pass.
class TTappedPort : public THidPort {
public:
    TTappedPort(std::unique_ptr<THidPort> Port, QString Path)
        : FPort(std::move(Port))
        , FPath(std::move(Path))
    {
    }
    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override
    {
        // Only reports actually received are told; a timeout (0) or failure (-1) is not.
        const int n = FPort->ReadInput(Buffer, Size, TimeoutMs);
        if (n > 0)
            Tell("in", Buffer, size_t(n));
        return n;
    }
    int WriteOutput(const uint8_t* Data, size_t Size) override
    {
        // Told before the write, so the tap also sees writes that then fail.
        Tell("out", Data, Size);
        return FPort->WriteOutput(Data, Size);
    }
    int GetFeature(uint8_t* Data, size_t Size) override
    {
        const int n = FPort->GetFeature(Data, Size);
        // A successful get shows the answer including its ID byte; a failed one shows "get-failed"
        // with only Data[0], the report ID the caller set on entry. Nothing is told when Size is
        // 0.
        if (n > 0)
            Tell("get", Data, size_t(n));
        else if (Size > 0)
            Tell("get-failed", Data, 1);
        return n;
    }
    int SendFeature(const uint8_t* Data, size_t Size) override
    {
        Tell("set", Data, Size);
        return FPort->SendFeature(Data, Size);
    }
    bool GetAttributes(uint16_t& VendorID, uint16_t& ProductID, uint16_t& Release) override
    {
        return FPort->GetAttributes(VendorID, ProductID, Release);
    }
    QString GetString(THidString Which) override { return FPort->GetString(Which); }
    std::optional<uint16_t> FeatureReportByteLength() override { return FPort->FeatureReportByteLength(); }
    QByteArray ReportDescriptor() override { return FPort->ReportDescriptor(); }

private:
    void Tell(const char* Kind, const uint8_t* Data, size_t Size)
    {
        // A stored function that is itself empty is skipped.
        if (const auto tap = Tap(); tap && *tap)
            (*tap)(Kind, FPath, Data, Size);
    }
    std::unique_ptr<THidPort> FPort;
    QString FPath;
};

std::shared_ptr<THidBus> SystemBus()
{
    // Made once on first call and shared afterwards, so disabling and re-enabling the system bus
    // keeps the same object.
    static const auto bus = std::make_shared<THidapiBus>();
    return bus;
}
}

namespace THidBuses {
void Register(const std::shared_ptr<THidBus>& Bus)
{
    if (!Bus)
        return;
    std::lock_guard lock(g_lock);
    // A bus already in the list, compared by pointer, is not added twice.
    if (std::find(g_buses.begin(), g_buses.end(), Bus) == g_buses.end())
        g_buses.push_back(Bus);
}

void Unregister(const THidBus* Bus)
{
    std::lock_guard lock(g_lock);
    // Compares raw pointers, so the caller needs no shared pointer; an unknown pointer changes
    // nothing.
    std::erase_if(g_buses, [Bus](const auto& b) { return b.get() == Bus; });
}

void SetReportTap(THidReportTap Tap)
{
    std::lock_guard lock(g_lock);
    // An empty function is stored as null, so Tap() callers see no tap at all.
    g_tap = Tap ? std::make_shared<const THidReportTap>(std::move(Tap)) : nullptr;
}

void SetSystemBusEnabled(bool Enabled)
{
    std::lock_guard lock(g_lock);
    g_systemEnabled = Enabled;
}

std::vector<std::shared_ptr<THidBus>> All()
{
    std::lock_guard lock(g_lock);
    std::vector<std::shared_ptr<THidBus>> all;
    // The system bus comes first, so it wins any path that a registered bus also claims.
    if (g_systemEnabled)
        all.push_back(SystemBus());
    all.insert(all.end(), g_buses.begin(), g_buses.end());
    return all;
}

std::vector<THidInterfaceFacts> Enumerate()
{
    std::vector<THidInterfaceFacts> result;
    // Results are concatenated in All() order; a path listed by two buses appears twice.
    for (const auto& bus : All()) {
        auto part = bus->Enumerate();
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

namespace {
std::shared_ptr<THidBus> Owner(const QString& Path)
{
    // The first bus that claims the path is the only one asked.
    for (const auto& bus : All())
        if (bus->OwnsPath(Path))
            return bus;
    return nullptr;
}
}

std::unique_ptr<THidPort> Open(const QString& Path)
{
    const auto bus = Owner(Path);
    auto port = bus ? bus->Open(Path) : nullptr;
    // Only ports opened while a tap is set get wrapped; a port opened without one never reports,
    // even after a tap is set.
    if (port && Tap())
        return std::make_unique<TTappedPort>(std::move(port), Path);
    return port;
}

bool PermissionDenied(const QString& Path)
{
    const auto bus = Owner(Path);
    // An unowned path gives false here, false in AnnouncesRemovals and an empty string in
    // Describe.
    return bus && bus->PermissionDenied(Path);
}

bool AnnouncesRemovals(const QString& Path)
{
    const auto bus = Owner(Path);
    return bus && bus->AnnouncesRemovals();
}

QString Describe(const QString& Path)
{
    const auto bus = Owner(Path);
    return bus ? bus->Describe(Path) : QString();
}
}

QString MakeHardwareID(uint16_t VendorID, uint16_t ProductID, uint16_t Release)
{
    // Four upper-case hex digits, zero-padded: 0x1A is "001A", so (0x1234, 0xAB, 0x100) gives
    // "HID\VID_1234&PID_00AB&REV_0100".
    const auto hex4 = [](uint16_t v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("HID\\VID_%1&PID_%2&REV_%3").arg(hex4(VendorID), hex4(ProductID), hex4(Release));
}
