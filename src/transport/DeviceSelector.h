#pragma once
// The one way the program reaches the meter's cable: lists both bridge
// models, picks the device (asking only when there is a choice), owns the
// open backend and passes writes to it.
#include "Device.h"

#include <functional>
#include <memory>

class TDeviceSelector;

// Asks which device to open when more than one could be: given the CH9329
// and the CP2110 devices present, returns the chosen path, "" when cancelled.
// The chooser dialog lives apart, so this class needs no widgets.
using TDeviceChooser = std::function<QString(TDeviceSelector& Selector,
    const THIDDeviceInfoList& CH9329Devices, const THIDDeviceInfoList& CP2110Devices)>;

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
    bool Write(const uint8_t* Data, int32_t Len);
    uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData);

    // The decision: the only device present, the user's choice, or the empty record.
    THIDDeviceInfo SelectDevice();
    // Without a chooser, a choice between devices opens none.
    void SetChooser(TDeviceChooser c) { FChooser = std::move(c); }

    QString Version() const { return QStringLiteral("1.02"); }
    THIDDeviceInfo ActiveDevice() const;
    bool Actived() const;
    TDevice* Device() const { return FDevice.get(); }

    bool AutoRead() const { return FAutoRead; }
    void SetAutoRead(bool v) { FAutoRead = v; }
    uint16_t CH9329VID() const { return FCH9329VID; }
    void SetCH9329VID(uint16_t v) { FCH9329VID = v; }
    uint16_t CH9329PID() const { return FCH9329PID; }
    void SetCH9329PID(uint16_t v) { FCH9329PID = v; }
    uint16_t CP2110VID() const { return FCP2110VID; }
    void SetCP2110VID(uint16_t v) { FCP2110VID = v; }
    uint16_t CP2110PID() const { return FCP2110PID; }
    void SetCP2110PID(uint16_t v) { FCP2110PID = v; }
    uint32_t Baudrate() const { return FBaudrate; }
    void SetBaudrate(uint32_t v) { FBaudrate = v; }
    uint32_t ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(uint32_t v) { FReadTimeout = v; }
    uint32_t WriteTimeout() const { return FWriteTimeout; }
    void SetWriteTimeout(uint32_t v) { FWriteTimeout = v; }

    const TNotifyEvent& OnOpened() const { return FOnOpened; }
    void SetOnOpened(TNotifyEvent v) { FOnOpened = std::move(v); }
    const TNotifyEvent& OnClosed() const { return FOnClosed; }
    void SetOnClosed(TNotifyEvent v) { FOnClosed = std::move(v); }
    const TReadDataEvent& OnReadyRead() const { return FOnReadyRead; }
    void SetOnReadyRead(TReadDataEvent v) { FOnReadyRead = std::move(v); }
    const TDeviceInfoEvent& OnArrived() const { return FOnArrived; }
    void SetOnArrived(TDeviceInfoEvent v) { FOnArrived = std::move(v); }
    const TDeviceInfoEvent& OnRemoved() const { return FOnRemoved; }
    void SetOnRemoved(TDeviceInfoEvent v) { FOnRemoved = std::move(v); }

signals:
    // The open device's LinkSilent.
    void LinkSilent(QObject* Sender);

private:
    std::unique_ptr<TDevice> FDevice;
    TDeviceChooser FChooser;
    TNotifyEvent FOnClosed;
    TDeviceInfoEvent FOnRemoved;
    TNotifyEvent FOnOpened;
    TReadDataEvent FOnReadyRead;
    TDeviceInfoEvent FOnArrived;
    uint16_t FCH9329PID = 0xE429;
    uint16_t FCH9329VID = 0x1A86;
    uint16_t FCP2110PID = 0xEA80;
    uint16_t FCP2110VID = 0x10C4;
    uint32_t FBaudrate = 9600;
    uint32_t FReadTimeout = 100;
    uint32_t FWriteTimeout = 100;
    bool FAutoRead = true;
};
