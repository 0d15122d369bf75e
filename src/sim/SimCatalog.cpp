/*
 * Holds the simulated meter's function table, built once, and decodes 16-bit measure codes against
 * it. A code's high byte picks the function, bits 4 to 7 give the one-based primary sub-mode, and
 * bits 0 to 3 give the secondary. SimModeOf and SimPrimaryOffersRel both look the function up and
 * index Primaries this way, and KindOffersRel decides where secondary 2 means REL.
 */
#include "SimCatalog.h"

#include <cmath>
#include <limits>

namespace {

using K = TSimModeKind;
// NaN marks "no fixed lower bound"; SimRangeLower tests it with isnan because any == comparison
// with NaN is false.
constexpr double NoLower = std::numeric_limits<double>::quiet_NaN();

// Voltage ranges shared by VAC and VDC (60000 counts, 1000 V on the top range).
std::vector<TSimRange> VoltRanges()
{
    // Each entry is Max, Unit, Factor, Dot. For example, {60, "V", 1, 3} tops out at 60 V with
    // three decimals, and in {60, "mV", 1e-3, 3} a reading times 1e-3 gives volts.
    return { { 6, "V", 1, 4 }, { 60, "V", 1, 3 }, { 600, "V", 1, 2 }, { 1000, "V", 1, 1 } };
}
std::vector<TSimRange> MilliVoltRanges()
{
    return { { 60, "mV", 1e-3, 3 }, { 600, "mV", 1e-3, 2 } };
}
std::vector<TSimRange> MicroAmpRanges()
{
    return { { 600, "uA", 1e-6, 2 }, { 6000, "uA", 1e-6, 1 } };
}
std::vector<TSimRange> MilliAmpRanges()
{
    return { { 60, "mA", 1e-3, 3 }, { 600, "mA", 1e-3, 2 } };
}

std::vector<TSimFunction> BuildFunctions()
{
    const std::vector<K> temperatureModes { K::T1T2, K::T2T1, K::T1MinusT2, K::T2MinusT1 };
    // Entries are positional aggregates in TSimFunction's field order, so adding or reordering a
    // field there shifts every entry below.
    std::vector<TSimFunction> f;
    // Function, ranges, fixed lower, signed, nominal input, primaries,
    // secondary 2 is REL, voltage, temperature, Fahrenheit.
    f.push_back({ 0x11, VoltRanges(), NoLower, false, 230.0,
        { K::Plain, K::Hz, K::Peak, K::LowPass, K::DBV, K::DBm }, true, true, false, false });
    f.push_back({ 0x21, MilliVoltRanges(), NoLower, false, 0.1205,
        { K::Plain, K::Hz, K::Peak, K::AcDc }, true, false, false, false });
    f.push_back({ 0x31, VoltRanges(), NoLower, true, 4.87,
        { K::Plain, K::AcDc, K::Peak }, true, true, false, false });
    f.push_back({ 0x41, MilliVoltRanges(), NoLower, true, 0.04251, { K::Plain, K::Peak }, true,
        false, false, false });
    // "\xB0" "C" is written as two literals because a hex escape takes every following hex digit,
    // and C is one. The fixed Lower of -40 overrides Signed here.
    f.push_back({ 0x42, { { 1000, "\xB0" "C", 1, 1 } }, -40, false, 23.5, temperatureModes, true,
        false, true, false });
    f.push_back({ 0x43, { { 1832, "\xB0" "F", 1, 1 } }, -40, false, 23.5, temperatureModes, true,
        false, true, true });
    f.push_back({ 0x51,
        { { 600, "~", 1, 2 }, { 6, "k~", 1e3, 4 }, { 60, "k~", 1e3, 3 }, { 600, "k~", 1e3, 2 },
            { 6, "M~", 1e6, 4 }, { 60, "M~", 1e6, 3 } },
        NoLower, false, 4700.0, { K::Plain }, true, false, false, false });
    // Because Secondary2IsRel is false, SimModeOf accepts secondary 2 for this function whatever
    // the primary, and SimCodeIsRel never reports REL for it.
    f.push_back({ 0x52, { { 600, "~", 1, 2 } }, NoLower, false, 12.3, { K::Plain }, false, false,
        false, false });
    f.push_back({ 0x53, { { 60, "nS", 1, 3 } }, NoLower, false, 12.5, { K::Plain }, true, false,
        false, false });
    f.push_back({ 0x61, { { 3, "V", 1, 4 } }, NoLower, false, 0.6172, { K::Plain }, false, false,
        false, false });
    f.push_back({ 0x62,
        { { 6, "nF", 1e-9, 3 }, { 60, "nF", 1e-9, 2 }, { 600, "nF", 1e-9, 1 },
            { 6, "uF", 1e-6, 3 }, { 60, "uF", 1e-6, 2 }, { 600, "uF", 1e-6, 1 },
            { 6, "mF", 1e-3, 3 }, { 60, "mF", 1e-3, 2 } },
        NoLower, false, 47e-9, { K::Plain }, true, false, false, false });
    f.push_back({ 0x71,
        { { 60, "Hz", 1, 3 }, { 600, "Hz", 1, 2 }, { 6, "kHz", 1e3, 4 }, { 60, "kHz", 1e3, 3 },
            { 600, "kHz", 1e3, 2 }, { 6, "MHz", 1e6, 4 }, { 60, "MHz", 1e6, 3 } },
        NoLower, false, 1000.0, { K::Plain }, true, false, false, false });
    // Duty cycle and pulse width: the ranges follow the signal's frequency
    // ranges, so their bounds repeat.
    f.push_back({ 0x72, { { 60, "%", 1, 2 }, { 600, "%", 1, 1 }, { 6, "%", 1, 3 }, { 60, "%", 1, 2 } },
        NoLower, false, 50.0, { K::Plain }, true, false, false, false });
    f.push_back({ 0x73,
        { { 60, "ms", 1e-3, 2 }, { 600, "ms", 1e-3, 1 }, { 6, "s", 1, 3 }, { 60, "s", 1, 2 } },
        NoLower, false, 0.010, { K::Plain }, true, false, false, false });
    f.push_back({ 0x81, MicroAmpRanges(), NoLower, true, 251e-6, { K::Plain, K::AcDc, K::Peak },
        true, false, false, false });
    f.push_back({ 0x82, MicroAmpRanges(), NoLower, false, 180e-6, { K::Plain, K::Hz, K::Peak },
        true, false, false, false });
    f.push_back({ 0x91, MilliAmpRanges(), NoLower, true, 25.1e-3, { K::Plain, K::AcDc, K::Peak },
        true, false, false, false });
    f.push_back({ 0x92, MilliAmpRanges(), NoLower, false, 18.2e-3, { K::Plain, K::Hz, K::Peak },
        true, false, false, false });
    f.push_back({ 0xA1, { { 20, "A", 1, 3 } }, NoLower, true, 1.52, { K::Plain, K::AcDc, K::Peak },
        true, false, false, false });
    f.push_back({ 0xA2, { { 20, "A", 1, 3 } }, NoLower, false, 1.21, { K::Plain, K::Hz, K::Peak },
        true, false, false, false });
    return f;
}

// Modes in which the meter keeps a REL reference (the others show two
// values already, or a peak pair).
bool KindOffersRel(TSimModeKind k)
{
    // Hz, Peak, T1MinusT2 and T2MinusT1 fall to default, so secondary 2 is refused for them
    // wherever it means REL.
    switch (k) {
    case K::Plain:
    case K::AcDc:
    case K::LowPass:
    case K::DBV:
    case K::DBm:
    case K::T1T2:
    case K::T2T1:
        return true;
    default:
        return false;
    }
}

} // namespace

const std::vector<TSimFunction>& SimFunctions()
{
    // A function-local static is built once, on the first call, with thread-safe initialization;
    // pointers into it stay valid for the program's life.
    static const std::vector<TSimFunction> functions = BuildFunctions();
    return functions;
}

const TSimFunction* FindSimFunction(uint8_t function)
{
    // A linear search in which the first entry with the byte wins.
    for (const TSimFunction& f : SimFunctions())
        if (f.Function == function)
            return &f;
    return nullptr;
}

std::optional<TSimModeKind> SimModeOf(uint16_t code)
{
    const TSimFunction* f = FindSimFunction(static_cast<uint8_t>(code >> 8));
    if (!f)
        return std::nullopt;
    const unsigned primary = (code >> 4) & 0x0F;
    const unsigned secondary = code & 0x0F;
    // Primary 0, or one past the list, is refused. For example, 0x5121 names primary 2 of function
    // 0x51, which lists only Plain, so it gives nullopt.
    if (primary < 1 || primary > f->Primaries.size())
        return std::nullopt;
    const TSimModeKind kind = f->Primaries[primary - 1];
    if (secondary == 1)
        return kind;
    // For code 0x1112, primary 1 of 0x11 is Plain, which offers REL, so secondary 2 passes. Code
    // 0x1122 picks Hz and is refused, and secondaries above 2 never pass.
    if (secondary == 2 && (!f->Secondary2IsRel || KindOffersRel(kind)))
        return kind;
    return std::nullopt;
}

bool SimPrimaryOffersRel(uint16_t code)
{
    const TSimFunction* f = FindSimFunction(static_cast<uint8_t>(code >> 8));
    if (!f || !f->Secondary2IsRel)
        return false;
    const unsigned primary = (code >> 4) & 0x0F;
    if (primary < 1 || primary > f->Primaries.size())
        return false;
    return KindOffersRel(f->Primaries[primary - 1]);
}

bool SimCodeIsRel(uint16_t code)
{
    // For example, 0x1112 is REL, while 0x1111 is not because its secondary is 1.
    return (code & 0x0F) == 2 && SimPrimaryOffersRel(code);
}

double SimRangeLower(const TSimFunction& f, const TSimRange& r)
{
    if (!std::isnan(f.Lower))
        return f.Lower;
    // Without a fixed bound, a signed function goes down to -Max: range {6, "V"} gives -6 under
    // 0x31 and 0 under 0x11.
    return f.Signed ? -static_cast<double>(r.Max) : 0.0;
}
