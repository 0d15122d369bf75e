/*
 * Follows the selector's open, removal and arrival events through three states. An open records
 * the device as FLast and goes Idle. A removal of that device, once the selector is no longer
 * active, goes Lost and starts the poll timer. Check, run by the timer or after each arrival,
 * moves to Back when a matching bridge is listed, and Reconnect opens it through the selector,
 * going back to Lost if that fails.
 */
#include "ReconnectWatch.h"

#include "DeviceSelector.h"

TReconnectWatch::TReconnectWatch(TDeviceSelector* Selector, QObject* parent)
    : QObject(parent)
    , FSelector(Selector)
{
    FPoll.setInterval(PollMs);
    connect(&FPoll, &QTimer::timeout, this, &TReconnectWatch::Check);
    const TDeviceEvents* events = FSelector->Events();
    connect(events, &TDeviceEvents::OnOpened, this, &TReconnectWatch::Opened);
    connect(events, &TDeviceEvents::OnRemoved, this, &TReconnectWatch::Removed);
    // The arrival comes from inside the dropped device, which opening the
    // cable again frees: look once that call has returned.
    connect(events, &TDeviceEvents::OnArrived, this,
        [this] { QMetaObject::invokeMethod(this, &TReconnectWatch::Check, Qt::QueuedConnection); });
}

void TReconnectWatch::SetAutoReconnect(bool v)
{
    FAutoReconnect = v;
    // Turning it on while a cable is already Back opens it from the event loop, after this setter
    // has returned.
    if (v && FState == TState::Back)
        QMetaObject::invokeMethod(this, [this] { Reconnect(); }, Qt::QueuedConnection);
}

void TReconnectWatch::SetState(TState s)
{
    // The timer is set before the equality test, so entering Lost again restarts the period; only
    // a real change is signalled.
    if (s == TState::Lost)
        FPoll.start();
    else
        FPoll.stop();
    if (s == FState)
        return;
    FState = s;
    emit StateChanged(s);
}

void TReconnectWatch::Forget()
{
    FLast = {};
    FFound = {};
    SetState(TState::Idle);
}

void TReconnectWatch::Opened()
{
    FLast = FSelector->ActiveDevice();
    FFound = {};
    SetState(TState::Idle);
}

void TReconnectWatch::Removed(const THIDDeviceInfo& Info)
{
    // With nothing opened since the last Forget, removals are ignored.
    if (FLast.DevicePath.isEmpty())
        return;
    // inUse means the open cable's path vanished and the selector no longer has it open; goneAgain
    // means the found cable vanished before it was reopened.
    const bool inUse = FState == TState::Idle && Info.DevicePath == FLast.DevicePath && !FSelector->Actived();
    const bool goneAgain = FState == TState::Back && Info.DevicePath == FFound.DevicePath;
    if (inUse || goneAgain) {
        FFound = {};
        SetState(TState::Lost);
    }
}

bool TReconnectWatch::SameBridge(const THIDDeviceInfo& a, const THIDDeviceInfo& b) const
{
    // A serial missing on either side matches any serial; only two differing serials tell bridges
    // apart.
    return a.Model == b.Model && a.VendorID == b.VendorID && a.ProductID == b.ProductID
        && (a.SerialNumber.isEmpty() || b.SerialNumber.isEmpty() || a.SerialNumber == b.SerialNumber);
}

void TReconnectWatch::Check()
{
    if (FState != TState::Lost || FSelector->Actived())
        return;
    THIDDeviceInfoList all = FSelector->GetDevices(DMCH9329);
    for (auto& d : FSelector->GetDevices(DMCP2110))
        all.push_back(std::move(d));
    const THIDDeviceInfo* found = nullptr;
    // CH9329 bridges are listed before CP2110 ones, and the last match in that order wins.
    for (const auto& d : all)
        if (d.DevicePath == FLast.DevicePath && SameBridge(d, FLast))
            found = &d;
    // At a new path only when there is nothing to choose between.
    if (!found && all.size() == 1 && SameBridge(all.front(), FLast))
        found = &all.front();
    if (!found)
        return;
    FFound = *found;
    SetState(TState::Back);
    if (FAutoReconnect)
        Reconnect();
}

bool TReconnectWatch::Reconnect()
{
    // Blocks a nested call while the selector's Open is still running.
    if (FState != TState::Back || FReconnecting)
        return false;
    FReconnecting = true;
    const bool ok = FSelector->Open(FFound);
    FReconnecting = false;
    if (ok) {
        emit Reconnected();
        return true;
    }
    // After a failure the found record is dropped and polling resumes, so the next Check looks
    // again.
    FFound = {};
    SetState(TState::Lost);
    emit ReconnectFailed();
    return false;
}
