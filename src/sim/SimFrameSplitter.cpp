#include "SimFrameSplitter.h"

#include "protocol/Frame.h"

#include <algorithm>

std::vector<TSimFrame> TSimFrameSplitter::Feed(const uint8_t* Data, size_t Size)
{
    std::vector<TSimFrame> frames;
    if (Data && Size)
        FBuf.insert(FBuf.end(), Data, Data + Size);

    size_t pos = 0;
    for (;;) {
        // Hunt for the header.
        while (pos < FBuf.size()) {
            if (FBuf[pos] == FrameHeader0 && (pos + 1 == FBuf.size() || FBuf[pos + 1] == FrameHeader1))
                break;
            ++pos;
            ++FSkipped;
        }
        if (FBuf.size() - pos < 4)
            break; // header and length not complete yet
        const uint16_t length = GetU16(&FBuf[pos + 2]);
        if (length < 3 || length > FMaxLength) {
            // No frame can start here: skip the 0xAB and hunt again.
            ++FBadFrames;
            ++pos;
            ++FSkipped;
            continue;
        }
        if (FBuf.size() - pos < size_t(4) + length)
            break; // body still arriving
        const uint8_t* body = &FBuf[pos + 4];
        // Sum of the two length bytes, the code and the payload.
        const uint16_t expected = CalCheckSum(&FBuf[pos + 2], static_cast<uint32_t>(length));
        const uint16_t got = GetU16(body + length - 2);
        if (expected != got) {
            // A corrupt frame: drop its header and look for the next one
            // inside it, in case the length itself was the damaged part.
            ++FBadFrames;
            ++pos;
            ++FSkipped;
            continue;
        }
        TSimFrame f;
        f.Code = body[0];
        f.Payload.assign(body + 1, body + length - 2);
        frames.push_back(std::move(f));
        pos += size_t(4) + length;
    }
    FBuf.erase(FBuf.begin(), FBuf.begin() + static_cast<std::ptrdiff_t>(std::min(pos, FBuf.size())));
    return frames;
}
