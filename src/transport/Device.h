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
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

struct TDataBuff {
    uint8_t Data[1028] = {};
    uint32_t Len = 0;
};

// A change of a chip's stored setting, put to the user before it is made.
struct TStoredSettingChange {
    THIDDeviceInfo Device;
    QByteArray Read; // the block as read from the chip
    QByteArray Write; // the block that would be written
    uint32_t FromBaud = 0;
    uint32_t ToBaud = 0;
};
// True: write it. Not set: nothing is ever written.
using TStoredSettingQuestion = std::function<bool(const TStoredSettingChange&)>;
// One line for a capture or a log: where, which rates, both blocks in hex.
QString StoredSettingNote(const TStoredSettingChange& Change);

// What a device opens with. The selector hands its own to every device it
// creates.
struct TDeviceSettings {
    bool AutoRead = true;
    uint32_t Baudrate = 9600;
    uint32_t ReadTimeout = 100; // ms
    uint32_t WriteTimeout = 100; // ms
    // Asked before a chip's stored setting (what the cable keeps across
    // plug-ins) is written; without it the setting is left as it is.
    TStoredSettingQuestion ConfirmStoredSetting;
};

// The events of bridge devices, all raised on the GUI thread. A device
// raises them on an object of its own unless it is given a shared one: the
// selector gives its one to every device it creates, so a listener connects
// once for every connection.
class TDeviceEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Sender: the device.
    void OnOpened(QObject* Sender);
    void OnClosed(QObject* Sender);
    // One chunk as read, in order; the bytes are valid during the call only.
    void OnReadyRead(const uint8_t* Data, int32_t Length);
    void OnArrived(const THIDDeviceInfo& Info);
    void OnRemoved(const THIDDeviceInfo& Info);
    // The chip's stored setting was written on opening (before OnOpened):
    // the chip applies it only at its next plug-in.
    void StoredSettingWritten(const TStoredSettingChange& Change);
};

// Chunks read and not yet handed to the GUI thread, for one connection. The
// hand-overs posted for it hold it too, so one that runs after Close finds
// it closed and delivers nothing.
struct TChunkQueue {
    // Beyond this the reader waits for the GUI thread: over 15 minutes of the
    // meter's traffic, reached only by a replay that runs as fast as it can.
    static constexpr size_t MaxBytes = size_t(1) << 20;
    // Chunks handed over per turn of the event loop, so it keeps turning.
    static constexpr int ChunksPerTurn = 64;
    std::mutex Lock;
    std::condition_variable Space;
    std::deque<std::vector<uint8_t>> Chunks;
    size_t Bytes = 0;
    bool Posted = false; // a hand-over is on its way to the GUI thread
    bool Closed = false;
};

class TDevice;

class TReadThread : public QThread {
    Q_OBJECT
public:
    TReadThread(TDevice* Device, std::shared_ptr<TChunkQueue> Queue, uint32_t ReadTimeout);
    ~TReadThread() override;
    // Ends the loop; cuts an idle wait short.
    void Terminate();
    // Ends an idle wait early (the device just became active).
    void Wake();
    // How often the loop has settled into its idle wait.
    int IdleWaits() const { return FIdleWaits; }

    // Failed reads in a row after which the device counts as gone.
    static constexpr int FailuresBeforeGone = 3;

protected:
    void run() override; // Execute

private:
    void Queue();

    TDevice* FDevice;
    std::shared_ptr<TChunkQueue> FQueue;
    uint32_t FReadTimeout;
    std::mutex FLock;
    std::condition_variable FCond;
    bool FStop = false;
    bool FWake = false;
    std::atomic<int> FIdleWaits { 0 };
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
    // Any thread. The whole of Data goes out under the device's lock, so a
    // write never runs into a close and two threads' frames never interleave.
    [[nodiscard]] bool Write(const uint8_t* Data, int32_t Len);
    // Write, then one Read; only without the read loop (AutoRead off).
    uint32_t Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData);
    virtual bool Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout) = 0;
    // One read into ReadBuff; true when bytes came. Read thread (or Query).
    virtual bool Read() = 0;
    virtual bool IsSameVidPid(const THIDDeviceInfo& Info) const;
    virtual bool IsSupported(const THIDDeviceInfo& Info) const;
    virtual bool IsActiveDevice(const THIDDeviceInfo& Info) const;

    bool Actived() const { return FActived.load(); }
    const THIDDeviceInfo& ActiveDevice() const { return FActiveDevice; }
    bool IsRunning() const { return FIsRunning; }
    uint16_t VID() const { return FVID; }
    uint16_t PID() const { return FPID; }
    // Taken on Open; changes reach the next Open.
    TDeviceSettings& Settings() { return FSettings; }
    const TDeviceSettings& Settings() const { return FSettings; }
    TDeviceEvents* Events() const { return FEvents; }
    // This open wrote the chip's stored setting.
    bool StoredSettingWritten() const { return FStoredSettingChanged; }
    // Raise the events on Events instead of an own object (not owned; null
    // goes back to the own one).
    void SetEvents(TDeviceEvents* Events);

    const TDataBuff& ReadBuff() const { return FReadBuff; }
    // The running read loop, or null.
    const TReadThread* ReadThread() const { return FReadThread.get(); }
    // Bytes read and not handed over yet.
    size_t PendingBytes() const;

protected:
    // What every backend does once its chip handle is open: the base's open,
    // the UART configuration, then active and OnOpened; on failure the chip
    // is released again.
    bool FinishOpen(const THIDDeviceInfo& dev);
    // What every backend's Close does: no write from here on, end the read
    // loop and drop what it read, release the chip, then OnClosed. Nothing
    // when not open.
    void CloseChip();
    // Lets go of the backend's chip handles (read loop ended, no write running).
    virtual void Release() { }
    // Writes Data to the chip; called under the device's lock while active.
    [[nodiscard]] virtual bool WriteChip(const uint8_t* Data, int32_t Len) = 0;
    // Called from Config when the chip's stored setting was rewritten.
    void StoredSettingChanged(const TStoredSettingChange& Change);
    // The devices of the enumeration that Supported accepts, stamped Model.
    static THIDDeviceInfoList ListDevices(const std::function<bool(const THIDDeviceInfo&)>& Supported, TDeviceModel Model);

    TDeviceSettings FSettings;
    TGUIDList FGUIDS;
    uint16_t FVID = 0;
    uint16_t FPID = 0;
    std::atomic<bool> FActived { false };
    bool FIsRunning = false;
    TUSBPNPDetector* FUSBPNPDetector = nullptr; // child object
    THIDDeviceInfo FActiveDevice;
    TDataBuff FReadBuff;
    // Set by Read when the chip reported an error rather than a time-out.
    bool FReadFailed = false;

private:
    friend class TReadThread;
    void HandleArrived(const THIDDeviceInfo& Info);
    void HandleRemoved(const THIDDeviceInfo& Info);
    // GUI thread: hands over the queued chunks of one connection, in order.
    void Deliver(const std::shared_ptr<TChunkQueue>& Queue);
    void PostDeliver(const std::shared_ptr<TChunkQueue>& Queue);
    // GUI thread: the read loop keeps failing. Where no removal will be
    // announced, the device is taken for unplugged.
    void ReadsFailing(const std::shared_ptr<TChunkQueue>& Queue);

    TDeviceEvents* FEvents;
    TDeviceEvents* FOwnEvents;
    std::mutex FIoLock; // FActived changes and every write and release
    std::shared_ptr<TChunkQueue> FQueue;
    std::unique_ptr<TReadThread> FReadThread;
    bool FStoredSettingChanged = false;
};
