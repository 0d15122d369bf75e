#pragma once
// A timer that runs on the wall clock, or on a virtual clock while a test
// holds one: the downloads' waits, repeats and give-ups then happen at
// exact moments that the test chooses, and nothing waits for real.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

class TClockTimer : public QObject {
    Q_OBJECT
public:
    explicit TClockTimer(QObject* parent = nullptr);
    ~TClockTimer() override;

    int interval() const { return FInterval; }
    // Like QTimer: changing the interval of a running timer restarts it.
    void setInterval(int ms);
    bool isSingleShot() const { return FSingleShot; }
    void setSingleShot(bool on);
    bool isActive() const;
    void start();
    void start(int ms);
    void stop();

signals:
    void timeout();

private:
    friend class TVirtualClock;
    void Fire();

    QTimer FTimer;
    int FInterval = 0;
    bool FSingleShot = false;
    bool FVirtualActive = false;
    int64_t FDue = 0;
    uint64_t FOrder = 0; // timers due at the same moment fire in start order
    class TVirtualClock* FClock = nullptr; // the clock it is scheduled on, while it is
};

// While one exists, every TClockTimer runs on it: started timers fall due
// only when Advance moves the clock past their time.
class TVirtualClock {
public:
    TVirtualClock();
    ~TVirtualClock();
    TVirtualClock(const TVirtualClock&) = delete;
    TVirtualClock& operator=(const TVirtualClock&) = delete;

    static TVirtualClock* Current();
    int64_t Now() const { return FNow; }
    // Moves the clock on by ms, firing every timer that falls due on the
    // way, in the order of their times; a timer that a handler starts anew
    // fires again when its new time lies inside the step.
    void Advance(int64_t ms);
    // When the next timer falls due; -1 when none runs.
    int64_t NextDue() const;

private:
    friend class TClockTimer;
    void Schedule(TClockTimer* t);
    void Cancel(TClockTimer* t);
    TClockTimer* FirstDue(int64_t until) const;

    int64_t FNow = 0;
    uint64_t FOrder = 0;
    std::vector<TClockTimer*> FActive;
};
