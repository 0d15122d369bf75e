/*
 * Implements the system bus. Enumerate walks the hidraw class folder under the sysfs root without
 * opening anything: it reads vendor and product from each node's uevent file, and the release from
 * the nearest bcdDevice file above it. Open passes the node path to hidapi and pairs the handle
 * with the node's sysfs folder. THidapiPort forwards reports and strings to hidapi, while the
 * feature-report length and the report descriptor are read from the sysfs report_descriptor file.
 * hid_init runs once per process, on the first Open.
 */
#include "HidapiPort.h"

#include "HidHotplug.h"
#include "ReportDescriptor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <hidapi/hidapi.h>

#include <cerrno>
#include <mutex>

#include <unistd.h>

namespace {
bool InitHidapi()
{
    static std::once_flag once;
    static bool ok = false;
    // call_once makes concurrent first opens run hid_init only once; a failure is remembered, and
    // every later Open returns null.
    std::call_once(once, [] { ok = hid_init() == 0; });
    return ok;
}

// "key=value" lines of a uevent file.
QHash<QByteArray, QByteArray> ReadUevent(const QString& File)
{
    QHash<QByteArray, QByteArray> values;
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    // At most 64 KiB is read. A line with no '=' or starting with '=' is skipped; values are
    // trimmed, keys are not.
    for (const QByteArray& line : f.read(64 * 1024).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    return values;
}

}

bool ParseHidId(const QByteArray& Text, uint16_t& Vid, uint16_t& Pid)
{
    // Needs exactly three fields and ignores the first. "0003:000010C4:0000EA80" gives 0x10C4 and
    // 0xEA80; empty text gives one field and fails.
    const QList<QByteArray> parts = Text.split(':');
    if (parts.size() != 3)
        return false;
    bool okV = false, okP = false;
    const uint v = parts[1].toUInt(&okV, 16), p = parts[2].toUInt(&okP, 16);
    // Bad hex or a field above 0xFFFF fails and leaves Vid and Pid unchanged.
    if (!okV || !okP || v > 0xFFFF || p > 0xFFFF)
        return false;
    Vid = uint16_t(v);
    Pid = uint16_t(p);
    return true;
}

namespace {
// The USB device's release number: bcdDevice of the first folder above the
// HID device that has one (none for a Bluetooth or virtual device).
uint16_t ReleaseAbove(const QString& Device, const QString& SysRoot)
{
    QDir dir(Device);
    // Climbs at most four folders and never above SysRoot; the first readable bcdDevice wins, its
    // hex text "0100" giving 0x0100.
    for (int up = 0; up < 4 && dir.cdUp() && dir.absolutePath().startsWith(SysRoot); ++up) {
        QFile f(dir.filePath(QStringLiteral("bcdDevice")));
        if (f.open(QIODevice::ReadOnly))
            return uint16_t(f.read(16).trimmed().toUInt(nullptr, 16));
    }
    return 0;
}
}

THidapiPort::THidapiPort(hid_device_* Device, QString SysfsDevice)
    : FDevice(Device)
    , FSysfsDevice(std::move(SysfsDevice))
{
}

THidapiPort::~THidapiPort() { hid_close(FDevice); }

int THidapiPort::ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs)
{
    // The deadline is fixed once, so a retry after a signal waits only for the time left. A
    // negative timeout means wait without limit.
    const QDeadlineTimer deadline(TimeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(TimeoutMs));
    for (;;) {
        // Cleared so that an EINTR left over from an earlier call is not mistaken for this one's.
        errno = 0;
        const int n = hid_read_timeout(FDevice, Buffer, Size, TimeoutMs);
        // Only -1 with EINTR loops; for example, 500 ms asked with 200 ms gone retries with 300. A
        // timeout of 0 or below is reused unchanged.
        if (n >= 0 || errno != EINTR)
            return n;
        // A signal cut the wait short; the device is fine.
        if (TimeoutMs > 0)
            TimeoutMs = int(std::max<qint64>(deadline.remainingTime(), 0));
    }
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
    // Only 130 units were offered to hidapi, so the last slot always ends the string, even when
    // hidapi filled every unit.
    buf[130] = 0;
    return QString::fromWCharArray(buf);
}

std::optional<uint16_t> THidapiPort::FeatureReportByteLength() { return FeatureReportByteLengthAt(FSysfsDevice); }

QByteArray THidapiPort::ReportDescriptor()
{
    QFile f(FSysfsDevice + QStringLiteral("/report_descriptor"));
    // Unlike FeatureReportByteLengthAt, an unreadable file gives an empty array, not an error.
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray(); // HID caps descriptors at 4 KiB
}

std::optional<uint16_t> THidapiPort::FeatureReportByteLengthAt(const QString& SysfsDevice)
{
    QFile f(SysfsDevice + QStringLiteral("/report_descriptor"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray desc = f.read(4096); // HID caps descriptors at 4 KiB
    // Null when the descriptor is malformed; 0 when it declares no feature report.
    return ::FeatureReportByteLength(reinterpret_cast<const uint8_t*>(desc.constData()), size_t(desc.size()));
}

THidapiBus::THidapiBus(QString SysRoot, QString DevRoot)
    : FSysRoot(std::move(SysRoot))
    , FDevRoot(std::move(DevRoot))
{
}

QString THidapiBus::SysfsDevice(const QString& NodePath) const
{
    return QStringLiteral("%1/class/hidraw/%2/device").arg(FSysRoot, QFileInfo(NodePath).fileName());
}

std::vector<THidInterfaceFacts> THidapiBus::Enumerate()
{
    std::vector<THidInterfaceFacts> result;
    QDir cls(FSysRoot + QStringLiteral("/class/hidraw"));
    QStringList nodes = cls.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    // hidraw2 before hidraw10: the order the kernel made them in.
    std::sort(nodes.begin(), nodes.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& node : nodes) {
        // The node path is built under DevRoot, which is exactly what OwnsPath accepts.
        const QString path = FDevRoot + QLatin1Char('/') + node;
        const QString device = SysfsDevice(path);
        THidInterfaceFacts f;
        f.Path = path;
        // A node that vanished while we looked has no uevent any more.
        if (!ParseHidId(ReadUevent(device + QStringLiteral("/uevent")).value("HID_ID"), f.VendorID, f.ProductID))
            continue;
        // Resolves the device symlink to the real device folder, so ReleaseAbove climbs the real
        // hierarchy; if the link can't be resolved, the link path itself is kept.
        const QString real = QFileInfo(device).canonicalFilePath();
        f.PhysName = real.isEmpty() ? device : real;
        f.Release = ReleaseAbove(f.PhysName, FSysRoot);
        result.push_back(f);
    }
    return result;
}

bool THidapiBus::PermissionDenied(const QString& Path) const
{
    // Only EACCES counts as denied; a missing node (ENOENT) or any other error gives false.
    return ::access(Path.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

// Creating the hotplug object on first use here needs the GUI thread.
bool THidapiBus::AnnouncesRemovals() const { return THidHotplug::Instance().UdevActive(); }

// The trailing slash keeps a root of "/dev" from owning "/devices/x".
bool THidapiBus::OwnsPath(const QString& Path) const { return Path.startsWith(FDevRoot + QLatin1Char('/')); }

std::unique_ptr<THidPort> THidapiBus::Open(const QString& Path)
{
    if (!InitHidapi())
        return nullptr;
    hid_device* dev = hid_open_path(Path.toLocal8Bit().constData());
    if (!dev)
        return nullptr;
    // The port takes the handle and closes it in its destructor.
    return std::make_unique<THidapiPort>(dev, SysfsDevice(Path));
}
