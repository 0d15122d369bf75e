#pragma once
// Measure codes: function (high byte), primary sub-mode (bits 4-7),
// secondary sub-mode (bits 0-3); names for the record log; range scales.
#include <QString>

#include <cstdint>
#include <vector>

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
// Number of ranges that can be chosen for a function (1..n); 0 when the
// function measures in one scale and its range cannot be chosen.
int SelectableRangeCount(uint8_t function);

// One primary sub-mode of a function.
struct TPrimaryMode {
    uint8_t Nibble = 0; // 1-based primary sub-mode
    const char* LogName = ""; // name stored by the record log; empty: none
    const char* Caption = ""; // caption of the setting panel's radio button
    bool RelAllowed = true; // false: only secondary sub-mode 1 is offered
};

// One measuring function, in the meter's order (the setting panel's tabs).
struct TMeasureFunction {
    uint8_t Function = 0; // high byte of the measure code
    const char* Name = ""; // function name (record log, tab caption)
    // Single-mode functions are logged with the function name as mode name,
    // whatever the primary nibble says.
    bool SingleMode = false;
    std::vector<TPrimaryMode> Modes;
};

// The twenty functions of the meter, in tab order.
const std::vector<TMeasureFunction>& MeasureFunctions();
// The entry of a function byte, or nullptr when the byte is unknown.
const TMeasureFunction* FindMeasureFunction(uint8_t function);
