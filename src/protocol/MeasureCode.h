#pragma once
// Measure codes: function (high byte), primary sub-mode (bits 4-7),
// secondary sub-mode (bits 0-3); names for the record log; range scales.
#include <QString>

#include <cstdint>

inline uint8_t MeasureFunction(uint16_t code) { return static_cast<uint8_t>(code >> 8); }
inline uint8_t MeasurePrimary(uint16_t code) { return (code >> 4) & 0x0F; }
inline uint8_t MeasureSecondary(uint16_t code) { return code & 0x0F; }
inline uint16_t ComposeCode(uint8_t function, uint8_t primary, uint8_t secondary)
{
    return static_cast<uint16_t>(function * 256 + primary * 16 + secondary);
}

// Function name of a function byte, empty when the byte is unknown.
QString FunctionName(uint8_t function);

// Names a code for the record log. A function byte outside the table keeps
// both names; a primary nibble the function does not list keeps ModeName.
void NameMeasureCode(uint16_t code, QString& FunctionNameInOut, QString& ModeNameInOut);

struct TRangeScale {
    int RangeMin = 0;
    int RangeMax = 0;
    int Portions = 0;
    bool operator==(const TRangeScale&) const = default;
};

// Updates Scale (holding the previous values) for a code and range index.
// Returns false, leaving Scale alone, for a function outside the table.
bool LookupRangeScale(uint16_t code, uint8_t range, TRangeScale& Scale);
