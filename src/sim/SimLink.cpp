#include "SimLink.h"

#include "protocol/Frame.h"

#include <algorithm>

namespace {

// Bytes a waiting reader is woken for on a paced link (about 17 ms' worth).
constexpr uint64_t ReleaseQuantum = 16;

} // namespace

void TSimLink::SetPaced(bool on, int64_t t)
{
    Transmit(t);
    FPaced = on;
    if (!on)
        FReleased = FEnqueued;
    else if (FReleased < FEnqueued) {
        FBusyStartMs = t;
        FBusyBase = FReleased;
    }
}

void TSimLink::Transmit(int64_t t)
{
    if (!FPaced || FReleased >= FEnqueued || t <= FBusyStartMs)
        return;
    const uint64_t due = FBusyBase + static_cast<uint64_t>((t - FBusyStartMs) * BytesPerSecond / 1000);
    FReleased = std::min(FEnqueued, std::max(FReleased, due));
}

int64_t TSimLink::NextReleaseMs() const
{
    if (!FPaced || FReleased >= FEnqueued)
        return Never;
    // Wake the reader for a handful of bytes at a time, as a bridge hands
    // them over in reports, not for every byte.
    const uint64_t k = std::min(FEnqueued, FReleased + ReleaseQuantum) - FBusyBase;
    return FBusyStartMs + static_cast<int64_t>((k * 1000 + BytesPerSecond - 1) / BytesPerSecond);
}

void TSimLink::Enqueue(const std::vector<uint8_t>& bytes, int64_t t)
{
    if (bytes.empty() || FOut.size() + bytes.size() > MaxQueuedBytes)
        return; // nobody reads: drop as an overrun FIFO would
    Transmit(t);
    if (FPaced && FReleased == FEnqueued) {
        // The link was idle: a new busy spell starts with these bytes.
        FBusyStartMs = t;
        FBusyBase = FReleased;
    }
    FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    FEnqueued += bytes.size();
    if (!FPaced)
        FReleased = FEnqueued;
}

void TSimLink::SendFrame(uint8_t code, const std::vector<uint8_t>& payload, int64_t t)
{
    std::vector<uint8_t> frame = BuildFrame(code, payload);
    const auto fault = std::find_if(FFaults.begin(), FFaults.end(),
        [code](const TPendingFault& f) { return f.Code < 0 || f.Code == code; });
    if (fault != FFaults.end()) {
        const TPendingFault f = *fault;
        FFaults.erase(fault);
        switch (f.Kind) {
        case TFault::Drop:
            return;
        case TFault::Corrupt:
            frame.back() ^= 0x5A;
            break;
        case TFault::Cut:
            frame.resize(std::min(frame.size(), f.Keep ? f.Keep : frame.size() / 2));
            break;
        }
    }
    Enqueue(frame, t);
}

void TSimLink::AddFault(TFault Kind, int Code, size_t Keep)
{
    FFaults.push_back({ Kind, Code, Keep });
}

size_t TSimLink::Take(uint8_t* Buffer, size_t Max)
{
    const size_t n = std::min(Max, Available());
    std::copy_n(FOut.begin(), n, Buffer);
    FOut.erase(FOut.begin(), FOut.begin() + static_cast<std::ptrdiff_t>(n));
    FRead += n;
    return n;
}

void TSimLink::Purge()
{
    FOut.clear();
    FRead = FReleased = FEnqueued;
}
