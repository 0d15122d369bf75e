/*
 * Turns the flag-driven byte layout of a meter reading into a TReading and back. The live reading
 * and the saved one share DecodeAt and EncodeAt. The saved form only adds four time-stamp bytes
 * before the flag word, so decoding starts at the last of them. The flag word picks one of four
 * variants and which optional records follow. ReadingLength derives the byte count from the same
 * flags, so the decoder can reject a short body before it reads any field.
 */
#include "Reading.h"

#include "Frame.h"

#include <cstring>

namespace {

// HeadSize includes the byte before the flag word, so all offsets below and every ReadingLength
// result count from B, the pointer DecodeAt is given.
constexpr uint32_t HeadSize = 6; // code, flag word, measure code, range
// A value record is a 4-byte float, a 1-byte status and an 8-byte unit. A bar record drops the
// status, 4 + 8 = 12. The COMP tail is mode, result, dot and two floats, 3 + 8 = 11. The Record
// tail is four 32-bit fields, 16.
constexpr uint32_t ValueRecordSize = 13;
constexpr uint32_t BarRecordSize = 12;
constexpr uint32_t UnitSize = 8;
constexpr uint32_t CompSize = 11;
constexpr uint32_t RecordVariantSize = 16;
// A whole length, head included: 6 + four float-and-status pairs (20) + three times (12) + one
// shared unit (8) = 46.
constexpr uint32_t MaxMinSize = 46;
constexpr uint32_t SaveTimeSize = 4;

QByteArray GetUnit(const uint8_t* p)
{
    // A unit that uses all 8 bytes has no terminating zero, so the search stays inside the field
    // and the text ends at the first zero or after 8 bytes.
    const void* zero = std::memchr(p, 0, UnitSize);
    const auto n = zero ? static_cast<const uint8_t*>(zero) - p : static_cast<std::ptrdiff_t>(UnitSize);
    return QByteArray(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n));
}

void PutUnit(std::vector<uint8_t>& out, const QByteArray& unit)
{
    // Zero-pads to 8 bytes and drops anything beyond, so a longer unit, or one with a zero byte
    // inside, comes back shorter after decoding.
    for (uint32_t i = 0; i < UnitSize; ++i)
        out.push_back(i < static_cast<uint32_t>(unit.size()) ? static_cast<uint8_t>(unit[i]) : 0);
}

TValueRecord GetValueRecord(const uint8_t* p)
{
    TValueRecord v;
    v.Value = GetF32(p);
    v.Vst = p[4];
    v.Unit = GetUnit(p + 5);
    return v;
}

void PutValueRecord(std::vector<uint8_t>& out, const TValueRecord& v)
{
    PutF32(out, v.Value);
    out.push_back(v.Vst);
    PutUnit(out, v.Unit);
}

int AuxCount(uint16_t flags)
{
    return ((flags & ReadingFlag::Aux1) ? 1 : 0) + ((flags & ReadingFlag::Aux2) ? 1 : 0)
        + ((flags & ReadingFlag::Aux3) ? 1 : 0);
}

// B points at a byte whose successor is the flag word: the code byte of a
// live reading, or the last time-stamp byte of a saved one. Avail counts the
// bytes from B on that belong to the reading (checksum excluded).
std::optional<TReading> DecodeAt(const uint8_t* B, uint32_t Avail)
{
    // Three bytes let the flags be read at B + 1 and B + 2. B itself is never read, which is why a
    // time-stamp byte can stand there.
    if (Avail < 3)
        return std::nullopt;
    const uint16_t flags = GetU16(B + 1);
    if (Avail < ReadingLength(flags))
        return std::nullopt;

    TReading r;
    r.Flags = flags;
    r.MeasureCode = GetU16(B + 3);
    r.Range = B[5];
    r.Variant = ReadingVariant(flags);

    switch (r.Variant) {
    // Aux and Bar flags play no part here: all three auxiliary values and their times are always
    // read, and they share the single unit at B + 38.
    case TReadingVariant::MaxMin:
        r.Main.Value = GetF32(B + 6);
        r.Main.Vst = B[10];
        r.Aux1.Value = GetF32(B + 11);
        r.Aux1.Vst = B[15];
        r.MaxMinAux1Time = GetU32(B + 16);
        r.Aux2.Value = GetF32(B + 20);
        r.Aux2.Vst = B[24];
        r.MaxMinAux2Time = GetU32(B + 25);
        r.Aux3.Value = GetF32(B + 29);
        r.Aux3.Vst = B[33];
        r.MaxMinAux3Time = GetU32(B + 34);
        r.MaxMinUnit = GetUnit(B + 38);
        break;
    case TReadingVariant::Comp: {
        r.Main = GetValueRecord(B + HeadSize);
        uint32_t p = HeadSize + ValueRecordSize;
        // The bar record sits between the main record and the COMP tail, which puts the tail at
        // offset 19 without a bar and at 31 with one.
        if (flags & ReadingFlag::Bar) {
            r.BarValue = GetF32(B + p);
            r.BarUnit = GetUnit(B + p + 4);
            p += BarRecordSize;
        }
        r.COMPMode = B[p];
        r.COMPResult = B[p + 1];
        r.COMPDot = B[p + 2];
        r.COMPValue1 = GetF32(B + p + 3);
        r.COMPValue2 = GetF32(B + p + 7);
        break;
    }
    case TReadingVariant::Record:
        r.Main = GetValueRecord(B + HeadSize);
        r.RecordElapse = GetU32(B + 19);
        r.RecordRemainning = GetU32(B + 23);
        r.RecordSamples = GetU32(B + 27);
        r.RecordStartTime = GetU32(B + 31);
        break;
    case TReadingVariant::Plain: {
        r.Main = GetValueRecord(B + HeadSize);
        uint32_t p = HeadSize + ValueRecordSize;
        // Auxiliary records are packed, not slotted: with only Aux2 and Aux3 set, Aux2 is read at
        // offset 19 and Aux3 at 32, and Aux1 keeps its defaults.
        TValueRecord* aux[3] = { &r.Aux1, &r.Aux2, &r.Aux3 };
        const uint16_t auxFlag[3] = { ReadingFlag::Aux1, ReadingFlag::Aux2, ReadingFlag::Aux3 };
        for (int i = 0; i < 3; ++i) {
            if (flags & auxFlag[i]) {
                *aux[i] = GetValueRecord(B + p);
                p += ValueRecordSize;
            }
        }
        if (flags & ReadingFlag::Bar) {
            r.BarValue = GetF32(B + p);
            r.BarUnit = GetUnit(B + p + 4);
        }
        break;
    }
    }
    return r;
}

// Everything after the byte that precedes the flag word.
void EncodeAt(std::vector<uint8_t>& out, const TReading& r)
{
    // Writes ReadingLength(r.Flags) - 1 bytes, because the caller owns the byte before the flag
    // word. The layout follows Flags, not r.Variant, as DecodeAt's does.
    PutU16(out, r.Flags);
    PutU16(out, r.MeasureCode);
    out.push_back(r.Range);
    switch (ReadingVariant(r.Flags)) {
    case TReadingVariant::MaxMin:
        PutF32(out, r.Main.Value);
        out.push_back(r.Main.Vst);
        PutF32(out, r.Aux1.Value);
        out.push_back(r.Aux1.Vst);
        PutU32(out, r.MaxMinAux1Time);
        PutF32(out, r.Aux2.Value);
        out.push_back(r.Aux2.Vst);
        PutU32(out, r.MaxMinAux2Time);
        PutF32(out, r.Aux3.Value);
        out.push_back(r.Aux3.Vst);
        PutU32(out, r.MaxMinAux3Time);
        PutUnit(out, r.MaxMinUnit);
        break;
    case TReadingVariant::Comp:
        PutValueRecord(out, r.Main);
        if (r.Has(ReadingFlag::Bar)) {
            PutF32(out, r.BarValue);
            PutUnit(out, r.BarUnit);
        }
        out.push_back(r.COMPMode);
        out.push_back(r.COMPResult);
        out.push_back(r.COMPDot);
        PutF32(out, r.COMPValue1);
        PutF32(out, r.COMPValue2);
        break;
    case TReadingVariant::Record:
        PutValueRecord(out, r.Main);
        PutU32(out, r.RecordElapse);
        PutU32(out, r.RecordRemainning);
        PutU32(out, r.RecordSamples);
        PutU32(out, r.RecordStartTime);
        break;
    case TReadingVariant::Plain:
        PutValueRecord(out, r.Main);
        if (r.Has(ReadingFlag::Aux1))
            PutValueRecord(out, r.Aux1);
        if (r.Has(ReadingFlag::Aux2))
            PutValueRecord(out, r.Aux2);
        if (r.Has(ReadingFlag::Aux3))
            PutValueRecord(out, r.Aux3);
        if (r.Has(ReadingFlag::Bar)) {
            PutF32(out, r.BarValue);
            PutUnit(out, r.BarUnit);
        }
        break;
    }
}

} // namespace

TPackedDateTime TPackedDateTime::Decode(uint32_t packed)
{
    TPackedDateTime t;
    // The 6-bit year field covers only 2000 to 2063, and Encode wraps any other year into that
    // span.
    t.Year = 2000 + static_cast<int>(packed & 0x3F);
    t.Month = static_cast<int>((packed >> 6) & 0x0F);
    t.Day = static_cast<int>((packed >> 10) & 0x1F);
    t.Hour = static_cast<int>((packed >> 15) & 0x1F);
    t.Minute = static_cast<int>((packed >> 20) & 0x3F);
    t.Second = static_cast<int>((packed >> 26) & 0x3F);
    return t;
}

uint32_t TPackedDateTime::Encode() const
{
    // Each field is cut to its width so one bad field cannot spill into the next.
    return (static_cast<uint32_t>(Year - 2000) & 0x3F) | ((static_cast<uint32_t>(Month) & 0x0F) << 6)
        | ((static_cast<uint32_t>(Day) & 0x1F) << 10) | ((static_cast<uint32_t>(Hour) & 0x1F) << 15)
        | ((static_cast<uint32_t>(Minute) & 0x3F) << 20) | ((static_cast<uint32_t>(Second) & 0x3F) << 26);
}

QString UnitDisplayText(const QByteArray& unit)
{
    QString s = QString::fromLatin1(unit); // 0xB0 is already the degree sign
    s.replace(QLatin1Char('~'), QChar(0x03A9));
    return s;
}

TReadingVariant ReadingVariant(uint16_t flags)
{
    if (flags & ReadingFlag::MaxMin)
        return TReadingVariant::MaxMin;
    if (flags & ReadingFlag::COMP)
        return TReadingVariant::Comp;
    if (flags & ReadingFlag::Record_)
        return TReadingVariant::Record;
    return TReadingVariant::Plain;
}

uint32_t ReadingLength(uint16_t flags)
{
    const uint32_t bar = (flags & ReadingFlag::Bar) ? BarRecordSize : 0;
    switch (ReadingVariant(flags)) {
    case TReadingVariant::MaxMin:
        return MaxMinSize;
    case TReadingVariant::Comp:
        return HeadSize + ValueRecordSize + bar + CompSize;
    case TReadingVariant::Record:
        return HeadSize + ValueRecordSize + RecordVariantSize;
    case TReadingVariant::Plain:
        break;
    }
    // Plain example: Aux1, Aux3 and Bar set give 6 + 13 + 2 * 13 + 12 = 57 bytes.
    return HeadSize + ValueRecordSize + ValueRecordSize * AuxCount(flags) + bar;
}

std::optional<TReading> DecodeReading(const uint8_t* Body, uint32_t Size)
{
    // Size counts the two checksum bytes, which are no part of the reading; the test also keeps
    // Size - 2 from wrapping.
    if (!Body || Size < 2)
        return std::nullopt;
    return DecodeAt(Body, Size - 2);
}

std::optional<TReading> DecodeSavedReading(const uint8_t* Body, uint32_t Size)
{
    if (!Body || Size < 2 + 1 + SaveTimeSize)
        return std::nullopt;
    // Starting at Body + 4, the last time-stamp byte, leaves Size - 2 - 4 bytes, since the code
    // byte and three time bytes lie before it. The time itself is read at Body + 1, and only when
    // the reading decoded.
    std::optional<TReading> r = DecodeAt(Body + SaveTimeSize, Size - 2 - SaveTimeSize);
    if (r) {
        r->HasSaveTime = true;
        r->SaveTime = GetU32(Body + 1);
    }
    return r;
}

std::vector<uint8_t> EncodeReadingPayload(const TReading& r)
{
    std::vector<uint8_t> out;
    out.reserve(ReadingLength(r.Flags));
    EncodeAt(out, r);
    return out;
}

std::vector<uint8_t> EncodeSavedReadingPayload(const TReading& r)
{
    std::vector<uint8_t> out;
    out.reserve(SaveTimeSize + ReadingLength(r.Flags));
    PutU32(out, r.SaveTime);
    EncodeAt(out, r);
    return out;
}
