/*
 * TDevice is the base that each bridge backend builds on. A backend opens its chip, and FinishOpen
 * then runs the base Open, which creates a fresh chunk queue and, with AutoRead, starts a read
 * thread. FinishOpen then applies Config and marks the device active. The read thread calls the
 * backend's Read, copies each result into the bounded shared queue and posts Deliver, which emits
 * OnReadyRead on the GUI thread in batches. CloseChip clears the active flag under FIoLock so no
 * write is in progress, stops the thread, then releases the handles. A run of consecutive read
 * failures is reported back as a removal when the bus does not announce removals itself.
 */
#include "Device.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

QString StoredSettingNote(const TStoredSettingChange& Change)
{
    return QStringLiteral("stored setting written to %1 (%2): %3 -> %4 baud; read %5; written %6")
        .arg(Change.Device.OpenPath, HidIds(Change.Device))
        .arg(Change.FromBaud)
        .arg(Change.ToBaud)
        .arg(QString::fromLatin1(Change.Read.toHex(' ').toUpper()), QString::fromLatin1(Change.Write.toHex(' ').toUpper()));
}

TReadThread::TReadThread(TDevice* Device, std::shared_ptr<TChunkQueue> Queue, uint32_t ReadTimeout)
    : FDevice(Device)
    , FQueue(std::move(Queue))
    , FReadTimeout(ReadTimeout)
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
        std::lock_guard lock(FLock);
        FStop = true;
    }
    FCond.notify_all();
}

void TReadThread::Wake()
{
    {
        std::lock_guard lock(FLock);
        FWake = true;
    }
    FCond.notify_all();
}

void TReadThread::run()
{
    // At least 1 ms, so a read time-out of 0 still makes failed reads wait instead of spinning.
    const auto timeout = std::chrono::milliseconds(std::max<uint32_t>(FReadTimeout, 1));
    int failures = 0;
    for (;;) {
        {
            std::lock_guard lock(FLock);
            if (FStop)
                return;
        }
        const auto start = std::chrono::steady_clock::now();
        if (FDevice->Read()) {
            failures = 0;
            Queue();
            continue;
        }
        if (!FDevice->FReadFailed)
            failures = 0;
        else if (++failures == FailuresBeforeGone) {
            const std::shared_ptr<TChunkQueue> queue = FQueue;
            TDevice* device = FDevice;
            QMetaObject::invokeMethod(FDevice, [device, queue] { device->ReadsFailing(queue); }, Qt::QueuedConnection);
        }
        // Never spin: a read that failed at once (device not yet active, or
        // gone) waits out its time-out, unless Close or activation cuts it short.
        std::unique_lock lock(FLock);
        ++FIdleWaits;
        // The deadline counts from before Read, so an iteration lasts about one read time-out in
        // all, including the time Read itself took.
        FCond.wait_until(lock, start + timeout, [this] { return FStop || FWake; });
        // Consumes the wake; a later Wake sets the flag again.
        FWake = false;
    }
}

void TReadThread::Queue()
{
    // A copy into the queue: the loop reads on at once, whatever the GUI
    // thread is busy with (the kernel keeps only 64 reports for a reader).
    std::vector<uint8_t> chunk(FDevice->FReadBuff.Data, FDevice->FReadBuff.Data + FDevice->FReadBuff.Len);
    bool post = false;
    {
        std::unique_lock lock(FQueue->Lock);
        // Blocks while the queue already holds MaxBytes or more. The check comes before adding, so
        // one chunk may take Bytes past the limit.
        FQueue->Space.wait(lock, [this] { return FQueue->Closed || FQueue->Bytes < TChunkQueue::MaxBytes; });
        // Close sets Closed and notifies Space, so a blocked reader ends here and its chunk is
        // dropped.
        if (FQueue->Closed)
            return;
        FQueue->Bytes += chunk.size();
        FQueue->Chunks.push_back(std::move(chunk));
        // Only the first chunk after Deliver cleared Posted posts a delivery; later chunks are
        // handed over by that same delivery.
        post = !FQueue->Posted;
        FQueue->Posted = true;
    }
    if (post)
        FDevice->PostDeliver(FQueue);
}

TDevice::TDevice(uint16_t Vid, uint16_t Pid)
    : FVID(Vid)
    , FPID(Pid)
    , FEvents(new TDeviceEvents(this))
    , FOwnEvents(FEvents)
{
    FGUIDS.push_back(GUID_DEVINTERFACE_HID);
    FUSBPNPDetector = new TUSBPNPDetector(FGUIDS, this);
    connect(FUSBPNPDetector, &TUSBPNPDetector::OnArrived, this, &TDevice::HandleArrived);
    connect(FUSBPNPDetector, &TUSBPNPDetector::OnRemoved, this, &TDevice::HandleRemoved);
    FActiveDevice = THIDDeviceInfo {};
}

TDevice::~TDevice()
{
    // The backend has closed already; this only makes sure no thread outlives us.
    FReadThread.reset();
}

// Null restores the device's own events object.
void TDevice::SetEvents(TDeviceEvents* Events) { FEvents = Events ? Events : FOwnEvents; }

THIDDeviceInfoList TDevice::ListDevices(const std::function<bool(const THIDDeviceInfo&)>& Supported, TDeviceModel Model)
{
    THIDDeviceInfoList result;
    for (auto& info : TEnumerator::GetDevices({ GUID_DEVINTERFACE_HID }))
        if (Supported(info)) {
            info.Model = Model;
            result.push_back(std::move(info));
        }
    return result;
}

THIDDeviceInfoList TDevice::GetDevices()
{
    THIDDeviceInfoList result;
    for (const auto& info : TEnumerator::GetDevices(FGUIDS))
        if (IsSupported(info))
            result.push_back(info);
    return result;
}

bool TDevice::FinishOpen(const THIDDeviceInfo& dev)
{
    // The backend's handles are already open, so Release drops them when the base Open refuses.
    if (!TDevice::Open(dev)) {
        Release();
        return false;
    }
    // Reset before Config, so the flag reports only a change made by this open.
    FStoredSettingChanged = false;
    // Closing the base first stops the read thread, so Release never frees handles that the thread
    // is using.
    if (!Config(FSettings.Baudrate, FSettings.ReadTimeout, FSettings.WriteTimeout)) {
        TDevice::Close();
        Release();
        return false;
    }
    {
        std::lock_guard lock(FIoLock);
        FActived = true;
    }
    // The thread may be waiting out a time-out after reads failed while inactive; Wake lets it
    // read at once.
    if (FReadThread)
        FReadThread->Wake();
    emit FEvents->OnOpened(this);
    return true;
}

void TDevice::CloseChip()
{
    // A second Close, including the one from the destructor, does nothing.
    if (!FActived)
        return;
    {
        std::lock_guard lock(FIoLock); // waits for a write in progress
        FActived = false;
    }
    // The thread is stopped before the handles it reads from are released.
    TDevice::Close();
    {
        std::lock_guard lock(FIoLock);
        Release();
    }
    emit FEvents->OnClosed(this);
}

void TDevice::StoredSettingChanged(const TStoredSettingChange& Change)
{
    FStoredSettingChanged = true;
    emit FEvents->StoredSettingWritten(Change);
}

bool TDevice::Open(const THIDDeviceInfo& dev)
{
    if (FActived)
        return false;
    FActiveDevice = dev;
    // Each open gets a new queue. A Deliver still queued for the old one finds it Closed, and
    // ReadsFailing ignores it.
    FQueue = std::make_shared<TChunkQueue>();
    if (FSettings.AutoRead) {
        FReadThread = std::make_unique<TReadThread>(this, FQueue, FSettings.ReadTimeout);
        FReadThread->start();
    }
    return true;
}

void TDevice::Close()
{
    if (FQueue) {
        // Whatever was read and not handed over yet is dropped with the connection.
        std::lock_guard lock(FQueue->Lock);
        FQueue->Closed = true;
        FQueue->Chunks.clear();
        FQueue->Bytes = 0;
    }
    // Notified after the lock is released; wakes a read thread blocked in Queue so it can see
    // Closed.
    if (FQueue)
        FQueue->Space.notify_all(); // a reader waiting for room
    if (FReadThread) {
        // Terminate, then wait: the thread may still be inside Read for up to its read time-out.
        FReadThread->Terminate();
        FReadThread->wait();
        FReadThread.reset();
    }
    FActiveDevice = THIDDeviceInfo {};
}

bool TDevice::Write(const uint8_t* Data, int32_t Len)
{
    std::lock_guard lock(FIoLock);
    // FActived is checked under the same lock CloseChip takes, so a write never starts after
    // deactivation.
    return FActived && WriteChip(Data, Len);
}

uint32_t TDevice::Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData)
{
    // The loop reads into the same buffer.
    if (!FActived || FReadThread)
        return 0;
    if (!Write(SendData, SendLen) || !Read())
        return 0;
    RecData.assign(FReadBuff.Data, FReadBuff.Data + FReadBuff.Len);
    return FReadBuff.Len;
}

size_t TDevice::PendingBytes() const
{
    if (!FQueue)
        return 0;
    std::lock_guard lock(FQueue->Lock);
    return FQueue->Bytes;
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

void TDevice::PostDeliver(const std::shared_ptr<TChunkQueue>& Queue)
{
    QMetaObject::invokeMethod(this, [this, Queue] { Deliver(Queue); }, Qt::QueuedConnection);
}

void TDevice::Deliver(const std::shared_ptr<TChunkQueue>& Queue)
{
    // A handler may close this device, open it again or even free it.
    const QPointer<TDevice> self(this);
    // After ChunksPerTurn chunks the loop breaks and reposts itself, so other queued events run
    // between batches.
    for (int n = 0;; ++n) {
        std::vector<uint8_t> chunk;
        {
            std::lock_guard lock(Queue->Lock);
            if (Queue->Closed || Queue->Chunks.empty()) {
                // Cleared under the lock, so the next chunk the reader adds posts a fresh
                // delivery.
                Queue->Posted = false;
                return;
            }
            if (n == TChunkQueue::ChunksPerTurn)
                break; // the rest on the next turn, after what else waits
            chunk = std::move(Queue->Chunks.front());
            Queue->Chunks.pop_front();
            Queue->Bytes -= chunk.size();
        }
        // Wakes a read thread waiting for room.
        Queue->Space.notify_one();
        emit FEvents->OnReadyRead(chunk.data(), int32_t(chunk.size()));
        // The handler freed the device; no member may be touched.
        if (!self)
            return;
    }
    PostDeliver(Queue);
}

void TDevice::ReadsFailing(const std::shared_ptr<TChunkQueue>& Queue)
{
    // Ignored for a queue from an earlier open, and for buses that announce removals, where
    // HandleRemoved takes over.
    if (Queue != FQueue || !FActived || THidBuses::AnnouncesRemovals(FActiveDevice.OpenPath))
        return;
    // Copied because Close clears FActiveDevice.
    const THIDDeviceInfo gone = FActiveDevice;
    Close();
    emit FEvents->OnRemoved(gone);
}

void TDevice::HandleArrived(const THIDDeviceInfo& Info)
{
    if (IsSupported(Info))
        emit FEvents->OnArrived(Info);
}

void TDevice::HandleRemoved(const THIDDeviceInfo& Info)
{
    // Matched by ids, since a removed interface can no longer tell its feature
    // length, and by path, so a cable with other ids is noticed too.
    const bool open = FActived && IsActiveDevice(Info);
    // An event for neither the open interface nor these ids concerns another device.
    if (!open && !IsSameVidPid(Info))
        return;
    if (open)
        Close();
    emit FEvents->OnRemoved(Info);
}
