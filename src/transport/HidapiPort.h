#pragma once
// The machine's own HID interfaces: hidapi (hidraw backend) for the
// interfaces and their reports, sysfs for what hidapi does not tell.
#include "HidPort.h"

struct hid_device_;

class THidapiPort : public THidPort {
public:
    THidapiPort(hid_device_* Device, QString Path);
    ~THidapiPort() override;
    THidapiPort(const THidapiPort&) = delete;
    THidapiPort& operator=(const THidapiPort&) = delete;

    int ReadInput(uint8_t* Buffer, size_t Size, int TimeoutMs) override;
    int WriteOutput(const uint8_t* Data, size_t Size) override;
    int GetFeature(uint8_t* Data, size_t Size) override;
    int SendFeature(const uint8_t* Data, size_t Size) override;
    bool GetAttributes(uint16_t& VendorID, uint16_t& ProductID, uint16_t& Release) override;
    QString GetString(THidString Which) override;
    std::optional<uint16_t> FeatureReportByteLength() override;

private:
    hid_device_* FDevice;
    QString FPath;
};

class THidapiBus : public THidBus {
public:
    std::vector<THidInterfaceFacts> Enumerate() override;
    bool OwnsPath(const QString& Path) const override;
    std::unique_ptr<THidPort> Open(const QString& Path) override;
};

// sysfs folder of a hidraw node ("/dev/hidraw3" -> "/sys/class/hidraw/hidraw3/device").
QString HidrawSysfsDevice(const QString& NodePath);
