#pragma once
// The one way the program reaches the meter's cable: lists both bridge
// models, picks the device (asking only when there is a choice), owns the
// open backend and passes writes to it.
#include "Device.h"

#include <functional>
#include <memory>
#include <mutex>

class TDeviceSelector;

// Asks which device to open when more than one could be: given the CH9329
// and the CP2110 devices present, returns the chosen path as the system
// spells it, "" when cancelled. The chooser dialog lives apart, so this class
// needs no widgets.
using TDeviceChooser = std::function<QString(TDeviceSelector& Selector,
    const THIDDeviceInfoList& CH9329Devices, const THIDDeviceInfoList& CP2110Devices)>;

// Why the last Open found nothing to open.
enum class TOpenFailure {
    None,
    NoDevice, // no bridge present, or nothing chosen
    PermissionDenied, // a known bridge is present but may not be opened by this user
    OpenFailed, // the chip refused to open or to be configured
};

class TDeviceSelector : public QObject {
    Q_OBJECT
public:
    explicit TDeviceSelector(QObject* AOwner = nullptr);
    ~TDeviceSelector() override;

    THIDDeviceInfoList GetDevices(TDeviceModel DeviceModel);
    THIDDeviceInfoList GetDevices();
    bool Open();
    bool Open(const THIDDeviceInfo& DevInfo);
    void Close();
    // Any thread: a write from another thread meets either the open device
    // or none, never one being closed.
    [[nodiscard]] bool Write(const uint8_t* Data, int32_t Len);
    uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData);

    // The decision: the only device present when it is a confirmed one, the
    // user's choice, or the empty record.
    THIDDeviceInfo SelectDevice();
    // The ids are one of the two known bridges'. A CH9329 is also listed by
    // its reports alone, whatever its ids; such an interface may be any
    // vendor's device and is opened only when the user picks it.
    bool Confirmed(const THIDDeviceInfo& Info) const;
    // The interfaces with a known bridge's ids that this user may not open,
    // as far as they can be described unopened (no strings, no report sizes).
    THIDDeviceInfoList DeniedDevices() const;

    QString Version() const { return QStringLiteral("1.02"); }
    THIDDeviceInfo ActiveDevice() const;
    bool Actived() const;
    TDevice* Device() const { return FDevice.get(); }
    TOpenFailure LastFailure() const { return FLastFailure; }

    // Handed to every device this selector creates.
    TDeviceSettings& Settings() { return FSettings; }
    const TDeviceSettings& Settings() const { return FSettings; }
    // Every device this selector creates raises its events here.
    TDeviceEvents* Events() const { return FEvents; }
    // Without a chooser, a choice between devices opens none.
    void SetChooser(TDeviceChooser c) { FChooser = std::move(c); }

    uint16_t CH9329VID() const { return FCH9329VID; }
    void SetCH9329VID(uint16_t v) { FCH9329VID = v; }
    uint16_t CH9329PID() const { return FCH9329PID; }
    void SetCH9329PID(uint16_t v) { FCH9329PID = v; }
    uint16_t CP2110VID() const { return FCP2110VID; }
    void SetCP2110VID(uint16_t v) { FCP2110VID = v; }
    uint16_t CP2110PID() const { return FCP2110PID; }
    void SetCP2110PID(uint16_t v) { FCP2110PID = v; }

private:
    std::mutex FDeviceLock; // FDevice, against a writer on another thread
    std::unique_ptr<TDevice> FDevice;
    TDeviceEvents* FEvents;
    TDeviceSettings FSettings;
    TDeviceChooser FChooser;
    TOpenFailure FLastFailure = TOpenFailure::None;
    uint16_t FCH9329PID = 0xE429;
    uint16_t FCH9329VID = 0x1A86;
    uint16_t FCP2110PID = 0xEA80;
    uint16_t FCP2110VID = 0x10C4;
};
