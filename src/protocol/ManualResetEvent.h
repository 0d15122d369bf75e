/*
 * A flag guarded by a mutex: Set raises it and wakes every waiter, Reset lowers it without waking
 * anyone, and both Wait forms block until it is raised.
 */
#pragma once
// An event that stays signalled until reset, waitable from any thread.
#include <chrono>
#include <condition_variable>
#include <mutex>

class TManualResetEvent {
public:
    explicit TManualResetEvent(bool signalled = false)
        : FSignalled(signalled)
    {
    }
    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FSignalled = true;
        }
        // Notifies after the lock is released, so woken waiters need not block on the mutex again.
        FCond.notify_all();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FSignalled = false;
    }
    bool IsSet() const
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FSignalled;
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(FMutex);
        // The predicate form rechecks the flag, so a spurious wakeup does not end the wait, and a
        // flag that is already set returns at once.
        FCond.wait(lock, [this] { return FSignalled; });
    }
    // True when signalled within the time.
    bool Wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(FMutex);
        return FCond.wait_for(lock, timeout, [this] { return FSignalled; });
    }

private:
    mutable std::mutex FMutex;
    std::condition_variable FCond;
    bool FSignalled;
};
