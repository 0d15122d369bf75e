/*
 * Holds two fixed tables keyed by a measure code's function byte: the functions with their primary
 * sub-modes and log names, and the range scales. Lookups scan a table linearly and take the first
 * entry whose byte matches. NameMeasureCode and LookupRangeScale take their previous results by
 * reference and overwrite only what the table supplies, so a caller keeps a running name or scale
 * from one code to the next. Both tables are built once, on first use, as function-local statics.
 */
#include "MeasureCode.h"

#include <array>

namespace {

// Entries are aggregate-initialised in field order: function byte, name and single-mode flag, then
// each mode as nibble, log name, caption and an optional REL flag that defaults to true.
std::vector<TMeasureFunction> BuildFunctions()
{
    // Modes after which the meter offers no REL: the frequency, peak and
    // temperature-difference readings.
    constexpr bool NoRel = false;
    return {
        { 0x11, "VAC", false,
            { { 1, "VAC", "VAC" }, { 2, "VAC,Hz", "VAC,HZ", NoRel }, { 3, "Peak", "Peak", NoRel },
                { 4, "LowPass", "LowPass" }, { 5, "dBV", "dBV" }, { 6, "dBm", "dBm" } } },
        { 0x21, "mVAC", false,
            { { 1, "mVAC", "mVAC" }, { 2, "mVAC,Hz", "mVAC,HZ", NoRel }, { 3, "Peak", "Peak", NoRel },
                // AC+DC has no name in the record log: the previous name stays.
                { 4, "", "AC+DC" } } },
        { 0x31, "VDC", false, { { 1, "VDC", "VDC" }, { 2, "AC+DC", "AC+DC" }, { 3, "Peak", "Peak", NoRel } } },
        { 0x41, "mVDC", false, { { 1, "mVDC", "mVDC" }, { 2, "Peak", "Peak", NoRel } } },
        { 0x42, "Celsius", false,
            { { 1, "T1,T2", "T1,T2" }, { 2, "T2,T1", "T2,T1" }, { 3, "T1-T2", "T1-T2", NoRel },
                { 4, "T2-T1", "T2-T1", NoRel } } },
        { 0x43, "Fahrenheit", false,
            { { 1, "T1,T2", "T1,T2" }, { 2, "T2,T1", "T2,T1" }, { 3, "T1-T2", "T1-T2", NoRel },
                { 4, "T2-T1", "T2-T1", NoRel } } },
        { 0x51, "Ohm", true, { { 1, "Ohm", "OHM" } } },
        { 0x52, "Beeper", true, { { 1, "Beeper", "Beeper" } } },
        { 0x53, "ns", true, { { 1, "ns", "ns" } } },
        { 0x61, "Diode", true, { { 1, "Diode", "Diode" } } },
        { 0x62, "Cap", true, { { 1, "Cap", "Cap" } } },
        { 0x71, "Hz", true, { { 1, "Hz", "Hz" } } },
        { 0x72, "Duty", true, { { 1, "Duty", "%" } } },
        { 0x73, "mS-Pulse", true, { { 1, "mS-Pulse", "ms-Pulse" } } },
        { 0x81, "uADC", false, { { 1, "uADC", "uADC" }, { 2, "AC+DC", "AC+DC" }, { 3, "Peak", "Peak", NoRel } } },
        { 0x82, "uAAC", false,
            { { 1, "uAAC", "uAAC" }, { 2, "uAAC,Hz", "uAAC,Hz", NoRel }, { 3, "Peak", "Peak", NoRel } } },
        { 0x91, "mADC", false, { { 1, "mADC", "mADC" }, { 2, "AC+DC", "AC+DC" }, { 3, "Peak", "Peak", NoRel } } },
        { 0x92, "mAAC", false,
            { { 1, "mAAC", "mAAC" }, { 2, "mAAC,Hz", "mAAC,Hz", NoRel }, { 3, "Peak", "Peak", NoRel } } },
        { 0xA1, "ADC", false, { { 1, "ADC", "ADC" }, { 2, "AC+DC", "AC+DC" }, { 3, "Peak", "Peak", NoRel } } },
        { 0xA2, "AAC", false,
            { { 1, "AAC", "AAC" }, { 2, "AAC,Hz", "AAC,Hz", NoRel }, { 3, "Peak", "Peak", NoRel } } },
    };
}

enum class TLower { Zero, NegMax, Minus40, Minus20 };

// Ranges is indexed by the meter's 1-based range index; when EveryRange is set, its first element
// serves every index, 0 included.
struct TScaleEntry {
    uint8_t Function;
    TLower Lower;
    bool EveryRange; // one scale whatever the range index
    int UnlistedPortions; // Portions for an unlisted range; 0 keeps the previous
    std::vector<std::array<int, 2>> Ranges; // index 1..n: {upper bound, Portions}
};

const std::vector<TScaleEntry>& ScaleTable()
{
    // Each row gives the function byte, the lower-bound rule, EveryRange and UnlistedPortions,
    // then one {upper bound, Portions} pair per range index, starting at 1.
    static const std::vector<TScaleEntry> table = {
        { 0x11, TLower::Zero, false, 0, { { 6, 6 }, { 60, 12 }, { 600, 6 }, { 1000, 5 } } },
        { 0x21, TLower::Zero, false, 0, { { 60, 12 }, { 600, 6 } } },
        { 0x31, TLower::NegMax, false, 0, { { 6, 12 }, { 60, 12 }, { 600, 6 }, { 1000, 5 } } },
        { 0x41, TLower::NegMax, false, 0, { { 60, 6 }, { 600, 6 } } },
        { 0x42, TLower::Minus40, true, 0, { { 1000, 1 } } },
        { 0x43, TLower::Minus40, true, 0, { { 1832, 1 } } },
        { 0x51, TLower::Zero, false, 6, { { 600, 6 }, { 6, 6 }, { 60, 6 }, { 600, 6 }, { 6, 6 }, { 60, 6 } } },
        { 0x52, TLower::Zero, true, 0, { { 600, 6 } } },
        { 0x53, TLower::Zero, true, 0, { { 60, 12 } } },
        { 0x61, TLower::Zero, true, 0, { { 3, 3 } } },
        { 0x62, TLower::Zero, false, 0,
            { { 6, 6 }, { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 } } },
        { 0x71, TLower::Zero, false, 0,
            { { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 } } },
        { 0x72, TLower::Zero, false, 0, { { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 } } },
        { 0x73, TLower::Zero, false, 0, { { 60, 12 }, { 600, 6 }, { 6, 6 }, { 60, 12 } } },
        { 0x81, TLower::NegMax, false, 6, { { 600, 6 }, { 6000, 6 } } },
        { 0x82, TLower::Zero, false, 6, { { 600, 6 }, { 6000, 6 } } },
        { 0x91, TLower::NegMax, false, 0, { { 60, 12 }, { 600, 6 } } },
        { 0x92, TLower::Zero, false, 0, { { 60, 12 }, { 600, 6 } } },
        { 0xA1, TLower::Minus20, true, 0, { { 20, 10 } } },
        { 0xA2, TLower::Zero, true, 0, { { 20, 10 } } },
    };
    return table;
}

// For example NegMax with upper 60 gives -60, Minus40 gives -40 whatever the upper bound, and Zero
// gives 0.
int LowerBound(TLower lower, int upper)
{
    switch (lower) {
    case TLower::NegMax:
        return -upper;
    case TLower::Minus40:
        return -40;
    case TLower::Minus20:
        return -20;
    case TLower::Zero:
        break;
    }
    return 0;
}

} // namespace

// Built on the first call; C++11 makes the initialisation of a function-local static run once,
// even when first calls come from several threads.
const std::vector<TMeasureFunction>& MeasureFunctions()
{
    static const std::vector<TMeasureFunction> functions = BuildFunctions();
    return functions;
}

// Linear scan of the twenty entries; the pointer stays valid for the program's life, as the table
// is a static that is never changed.
const TMeasureFunction* FindMeasureFunction(uint8_t function)
{
    for (const TMeasureFunction& f : MeasureFunctions())
        if (f.Function == function)
            return &f;
    return nullptr;
}

QString FunctionName(uint8_t function)
{
    const TMeasureFunction* f = FindMeasureFunction(function);
    return f ? QString::fromLatin1(f->Name) : QString();
}

void NameMeasureCode(uint16_t code, QString& FunctionNameInOut, QString& ModeNameInOut)
{
    const TMeasureFunction* f = FindMeasureFunction(MeasureFunction(code));
    if (!f)
        return;
    FunctionNameInOut = QString::fromLatin1(f->Name);
    // Single-mode functions ignore the primary nibble, so the mode name copies the function name,
    // e.g. Ohm and Ohm.
    if (f->SingleMode) {
        ModeNameInOut = FunctionNameInOut;
        return;
    }
    const uint8_t primary = MeasurePrimary(code);
    for (const TPrimaryMode& m : f->Modes) {
        if (m.Nibble == primary) {
            // An empty LogName, as for mVAC's AC+DC (nibble 4), leaves the mode name of the
            // previous code in place.
            if (*m.LogName)
                ModeNameInOut = QString::fromLatin1(m.LogName);
            return;
        }
    }
}

// Only the code's high byte matters here; the first scale entry with that function byte is used.
bool LookupRangeScale(uint16_t code, uint8_t range, TRangeScale& Scale)
{
    const uint8_t function = MeasureFunction(code);
    for (const TScaleEntry& e : ScaleTable()) {
        if (e.Function != function)
            continue;
        // For example VDC (0x31) at range 2 picks {60, 12}: RangeMax 60, Portions 12, and RangeMin
        // -60 from NegMax.
        if (e.EveryRange || (range >= 1 && range <= e.Ranges.size())) {
            const auto& r = e.EveryRange ? e.Ranges.front() : e.Ranges[range - 1];
            Scale.RangeMax = r[0];
            Scale.Portions = r[1];
            Scale.RangeMin = LowerBound(e.Lower, r[0]);
        } else {
            // Range 0 or past the last: keep the previous upper bound.
            Scale.RangeMin = LowerBound(e.Lower, Scale.RangeMax);
            // For example uADC (0x81) at range 0, after a scale with RangeMax 6000, gets RangeMin
            // -6000 and Portions 6; where UnlistedPortions is 0 the previous Portions stay.
            if (e.UnlistedPortions)
                Scale.Portions = e.UnlistedPortions;
        }
        return true;
    }
    return false;
}

// For example Cap (0x62) lists eight ranges and returns 8; Celsius (0x42) uses one scale for every
// range and returns 0, as does a byte that is not in the table.
int SelectableRangeCount(uint8_t function)
{
    for (const TScaleEntry& e : ScaleTable())
        if (e.Function == function)
            return e.EveryRange ? 0 : static_cast<int>(e.Ranges.size());
    return 0;
}
