/*
 * Builds complete wire frames and moves floats through their raw 32-bit patterns. BuildFrame
 * appends the header, length, code and payload, then a checksum over everything after the header;
 * PutF32 and GetF32 copy the bits with memcpy and reuse the little-endian integer helpers.
 */
#include "Frame.h"

#include <cstring>

uint16_t CalCheckSum(const uint8_t* Data, uint32_t Size)
{
    uint16_t sum = 0;
    for (uint32_t i = 0; i < Size; ++i)
        sum = static_cast<uint16_t>(sum + Data[i]);
    return sum;
}

std::vector<uint8_t> BuildFrame(uint8_t ACode, const uint8_t* Payload, uint32_t Size)
{
    std::vector<uint8_t> frame;
    frame.reserve(Size + 7);
    frame.push_back(FrameHeader0);
    frame.push_back(FrameHeader1);
    PutU16(frame, static_cast<uint16_t>(Size + 3));
    frame.push_back(ACode);
    if (Size)
        frame.insert(frame.end(), Payload, Payload + Size);
    // Sums Size + 3 bytes from offset 2 (the length bytes, the code and the payload), so a 2-byte
    // payload sums 5 bytes.
    PutU16(frame, CalCheckSum(frame.data() + 2, Size + 3));
    return frame;
}

void PutF32(std::vector<uint8_t>& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
}

float GetF32(const uint8_t* p)
{
    const uint32_t bits = GetU32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
