#pragma once
// Recording replies built the way the meter sends them.
#include "protocol/Frame.h"
#include "protocol/Reading.h"

#include <QByteArray>

#include <cstring>
#include <vector>

namespace TrendTest {

inline uint32_t Packed(int y, int mo, int d, int h, int mi, int s)
{
    return TPackedDateTime { y, mo, d, h, mi, s }.Encode();
}

struct TDesc {
    QByteArray Name = "BATT";
    QByteArray Unit = "V";
    uint16_t Interval = 75;
    uint32_t Duration = 93784; // 1 day 2 h 3 min 4 s
    uint32_t Samples = 0;
    float Max = 1.5f, Ave = 1.25f, Min = 1.0f;
    uint8_t MaxSt = 0x30, AveSt = 0x30, MinSt = 0x30;
    uint32_t Start = Packed(2017, 5, 23, 9, 4, 5);
};

// Reply 4 as the engine hands it over: code, fields, two checksum bytes.
inline std::vector<uint8_t> DescReply(const TDesc& d)
{
    std::vector<uint8_t> r(51, 0);
    r[0] = 4;
    std::memcpy(&r[1], d.Name.constData(), size_t(std::min<qsizetype>(d.Name.size(), 11)));
    std::memcpy(&r[12], d.Unit.constData(), size_t(std::min<qsizetype>(d.Unit.size(), 8)));
    auto put = [&](size_t at, const std::vector<uint8_t>& v) { std::copy(v.begin(), v.end(), r.begin() + long(at)); };
    std::vector<uint8_t> v;
    PutU16(v, d.Interval);
    put(20, v);
    v.clear();
    PutU32(v, d.Duration);
    put(22, v);
    v.clear();
    PutU32(v, d.Samples);
    put(26, v);
    v.clear();
    PutF32(v, d.Max);
    put(30, v);
    r[34] = d.MaxSt;
    v.clear();
    PutF32(v, d.Ave);
    put(35, v);
    r[39] = d.AveSt;
    v.clear();
    PutF32(v, d.Min);
    put(40, v);
    r[44] = d.MinSt;
    v.clear();
    PutU32(v, d.Start);
    put(45, v);
    return r;
}

struct TSample {
    float Value;
    uint8_t Status;
    uint32_t Time;
};

// n samples from `first` (0-based), one a second from the start time,
// values first, first+1 ... with 3 decimals.
inline std::vector<TSample> Samples(uint32_t first, uint32_t n)
{
    std::vector<TSample> s;
    for (uint32_t i = first; i < first + n; ++i) {
        const uint32_t t = 4 * 60 + 5 + i; // seconds after 09:00:00
        s.push_back({ float(i), 0x30, Packed(2017, 5, 23, 9 + int(t / 3600), int(t / 60 % 60), int(t % 60)) });
    }
    return s;
}

// Reply 5: code, n, the 9-byte records, two checksum bytes.
inline std::vector<uint8_t> BlockReply(const std::vector<TSample>& s)
{
    std::vector<uint8_t> r { 5, uint8_t(s.size()) };
    for (const TSample& x : s) {
        PutF32(r, x.Value);
        r.push_back(x.Status);
        PutU32(r, x.Time);
    }
    r.push_back(0);
    r.push_back(0);
    return r;
}

} // namespace TrendTest
