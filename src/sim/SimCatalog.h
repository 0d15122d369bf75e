#pragma once
// What the simulated meter knows about its own functions: the ranges it
// measures in (bounds, unit text, decimals), which sub-modes each function
// offers, and the quantity it "sees" at its input when nobody fixes one.
#include <cstdint>
#include <optional>
#include <vector>

struct TSimRange {
    float Max; // upper bound in the range's own unit
    const char* Unit; // unit text as the meter sends it ('~' = ohm, 0xB0 = degree)
    double Factor; // base units (V, A, ohm, F, Hz, s, degree) per range unit
    uint8_t Dot; // decimals shown
};

// How a primary sub-mode turns the input into displayed values.
enum class TSimModeKind {
    Plain,
    Hz, // main value plus the signal's frequency as first auxiliary value
    Peak, // peak maximum as main value, peak minimum as second auxiliary
    AcDc, // main value with an "ac+dc" unit
    LowPass,
    DBV,
    DBm,
    T1T2, // main T1, second T2
    T2T1, // main T2, second T1
    T1MinusT2, // main T1-T2, second T1, third T2
    T2MinusT1, // main T2-T1, second T1, third T2
};

struct TSimFunction {
    uint8_t Function;
    std::vector<TSimRange> Ranges; // index 0 is range 1
    double Lower; // fixed lower bound of every range; NaN: 0 or -Max (see Signed)
    bool Signed; // lower bound is -Max
    double Nominal; // input in base units when not fixed by a test
    std::vector<TSimModeKind> Primaries; // index 0 is primary sub-mode 1
    // Secondary 2 means REL everywhere except Beeper ("Open") and Diode ("Alarm").
    bool Secondary2IsRel;
    bool IsVoltage; // shows the high-voltage sign from 30 V on
    bool IsTemperature;
    bool Fahrenheit;
};

// The function of a function byte, or null when the meter has no such function.
const TSimFunction* FindSimFunction(uint8_t function);
const std::vector<TSimFunction>& SimFunctions();

// The mode kind of a measure code, when the meter accepts the code for a mode
// change: known function, a listed primary, secondary 1, or 2 where offered.
std::optional<TSimModeKind> SimModeOf(uint16_t code);
inline bool IsValidSimCode(uint16_t code) { return SimModeOf(code).has_value(); }
// Secondary 2 of this code is the REL mode (flag Rel, values relative).
bool SimCodeIsRel(uint16_t code);
// The primary sub-mode of this code offers REL (secondary 2 as REL).
bool SimPrimaryOffersRel(uint16_t code);

// Lower bound of a range of a function (in range units).
double SimRangeLower(const TSimFunction& f, const TSimRange& r);
