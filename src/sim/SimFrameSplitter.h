#pragma once
// Cuts a byte stream into checked frames (AB CD, length, code, payload,
// 16-bit sum). The meter side uses it for the program's commands; it hunts
// for the next header after any garbage, so one bad byte costs one frame.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TSimFrame {
    uint8_t Code = 0;
    std::vector<uint8_t> Payload;
};

class TSimFrameSplitter {
public:
    // Frames whose length field exceeds MaxLength are taken for garbage.
    explicit TSimFrameSplitter(uint16_t MaxLength = 4096) : FMaxLength(MaxLength) { }

    // Appends bytes; returns the frames completed by them, in order.
    std::vector<TSimFrame> Feed(const uint8_t* Data, size_t Size);
    void Reset() { FBuf.clear(); }

    // Frames thrown away: bad checksum, impossible length.
    size_t BadFrames() const { return FBadFrames; }
    // Bytes skipped while hunting for a header.
    size_t SkippedBytes() const { return FSkipped; }
    size_t Pending() const { return FBuf.size(); }

private:
    uint16_t FMaxLength;
    std::vector<uint8_t> FBuf;
    size_t FBadFrames = 0;
    size_t FSkipped = 0;
};
