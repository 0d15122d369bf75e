#pragma once
// Decoding (and, for the simulated meter and tests, encoding) of the live
// reading carried by reply 2, and of the saved reading of reply 3.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Bits of the reading's flag word.
namespace ReadingFlag {
constexpr uint16_t Aux1 = 1u << 0;
constexpr uint16_t Aux2 = 1u << 1;
constexpr uint16_t Aux3 = 1u << 2;
constexpr uint16_t Bar = 1u << 3;
constexpr uint16_t Rel = 1u << 4;
constexpr uint16_t MaxMin = 1u << 5;
constexpr uint16_t Peak = 1u << 6;
constexpr uint16_t Hold = 1u << 7;
constexpr uint16_t Auto = 1u << 8;
constexpr uint16_t Hv = 1u << 9;
constexpr uint16_t Cap_Dc = 1u << 10;
constexpr uint16_t LEAD_X = 1u << 11;
constexpr uint16_t COMP = 1u << 12;
constexpr uint16_t Record_ = 1u << 13;
} // namespace ReadingFlag

// Overload codes of a status byte's low nibble.
namespace Overload {
constexpr uint8_t Valid = 0;
constexpr uint8_t Positive = 1; // "OL"
constexpr uint8_t Negative = 2; // "-OL"
} // namespace Overload

// Packed date-time: bits 0-5 year-2000, 6-9 month, 10-14 day, 15-19 hour,
// 20-25 minute, 26-31 second. Not validated: 0 gives 2000-00-00 00:00:00.
struct TPackedDateTime {
    int Year = 2000, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    static TPackedDateTime Decode(uint32_t packed);
    uint32_t Encode() const;
    bool operator==(const TPackedDateTime&) const = default;
};

// Value record: float, status byte (decimals | overload), 8-byte unit text.
struct TValueRecord {
    float Value = 0;
    uint8_t Vst = 0;
    QByteArray Unit; // raw 8-bit text up to its first zero byte, at most 8 bytes
    uint8_t Dot() const { return Vst >> 4; }
    uint8_t OL() const { return Vst & 0x0F; }
    bool operator==(const TValueRecord&) const = default;
};

// A unit text as shown: '~' stands for the ohm sign, 0xB0 is the degree
// sign; other bytes are taken as Latin-1, as received.
QString UnitDisplayText(const QByteArray& unit);

enum class TReadingVariant { Plain, MaxMin, Comp, Record };

struct TReading {
    uint16_t Flags = 0;
    uint16_t MeasureCode = 0;
    uint8_t Range = 0;
    TReadingVariant Variant = TReadingVariant::Plain;

    TValueRecord Main;
    TValueRecord Aux1, Aux2, Aux3; // Max/Min variant: maximum, average, minimum

    // Bar record (plain and COMP variants, when the Bar flag is set).
    float BarValue = 0;
    QByteArray BarUnit;

    // COMP variant.
    uint8_t COMPMode = 0; // low nibble: 0 Inner, 1 Outer, 2 <Value, 3 >Value
    uint8_t COMPResult = 0; // 0 pass, 1 fail, other: no result
    uint8_t COMPDot = 0;
    float COMPValue1 = 0, COMPValue2 = 0;

    // Record variant.
    uint32_t RecordElapse = 0, RecordRemainning = 0, RecordSamples = 0;
    uint32_t RecordStartTime = 0; // packed

    // Max/Min variant.
    uint32_t MaxMinAux1Time = 0, MaxMinAux2Time = 0, MaxMinAux3Time = 0;
    QByteArray MaxMinUnit;

    // Saved readings (reply 3) only: the moment of saving, packed.
    bool HasSaveTime = false;
    uint32_t SaveTime = 0;

    bool Has(uint16_t flag) const { return (Flags & flag) != 0; }
    bool operator==(const TReading&) const = default;
};

// The variant a flag word selects: Max/Min before COMP before Record.
TReadingVariant ReadingVariant(uint16_t flags);

// Body length (from the code byte, without the checksum) that a flag word
// requires.
uint32_t ReadingLength(uint16_t flags);

// Body = the frame body from its reply-code byte; Size = the frame's length
// field (code, payload and the two checksum bytes), as receivers are given.
// Returns nothing when the body is shorter than its flags require.
std::optional<TReading> DecodeReading(const uint8_t* Body, uint32_t Size);
// Reply 3: code, 4-byte packed save time, then a live reading from its flags on.
std::optional<TReading> DecodeSavedReading(const uint8_t* Body, uint32_t Size);

// The payload of a reply-2 frame (everything after the code byte) for a
// reading; records not selected by the flags and variant are left out.
std::vector<uint8_t> EncodeReadingPayload(const TReading& r);
// The payload of a reply-3 frame: packed save time, then the reading.
std::vector<uint8_t> EncodeSavedReadingPayload(const TReading& r);
