// Feeds arbitrary text to the capture reader and plays it through a replay
// peer at a speed taken from byte 0 (0, or as slow as 1e-300). Error lines
// must be printable; what is played is exactly the meter's bytes read.
#include "sim/ReplayPeer.h"

#include <QBuffer>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    const TReplayScript script = ParseReplay(text);
    size_t total = 0;
    for (const TReplayEvent& e : script.Events) {
        if (e.Bytes.empty() || !(e.Time >= 0 && e.Time <= MaxReplaySeconds))
            std::abort();
        total += e.Bytes.size();
    }
    for (const QChar c : script.Error)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            std::abort();

    const double speed = Data[0] == 0 ? 0 : std::pow(10.0, 3 - Data[0] * 303.0 / 255);
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(text);
    buffer->open(QIODevice::ReadOnly);
    TReplayPeer peer(std::make_unique<TReplayReader>(std::move(buffer)), speed);
    uint8_t out[64];
    size_t played = 0;
    for (int round = 0; round < 2; ++round) {
        played = 0;
        for (int i = 0; i < 10000 && !peer.Finished(); ++i) {
            const size_t n = peer.ToHost(out, sizeof out, 0);
            if (n > sizeof out)
                std::abort();
            played += n;
            if (n == 0 && speed != 0)
                break; // the rest is not due yet
        }
        if (played > total || (speed == 0 && peer.Finished() && played != total))
            std::abort();
        peer.Purge(); // plays again from the start
    }
    return 0;
}
