#include "HidapiPort.h"

#include "ReportDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <hidapi/hidapi.h>

#include <mutex>

namespace {
bool InitHidapi()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = hid_init() == 0; });
    return ok;
}

QString PhysNameOf(const QString& Path)
{
    const QString dev = HidrawSysfsDevice(Path);
    const QString real = QFileInfo(dev).canonicalFilePath();
    return real.isEmpty() ? Path : real;
}
}

QString HidrawSysfsDevice(const QString& NodePath)
{
    return QStringLiteral("/sys/class/hidraw/%1/device").arg(QFileInfo(NodePath).fileName());
}

THidapiPort::THidapiPort(hid_device_* Device, QString Path)
    : FDevice(Device)
    , FPath(std::move(Path))
{
}

THidapiPort::~THidapiPort() { hid_close(FDevice); }

int THidapiPort::ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs)
{
    return hid_read_timeout(FDevice, Buffer, Size, TimeoutMs);
}

int THidapiPort::WriteOutput(const uint8_t* Data, size_t Size) { return hid_write(FDevice, Data, Size); }

int THidapiPort::GetFeature(uint8_t* Data, size_t Size) { return hid_get_feature_report(FDevice, Data, Size); }

int THidapiPort::SendFeature(const uint8_t* Data, size_t Size)
{
    return hid_send_feature_report(FDevice, Data, Size);
}

bool THidapiPort::GetAttributes(uint16_t& VendorID, uint16_t& ProductID, uint16_t& Release)
{
    const hid_device_info* info = hid_get_device_info(FDevice);
    if (!info)
        return false;
    VendorID = info->vendor_id;
    ProductID = info->product_id;
    Release = info->release_number;
    return true;
}

QString THidapiPort::GetString(THidString Which)
{
    // 130 UTF-16 units, the size the strings are read with elsewhere.
    wchar_t buf[131] = {};
    int rc = -1;
    switch (Which) {
    case THidString::Manufacturer: rc = hid_get_manufacturer_string(FDevice, buf, 130); break;
    case THidString::Product: rc = hid_get_product_string(FDevice, buf, 130); break;
    case THidString::SerialNumber: rc = hid_get_serial_number_string(FDevice, buf, 130); break;
    case THidString::Indexed1: rc = hid_get_indexed_string(FDevice, 1, buf, 130); break;
    }
    if (rc < 0)
        return {};
    buf[130] = 0;
    return QString::fromWCharArray(buf);
}

std::optional<uint16_t> THidapiPort::FeatureReportByteLength()
{
    QFile f(HidrawSysfsDevice(FPath) + QStringLiteral("/report_descriptor"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray desc = f.read(4096); // HID caps descriptors at 4 KiB
    return ::FeatureReportByteLength(reinterpret_cast<const uint8_t*>(desc.constData()), size_t(desc.size()));
}

std::vector<THidInterfaceFacts> THidapiBus::Enumerate()
{
    std::vector<THidInterfaceFacts> result;
    if (!InitHidapi())
        return result;
    hid_device_info* list = hid_enumerate(0, 0);
    QSet<QString> seen;
    // hidapi lists one entry per top-level usage; an interface counts once.
    for (const hid_device_info* d = list; d; d = d->next) {
        if (!d->path)
            continue;
        const QString path = QString::fromLocal8Bit(d->path);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        result.push_back({ path, d->vendor_id, d->product_id, d->release_number, PhysNameOf(path) });
    }
    hid_free_enumeration(list);
    return result;
}

bool THidapiBus::OwnsPath(const QString& Path) const { return Path.startsWith(QLatin1String("/dev/")); }

std::unique_ptr<THidPort> THidapiBus::Open(const QString& Path)
{
    if (!InitHidapi())
        return nullptr;
    hid_device* dev = hid_open_path(Path.toLocal8Bit().constData());
    if (!dev)
        return nullptr;
    return std::make_unique<THidapiPort>(dev, Path);
}
