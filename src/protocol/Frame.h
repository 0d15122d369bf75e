#pragma once
// Frame layout: AB CD, length L (LE, = 1 + payload + 2), code, payload,
// 16-bit sum (LE) of the length bytes, code and payload.
#include <cstdint>
#include <vector>

constexpr uint8_t FrameHeader0 = 0xAB;
constexpr uint8_t FrameHeader1 = 0xCD;

uint16_t CalCheckSum(const uint8_t* Data, uint32_t Size);

// A whole frame ready for the wire.
std::vector<uint8_t> BuildFrame(uint8_t ACode, const uint8_t* Payload, uint32_t Size);
inline std::vector<uint8_t> BuildFrame(uint8_t ACode, const std::vector<uint8_t>& Payload)
{
    return BuildFrame(ACode, Payload.data(), static_cast<uint32_t>(Payload.size()));
}

// Little-endian helpers for building and reading frame bodies.
inline void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float v);
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
float GetF32(const uint8_t* p);
