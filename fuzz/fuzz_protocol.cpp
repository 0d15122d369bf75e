// Feeds arbitrary bytes to the protocol engine, cut into chunks by the input
// itself, and decodes whatever it routes. Any read past a buffer, crash,
// hang or broken round trip is a finding.
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/Reading.h"

#include <cstdlib>

namespace {

// A decoded reading, encoded again and decoded again, encodes the same.
void CheckRoundTrip(const TReading& r, bool saved)
{
    const std::vector<uint8_t> e1 = saved ? EncodeSavedReadingPayload(r) : EncodeReadingPayload(r);
    const std::vector<uint8_t> frame = BuildFrame(saved ? 3 : 2, e1);
    const auto d = saved ? DecodeSavedReading(frame.data() + 4, GetU16(frame.data() + 2))
                         : DecodeReading(frame.data() + 4, GetU16(frame.data() + 2));
    if (!d)
        std::abort();
    const std::vector<uint8_t> e2 = saved ? EncodeSavedReadingPayload(*d) : EncodeReadingPayload(*d);
    if (e1 != e2 || e1.size() + 1 != ReadingLength(r.Flags) + (saved ? 4 : 0))
        std::abort();
}

struct TDecoder : TReceiver {
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        // The body is handed over with exactly Size bytes; copy it into a
        // buffer of that size so any overread hits the allocation's end.
        std::vector<uint8_t> body(Data, Data + Size);
        if (const auto r = DecodeReading(body.data(), Size))
            CheckRoundTrip(*r, false);
        if (const auto r = DecodeSavedReading(body.data(), Size))
            CheckRoundTrip(*r, true);
    }
};

struct TPanel : TPanelReceiver {
    void SaveCount(uint16_t) override { }
    void TrendCount(uint16_t) override { }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules("zr417a.frames.debug=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 2)
        return 0;
    // Byte 0: options; byte 1: how many chunk-size bytes follow.
    const uint8_t options = Data[0];
    const size_t plan = std::min<size_t>(Data[1] % 16, Size - 2);
    const uint8_t* sizes = Data + 2;
    const uint8_t* stream = sizes + plan;
    size_t left = Size - 2 - plan;

    TCommander commander;
    TDecoder decoder;
    TPanel panel;
    for (int i = 0; i < DockCount; ++i)
        commander.DockForms()[i] = &decoder;
    commander.DockForms().Panel = (options & 2) ? &panel : nullptr;

    size_t k = 0;
    while (left) {
        // Chunk sizes 1..256 taken in turn from the plan; no plan: one chunk.
        size_t n = plan ? size_t(sizes[k++ % plan]) + 1 : left;
        n = std::min(n, left);
        std::vector<uint8_t> chunk(stream, stream + n);
        commander.Receive(chunk.data(), static_cast<uint32_t>(n));
        stream += n;
        left -= n;
    }

    if (options & 4) {
        // A trend name of any length and content becomes a well-formed frame.
        const QByteArray name(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(std::min<size_t>(Size, 40)));
        (void)commander.Cmd_StartTrend(name, 1, 2); // no cable: only the frame counts
        const std::vector<uint8_t> f = commander.LastSent();
        if (f.size() != 24 || f[2] != 20 || f[14] != 0 || f[15] != 0
            || GetU16(&f[22]) != CalCheckSum(f.data() + 2, 20))
            std::abort();
    }
    return 0;
}
