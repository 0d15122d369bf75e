#pragma once
// Readings for the record log tests, framed as the engine hands them over:
// code byte, payload, two checksum bytes; Size = body length + 2.
#include "protocol/Protocol.h"
#include "protocol/Reading.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> LiveFrame(const TReading& r)
{
    std::vector<uint8_t> b { Reply::Reading };
    const std::vector<uint8_t> p = EncodeReadingPayload(r);
    b.insert(b.end(), p.begin(), p.end());
    b.push_back(0);
    b.push_back(0);
    return b;
}

inline std::vector<uint8_t> SavedFrame(const TReading& r)
{
    std::vector<uint8_t> b { Reply::Saved };
    const std::vector<uint8_t> p = EncodeSavedReadingPayload(r);
    b.insert(b.end(), p.begin(), p.end());
    b.push_back(0);
    b.push_back(0);
    return b;
}

inline TValueRecord Value(float v, uint8_t vst, const QByteArray& unit = QByteArray())
{
    TValueRecord rec;
    rec.Value = v;
    rec.Vst = vst;
    rec.Unit = unit;
    return rec;
}

// A reading as decoded, of the variant its flags select; vst 0x30 is three
// decimals, valid.
inline TReading Plain(uint16_t code, uint8_t range, float v, uint8_t vst = 0x30,
    const QByteArray& unit = "V", uint16_t flags = 0)
{
    TReading r;
    r.Flags = flags;
    r.Variant = ReadingVariant(flags);
    r.MeasureCode = code;
    r.Range = range;
    r.Main = Value(v, vst, unit);
    return r;
}

constexpr uint16_t CodeVAC = 0x1111;
constexpr uint16_t CodeVDC = 0x3111;
