#pragma once
// The record describing one HID interface and the bridge models.
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <vector>

enum TDeviceModel : uint8_t { DMCH9329 = 0, DMCP2110 = 1, DMVISA = 2 };

struct THIDDeviceInfo {
    // Upper-cased path: the key every comparison in the transport uses.
    QString DevicePath;
    QString DeviceDesc;
    QString HardwareID;
    QString PhysName;
    QString Manufacture;
    QString Product;
    QString SerialNumber;
    QString IndexedString;
    QString EnumName;
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t FeatureReportByteLength = 0;
    int32_t Index = 0;
    TDeviceModel Model = DMCH9329;
    QVariant Reserved;
    // The path as the system spells it. Linux paths are case-sensitive, so
    // devices are opened by this one, never by the upper-cased DevicePath.
    QString OpenPath;

    bool operator==(const THIDDeviceInfo&) const = default;
};

using THIDDeviceInfoList = std::vector<THIDDeviceInfo>;

// The HID device interface class; the only class that yields devices here.
inline const QUuid GUID_DEVINTERFACE_HID { QStringLiteral("{4D1E55B2-F16F-11CF-88CB-001111000030}") };

using TGUIDList = std::vector<QUuid>;

// Upper-cases ASCII letters only, as the device paths and ids are compared.
QString UpperAscii(const QString& s);
// "10C4:EA80"
QString HidIds(const THIDDeviceInfo& Info);
