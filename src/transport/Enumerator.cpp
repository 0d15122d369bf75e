/*
 * Builds THIDDeviceInfo records from the HID bus enumeration. GetClassDevs makes a set only for
 * the HID interface class, and TEnumerator::GetDevices walks each requested class's set, fills the
 * enumeration facts through GetDeviceProperties, then opens each interface in GetInterfaceDetail.
 * A record is kept only when that open, the attribute read and the feature report length all
 * succeed. Paths are kept both as spelled, for opening, and upper-cased, for comparison.
 */
#include "Enumerator.h"

QString HidIds(const THIDDeviceInfo& Info)
{
    // Four zero-padded hex digits each, upper-cased: vendor 0x10c4 and product 0xea80 give
    // "10C4:EA80", and 0x1f gives "001F".
    return QStringLiteral("%1:%2").arg(Info.VendorID, 4, 16, QLatin1Char('0')).arg(Info.ProductID, 4, 16, QLatin1Char('0')).toUpper();
}

QString UpperAscii(const QString& s)
{
    QString r = s;
    // Only ASCII a to z change; any other character stays as it is.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

std::optional<THidDeviceSet> GetClassDevs(const QUuid& Guid)
{
    // Any other class yields no set, and GetDevices skips it.
    if (Guid != GUID_DEVINTERFACE_HID)
        return std::nullopt;
    return THidDeviceSet { THidBuses::Enumerate() };
}

THIDDeviceInfoList TEnumerator::GetDevices(const TGUIDList& GUIDS)
{
    THIDDeviceInfoList result;
    for (const QUuid& guid : GUIDS) {
        const auto set = GetClassDevs(guid);
        if (!set)
            continue;
        for (size_t i = 0; i < set->Devices.size(); ++i) {
            THIDDeviceInfo info;
            GetDeviceProperties(info, *set, i, DBT_DEVICEARRIVAL);
            // Properties are filled first, but an interface whose detail fails is dropped.
            if (GetInterfaceDetail(info, *set, i))
                result.push_back(info);
        }
    }
    return result;
}

QString GetRegistryProperty(const THidDeviceSet& Set, size_t Device, uint32_t Property)
{
    // An index past the set gives an empty string.
    if (Device >= Set.Devices.size())
        return {};
    const THidInterfaceFacts& f = Set.Devices[Device];
    switch (Property) {
    case SPDRP_HARDWAREID: return UpperAscii(MakeHardwareID(f.VendorID, f.ProductID, f.Release));
    case SPDRP_PHYSICAL_DEVICE_OBJECT_NAME: return UpperAscii(f.PhysName);
    default: return {};
    }
}

bool GetDeviceProperties(THIDDeviceInfo& Info, const THidDeviceSet& Set, size_t Device, uint32_t Event)
{
    Info.HardwareID = GetRegistryProperty(Set, Device, SPDRP_HARDWAREID);
    // PhysName is set only on arrival; DeviceDesc and EnumName are set from the same property for
    // every event.
    if (Event == DBT_DEVICEARRIVAL)
        Info.PhysName = GetRegistryProperty(Set, Device, SPDRP_PHYSICAL_DEVICE_OBJECT_NAME);
    Info.DeviceDesc = GetRegistryProperty(Set, Device, SPDRP_PHYSICAL_DEVICE_OBJECT_NAME);
    Info.EnumName = Info.DeviceDesc;
    // The ids come as numbers; the hardware ID above is only for reading.
    if (Device < Set.Devices.size()) {
        Info.VendorID = Set.Devices[Device].VendorID;
        Info.ProductID = Set.Devices[Device].ProductID;
    }
    return true;
}

bool GetInterfaceDetail(THIDDeviceInfo& Info, const THidDeviceSet& Set, size_t Interface)
{
    if (Interface >= Set.Devices.size())
        return false;
    const QString path = Set.Devices[Interface].Path;
    Info.OpenPath = path;
    Info.DevicePath = UpperAscii(path);
    const auto port = THidBuses::Open(path);
    if (!port)
        return false;
    uint16_t vid = 0, pid = 0, rev = 0;
    // Only success counts here; the record keeps the enumeration's ids.
    if (!port->GetAttributes(vid, pid, rev))
        return false;
    // Each string is read into 130 UTF-16 units, the terminator included.
    const auto text = [&port](THidString which) { return port->GetString(which).left(129); };
    Info.Manufacture = text(THidString::Manufacturer);
    Info.Product = text(THidString::Product);
    Info.SerialNumber = text(THidString::SerialNumber);
    Info.IndexedString = text(THidString::Indexed1);
    const auto feature = port->FeatureReportByteLength();
    // No feature report length: the interface is dropped.
    if (!feature)
        return false;
    Info.FeatureReportByteLength = *feature;
    return true;
}
