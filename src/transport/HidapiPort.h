#pragma once
// The machine's own HID interfaces: hidapi (hidraw backend) for the
// interfaces and their reports, sysfs for what hidapi does not tell.
#include "HidPort.h"

struct hid_device_;

class THidapiPort : public THidPort {
public:
    // SysfsDevice: the interface's sysfs folder, for its report descriptor.
    THidapiPort(hid_device_* Device, QString SysfsDevice);
    ~THidapiPort() override;
    THidapiPort(const THidapiPort&) = delete;
    THidapiPort& operator=(const THidapiPort&) = delete;

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override;
    [[nodiscard]] int WriteOutput(const uint8_t* Data, size_t Size) override;
    int GetFeature(uint8_t* Data, size_t Size) override;
    [[nodiscard]] int SendFeature(const uint8_t* Data, size_t Size) override;
    bool GetAttributes(uint16_t& VendorID, uint16_t& ProductID, uint16_t& Release) override;
    QString GetString(THidString Which) override;
    std::optional<uint16_t> FeatureReportByteLength() override;
    QByteArray ReportDescriptor() override;
    // From the report descriptor in an interface's sysfs folder.
    static std::optional<uint16_t> FeatureReportByteLengthAt(const QString& SysfsDevice);

private:
    hid_device_* FDevice;
    QString FSysfsDevice;
};

// Lists the hidraw nodes from sysfs, opens them with hidapi.
// HID_ID of a uevent, "0003:000010C4:0000EA80" (bus, vendor, product).
bool ParseHidId(const QByteArray& Text, uint16_t& Vid, uint16_t& Pid);

class THidapiBus : public THidBus {
public:
    // The roots of sysfs and of the device nodes; tests give a fake tree.
    explicit THidapiBus(QString SysRoot = QStringLiteral("/sys"), QString DevRoot = QStringLiteral("/dev"));

    std::vector<THidInterfaceFacts> Enumerate() override;
    bool OwnsPath(const QString& Path) const override;
    std::unique_ptr<THidPort> Open(const QString& Path) override;
    bool PermissionDenied(const QString& Path) const override;
    // Only while a udev daemon runs.
    bool AnnouncesRemovals() const override;

    // sysfs folder of a hidraw node ("/dev/hidraw3" -> "/sys/class/hidraw/hidraw3/device").
    QString SysfsDevice(const QString& NodePath) const;

private:
    QString FSysRoot;
    QString FDevRoot;
};
