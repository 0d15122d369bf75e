#pragma once
// A meter stand-in for the transport tests: hands out the bytes a test pushes,
// records what the program wrote, the baud rates set and the purges.
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "transport/HidPort.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class TTestPeer : public TUartPeer {
public:
    void Push(const QByteArray& Bytes)
    {
        {
            std::lock_guard lock(FLock);
            FOut.insert(FOut.end(), Bytes.begin(), Bytes.end());
        }
        FCond.notify_all();
    }
    size_t Pending() const
    {
        std::lock_guard lock(FLock);
        return FOut.size();
    }
    QByteArray Received() const
    {
        std::lock_guard lock(FLock);
        return QByteArray(FIn.constData(), FIn.size()); // not shared with the writing thread
    }
    std::vector<size_t> Writes() const // size of every FromHost call
    {
        std::lock_guard lock(FLock);
        return FWrites;
    }
    std::vector<uint32_t> Bauds() const
    {
        std::lock_guard lock(FLock);
        return FBauds;
    }

    void FromHost(const uint8_t* Data, size_t Size) override
    {
        std::lock_guard lock(FLock);
        FIn.append(reinterpret_cast<const char*>(Data), qsizetype(Size));
        FWrites.push_back(Size);
    }
    size_t ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs) override
    {
        std::unique_lock lock(FLock);
        FCond.wait_for(lock, std::chrono::milliseconds(TimeoutMs), [this] { return !FOut.empty(); });
        size_t n = 0;
        while (n < Max && !FOut.empty()) {
            Buffer[n++] = uint8_t(FOut.front());
            FOut.pop_front();
        }
        return n;
    }
    void SetBaudRate(uint32_t Baud) override
    {
        std::lock_guard lock(FLock);
        FBauds.push_back(Baud);
    }
    void Purge() override
    {
        std::lock_guard lock(FLock);
        FOut.clear();
    }

private:
    mutable std::mutex FLock;
    std::condition_variable FCond;
    std::deque<char> FOut;
    QByteArray FIn;
    std::vector<size_t> FWrites;
    std::vector<uint32_t> FBauds;
};

// One emulated bus for a test, registered for its lifetime; the machine's
// own HID devices stay out of sight meanwhile.
struct TTestBus {
    std::shared_ptr<TEmulatedHidBus> Bus = std::make_shared<TEmulatedHidBus>();
    TTestBus()
    {
        THidBuses::SetSystemBusEnabled(false);
        THidBuses::Register(Bus);
    }
    ~TTestBus()
    {
        THidBuses::Unregister(Bus.get());
        THidBuses::SetSystemBusEnabled(true);
    }
    template <class TChip>
    QString Add(const std::shared_ptr<TTestPeer>& Peer, bool Announce = false)
    {
        return Bus->AddCable(std::make_shared<TChip>(Peer), Announce);
    }
};
