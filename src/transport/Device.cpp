#include "Device.h"

#include <algorithm>
#include <chrono>

TReadThread::TReadThread(TDevice* Device)
    : FDevice(Device)
    , FState(std::make_shared<THandOver>())
{
}

TReadThread::~TReadThread()
{
    Terminate();
    wait();
}

void TReadThread::Terminate()
{
    {
        std::lock_guard lock(FState->Lock);
        FState->Stop = true;
    }
    FState->Cond.notify_all();
}

void TReadThread::Wake()
{
    {
        std::lock_guard lock(FState->Lock);
        FState->Wake = true;
    }
    FState->Cond.notify_all();
}

void TReadThread::run()
{
    const auto timeout = std::chrono::milliseconds(std::max<uint32_t>(FDevice->ReadTimeout(), 1));
    for (;;) {
        {
            std::lock_guard lock(FState->Lock);
            if (FState->Stop)
                return;
        }
        const auto start = std::chrono::steady_clock::now();
        if (FDevice->Read()) {
            HandOver();
            continue;
        }
        // Never spin: a read that failed at once (device not yet active, or
        // gone) waits out its time-out, unless Close or activation cuts it short.
        std::unique_lock lock(FState->Lock);
        FState->Cond.wait_until(lock, start + timeout, [this] { return FState->Stop || FState->Wake; });
        FState->Wake = false;
    }
}

void TReadThread::HandOver()
{
    uint64_t seq = 0;
    {
        std::lock_guard lock(FState->Lock);
        if (FState->Stop)
            return;
        FState->Pending = true;
        seq = ++FState->Seq;
    }
    // The GUI thread runs the chunk while this thread waits, so the buffer is
    // never overwritten under the handler. Close cancels the wait instead of
    // waiting for the GUI thread, which may be the one closing.
    const std::shared_ptr<THandOver> state = FState;
    TDevice* device = FDevice;
    QMetaObject::invokeMethod(
        FDevice,
        [state, device, seq] {
            {
                std::lock_guard lock(state->Lock);
                if (state->Stop || !state->Pending || state->Seq != seq)
                    return; // cancelled by Close: never deliver after it
            }
            device->RaiseReadyRead();
            {
                std::lock_guard lock(state->Lock);
                if (state->Seq == seq)
                    state->Pending = false;
            }
            state->Cond.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(FState->Lock);
    FState->Cond.wait(lock, [this] { return !FState->Pending || FState->Stop; });
}

TDevice::TDevice(uint16_t Vid, uint16_t Pid)
    : FVID(Vid)
    , FPID(Pid)
{
    FAutoRead = true;
    FGUIDS.push_back(GUID_DEVINTERFACE_HID);
    FEnumerator = new TEnumerator(this);
    FUSBPNPDetector = new TUSBPNPDetector(FGUIDS, this);
    FUSBPNPDetector->SetOnArrived([this](const THIDDeviceInfo& i) { HandleArrived(i); });
    FUSBPNPDetector->SetOnRemoved([this](const THIDDeviceInfo& i) { HandleRemoved(i); });
    FActiveDevice = THIDDeviceInfo {};
    FSilenceTimer.setSingleShot(true);
    FSilenceTimer.setInterval(3000);
    connect(&FSilenceTimer, &QTimer::timeout, this, [this] {
        if (FActived)
            emit LinkSilent(this);
    });
}

TDevice::~TDevice()
{
    // The backend has closed already; this only makes sure no thread outlives us.
    FReadThread.reset();
}

THIDDeviceInfoList TDevice::GetDevices()
{
    THIDDeviceInfoList result;
    for (const auto& info : TEnumerator::GetDevices(FGUIDS))
        if (IsSupported(info))
            result.push_back(info);
    return result;
}

void TDevice::CloseChip()
{
    if (!FActived)
        return;
    FSilenceTimer.stop();
    TDevice::Close();
    Release();
    SetActived(false);
    DoClosed();
}

bool TDevice::FinishOpen(const THIDDeviceInfo& dev)
{
    if (!TDevice::Open(dev)) {
        Release();
        return false;
    }
    FStoredSettingChanged = false;
    if (Config(FBaudrate, FReadTimeout, FWriteTimeout)) {
        SetActived(true);
        if (FStoredSettingChanged)
            FSilenceTimer.start();
        DoOpened();
        return true;
    }
    TDevice::Close();
    Release();
    return false;
}

bool TDevice::Open(const THIDDeviceInfo& dev)
{
    if (FActived)
        return false;
    FActiveDevice = dev;
    if (FAutoRead) {
        FReadThread = std::make_unique<TReadThread>(this);
        FReadThread->start();
    }
    return true;
}

void TDevice::Close()
{
    if (FReadThread) {
        FReadThread->Terminate();
        FReadThread->wait();
        FReadThread.reset();
    }
    FActiveDevice = THIDDeviceInfo {};
}

bool TDevice::IsSameVidPid(const THIDDeviceInfo& Info) const
{
    return Info.VendorID == FVID && Info.ProductID == FPID;
}

bool TDevice::IsSupported(const THIDDeviceInfo& Info) const { return IsSameVidPid(Info); }

bool TDevice::IsActiveDevice(const THIDDeviceInfo& Info) const
{
    return Info.DevicePath == FActiveDevice.DevicePath;
}

void TDevice::SetActived(bool v)
{
    FActived = v;
    if (v && FReadThread)
        FReadThread->Wake();
}

void TDevice::DoOpened()
{
    if (const TNotifyEvent h = FOnOpened)
        h(this);
}

void TDevice::DoClosed()
{
    if (const TNotifyEvent h = FOnClosed)
        h(this);
}

void TDevice::RaiseReadyRead()
{
    FSilenceTimer.stop();
    // A copy: the handler may replace it or even free this device.
    if (const TReadDataEvent h = FOnReadyRead)
        h(FReadBuff.Data, int32_t(FReadBuff.Len));
}

void TDevice::HandleArrived(const THIDDeviceInfo& Info)
{
    if (IsSupported(Info))
        if (const TDeviceInfoEvent h = FOnArrived)
            h(Info);
}

void TDevice::HandleRemoved(const THIDDeviceInfo& Info)
{
    // Matched by ids: a removed interface can no longer tell its feature length.
    if (!IsSameVidPid(Info))
        return;
    if (FActived && IsActiveDevice(Info))
        Close();
    if (const TDeviceInfoEvent h = FOnRemoved)
        h(Info);
}
