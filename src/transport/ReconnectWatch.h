#pragma once
// Notices when the cable in use is pulled out and comes back, and opens it
// again on request or, with AutoReconnect, by itself.
//
// "Back" means the same path, or the same bridge model at a new path when it
// is the only bridge present (a cable plugged into another port). A serial
// number, where both records carry one, must match too.
#include "HIDGlobal.h"

#include <QObject>
#include <QTimer>

class TDeviceSelector;

class TReconnectWatch : public QObject {
    Q_OBJECT
public:
    enum class TState {
        Idle, // connected, or nothing to come back to
        Lost, // the cable in use was pulled out
        Back, // it is back; Reconnect opens it
    };

    // Not every machine announces arrivals (no udev): while a cable is lost
    // the bridges are also listed at this period.
    static constexpr int PollMs = 1000;

    explicit TReconnectWatch(TDeviceSelector* Selector, QObject* parent = nullptr);

    void SetPollInterval(int Ms) { FPoll.setInterval(Ms); }

    bool AutoReconnect() const { return FAutoReconnect; }
    // On: a cable that comes back is opened at once (also one back already).
    void SetAutoReconnect(bool v);
    TState State() const { return FState; }
    // The cable last in use, and where it came back.
    const THIDDeviceInfo& LastDevice() const { return FLast; }
    const THIDDeviceInfo& FoundDevice() const { return FFound; }

    // The user disconnected: nothing is waited for any more.
    void Forget();
    // Opens the cable that came back; true when it is open.
    bool Reconnect();
    // Looks for the lost cable now.
    void Check();

signals:
    void StateChanged(TState State);
    void Reconnected();
    // Opening the cable that came back failed; it is waited for again.
    void ReconnectFailed();

private:
    void Opened();
    void Removed(const THIDDeviceInfo& Info);
    void SetState(TState s);
    bool SameBridge(const THIDDeviceInfo& a, const THIDDeviceInfo& b) const;

    TDeviceSelector* FSelector;
    THIDDeviceInfo FLast;
    THIDDeviceInfo FFound;
    TState FState = TState::Idle;
    bool FAutoReconnect = false;
    bool FReconnecting = false;
    QTimer FPoll;
};
