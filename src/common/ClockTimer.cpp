/*
 * A TClockTimer forwards to its QTimer until a TVirtualClock becomes current. From then on, start
 * records a due time and registers with that clock. Advance fires the due timers in time order,
 * and timers due at the same moment fire in the order they were scheduled. The last virtual clock
 * created is the current one until it is destroyed.
 */
#include "ClockTimer.h"

#include <algorithm>

namespace {
TVirtualClock* GClock = nullptr;
}

TClockTimer::TClockTimer(QObject* parent)
    : QObject(parent)
{
    connect(&FTimer, &QTimer::timeout, this, &TClockTimer::timeout);
}

TClockTimer::~TClockTimer()
{
    // The clock it runs on, which need not be the current one: a test may
    // hold a second clock for a while.
    if (FClock)
        FClock->Cancel(this);
}

void TClockTimer::setInterval(int ms)
{
    FInterval = ms;
    if (GClock) {
        // On a virtual clock, a running timer is started again, so its due time is counted from
        // Now.
        if (FVirtualActive)
            start();
    } else {
        FTimer.setInterval(ms);
    }
}

void TClockTimer::setSingleShot(bool on)
{
    FSingleShot = on;
    FTimer.setSingleShot(on);
}

bool TClockTimer::isActive() const { return GClock ? FVirtualActive : FTimer.isActive(); }

void TClockTimer::start()
{
    if (GClock) {
        FVirtualActive = true;
        FDue = GClock->Now() + std::max(FInterval, 0);
        GClock->Schedule(this);
    } else {
        FTimer.start(FInterval);
    }
}

void TClockTimer::start(int ms)
{
    FInterval = ms;
    FTimer.setInterval(ms);
    start();
}

void TClockTimer::stop()
{
    FTimer.stop();
    if (FClock)
        FClock->Cancel(this);
}

void TClockTimer::Fire()
{
    if (FSingleShot) {
        // Cancelling before emitting lets a handler's start() schedule the timer again.
        FClock->Cancel(this);
    } else {
        // A zero interval would fire for ever inside one step.
        FDue += std::max(FInterval, 1);
        FClock->Schedule(this);
    }
    emit timeout();
}

TVirtualClock::TVirtualClock() { GClock = this; }

TVirtualClock::~TVirtualClock()
{
    for (TClockTimer* t : FActive) {
        t->FVirtualActive = false;
        t->FClock = nullptr;
    }
    if (GClock == this)
        GClock = nullptr;
}

TVirtualClock* TVirtualClock::Current() { return GClock; }

void TVirtualClock::Schedule(TClockTimer* t)
{
    if (t->FClock && t->FClock != this)
        t->FClock->Cancel(t);
    t->FClock = this;
    // Each scheduling gets a fresh order number, so a periodic timer queues behind others due at
    // the same moment.
    t->FOrder = ++FOrder;
    if (std::find(FActive.begin(), FActive.end(), t) == FActive.end())
        FActive.push_back(t);
}

void TVirtualClock::Cancel(TClockTimer* t)
{
    t->FVirtualActive = false;
    if (t->FClock == this)
        t->FClock = nullptr;
    FActive.erase(std::remove(FActive.begin(), FActive.end(), t), FActive.end());
}

TClockTimer* TVirtualClock::FirstDue(int64_t until) const
{
    TClockTimer* first = nullptr;
    for (TClockTimer* t : FActive) {
        if (t->FDue <= until && (!first || t->FDue < first->FDue || (t->FDue == first->FDue && t->FOrder < first->FOrder)))
            first = t;
    }
    return first;
}

void TVirtualClock::Advance(int64_t ms)
{
    const int64_t until = FNow + std::max<int64_t>(ms, 0);
    while (TClockTimer* t = FirstDue(until)) {
        // With max, the clock never goes back; at Now 0, a timer due at 250 with an interval of
        // 100 fires at 250, 350 and 450 during Advance(500).
        FNow = std::max(FNow, t->FDue);
        t->Fire();
    }
    // The clock ends at the target time even when no timer fell due.
    FNow = until;
}

int64_t TVirtualClock::NextDue() const
{
    int64_t next = -1;
    for (const TClockTimer* t : FActive)
        next = next < 0 ? t->FDue : std::min(next, t->FDue);
    return next;
}
