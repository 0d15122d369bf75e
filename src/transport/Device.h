#pragma once
// The bridge device base: open/close lifecycle, the read loop and the
// hand-over of every chunk to the GUI thread, reaction to plug and unplug.
#include "Enumerator.h"
#include "HIDGlobal.h"
#include "USBPNPDetector.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

struct TDataBuff {
    uint8_t Data[1028] = {};
    uint32_t Len = 0;
};

class TDevice;

// State shared by the read thread and the hand-overs it posts; it outlives
// the thread so a hand-over still queued after Close finds it and does nothing.
struct THandOver {
    std::mutex Lock;
    std::condition_variable Cond;
    bool Stop = false; // Close asked the loop to end
    bool Pending = false; // a chunk waits for the GUI thread
    bool Wake = false; // the device became active
    uint64_t Seq = 0;
};

class TReadThread : public QThread {
    Q_OBJECT
public:
    explicit TReadThread(TDevice* Device);
    ~TReadThread() override;
    // Ends the loop: cancels a hand-over in progress and any idle wait.
    void Terminate();
    // Ends an idle wait early (the device just became active).
    void Wake();

protected:
    void run() override; // Execute

private:
    void HandOver();

    TDevice* FDevice;
    std::shared_ptr<THandOver> FState;
};

class TDevice : public QObject {
    Q_OBJECT
public:
    TDevice(uint16_t Vid, uint16_t Pid);
    // Backends call their own Close in their destructors: a virtual call made
    // here would no longer reach them.
    ~TDevice() override;
    TDevice(const TDevice&) = delete;
    TDevice& operator=(const TDevice&) = delete;

    virtual THIDDeviceInfoList GetDevices();
    virtual bool Init() = 0;
    virtual bool Open(const THIDDeviceInfo& dev);
    virtual void Close();
    virtual bool Write(const uint8_t* Data, int32_t Len) = 0;
    virtual uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData) = 0;
    virtual bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) = 0;
    virtual bool Read() = 0;
    virtual bool IsSameVidPid(const THIDDeviceInfo& Info) const;
    virtual bool IsSupported(const THIDDeviceInfo& Info) const;
    virtual bool IsActiveDevice(const THIDDeviceInfo& Info) const;

    bool Actived() const { return FActived.load(); }
    const THIDDeviceInfo& ActiveDevice() const { return FActiveDevice; }
    bool AutoRead() const { return FAutoRead; }
    void SetAutoRead(bool v) { FAutoRead = v; }
    bool IsRunning() const { return FIsRunning; }
    uint32_t Baudrate() const { return FBaudrate; }
    void SetBaudrate(uint32_t v) { FBaudrate = v; }
    uint32_t ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(uint32_t v) { FReadTimeout = v; }
    uint32_t WriteTimeout() const { return FWriteTimeout; }
    void SetWriteTimeout(uint32_t v) { FWriteTimeout = v; }
    uint16_t VID() const { return FVID; }
    uint16_t PID() const { return FPID; }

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

    const TDataBuff& ReadBuff() const { return FReadBuff; }

    // How long an open link may stay silent after the chip's stored setting
    // was changed before LinkSilent is raised.
    int SilenceTimeout() const { return FSilenceTimer.interval(); }
    void SetSilenceTimeout(int ms) { FSilenceTimer.setInterval(ms); }

signals:
    // The chip's stored UART setting was changed on opening and nothing has
    // arrived since: the chip applies the setting only at its next plug-in.
    void LinkSilent(QObject* Sender);

protected:
    // What every backend does once its chip handle is open: the base's open,
    // the UART configuration, then active and OnOpened; on failure the chip
    // is released again.
    bool FinishOpen(const THIDDeviceInfo& dev);
    // What every backend's Close does: end the read loop, release the chip,
    // then inactive and OnClosed. Nothing when not open.
    void CloseChip();
    // Lets go of the backend's chip handle.
    virtual void Release() { }
    // Called from Config when the chip's stored setting was rewritten.
    void StoredSettingChanged() { FStoredSettingChanged = true; }

    // Backends mark the device active once configured; this also wakes the loop.
    void SetActived(bool v);
    void DoOpened();
    void DoClosed();

    uint32_t FBaudrate = 9600;
    uint32_t FReadTimeout = 100;
    uint32_t FWriteTimeout = 100;
    bool FAutoRead = true;
    TGUIDList FGUIDS;
    uint16_t FVID = 0;
    uint16_t FPID = 0;
    std::atomic<bool> FActived { false };
    bool FIsRunning = false;
    TUSBPNPDetector* FUSBPNPDetector = nullptr; // child object
    TEnumerator* FEnumerator = nullptr; // child object
    THIDDeviceInfo FActiveDevice;
    TDataBuff FWriteBuff;
    TDataBuff FReadBuff;
    bool FIsStop = false;
    std::unique_ptr<TReadThread> FReadThread;

private:
    friend class TReadThread;
    void HandleArrived(const THIDDeviceInfo& Info);
    void HandleRemoved(const THIDDeviceInfo& Info);
    void RaiseReadyRead();

    TNotifyEvent FOnOpened;
    TNotifyEvent FOnClosed;
    TReadDataEvent FOnReadyRead;
    TDeviceInfoEvent FOnArrived;
    TDeviceInfoEvent FOnRemoved;
    bool FStoredSettingChanged = false;
    QTimer FSilenceTimer;
};
