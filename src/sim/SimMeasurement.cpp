/*
 * Turns a mode and a moment into a reading. Input gives the signal on each channel: either a
 * test's fixed value, or a 20-second sine with hashed noise around the function's nominal value.
 * Measure shapes that signal by the mode's kind, picks the range, builds the value records and
 * applies REL. Noise hashes seed, channel and time, so a reading depends only on those, the mode
 * and the fixed input. SimValueRecord turns numbers into rounded values with their
 * decimals/overload byte, and the bar is kept inside the chosen range's scale.
 */
#include "SimMeasurement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Mixes all 64 bits of x so that neighbouring inputs, such as consecutive milliseconds, give
// unrelated outputs.
uint64_t SplitMix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A value in a range's unit with the overload code the range gives it.
TValueRecord RangeRecord(double base, const TSimFunction& f, const TSimRange& range,
    bool symmetric, const QByteArray& unit)
{
    // The value is checked in the range's unit: above against Max, below against -Max for signed
    // quantities (peaks, differences) or the range's own lower end. With Max 6000, a value of
    // 6000.5 gets Overload::Positive.
    const double v = base / range.Factor;
    const double lower = symmetric ? -static_cast<double>(range.Max) : SimRangeLower(f, range);
    const uint8_t ol = v > range.Max ? Overload::Positive : v < lower ? Overload::Negative : Overload::Valid;
    return SimValueRecord(v, range.Dot, ol, unit);
}

// In Peak mode these functions' peaks are x·√2 on either side of zero, not within about 1% of x.
bool IsAcFunction(uint8_t function)
{
    switch (function) {
    case 0x11:
    case 0x21:
    case 0x82:
    case 0x92:
    case 0xA2:
        return true;
    default:
        return false;
    }
}

} // namespace

float SimRoundTo(double v, uint8_t dot)
{
    // Rounds half away from zero: 1.23456 with dot 2 becomes 123.456, then 123, then 1.23, before
    // narrowing to float.
    const double scale = std::pow(10.0, dot);
    return static_cast<float>(std::round(v * scale) / scale);
}

TValueRecord SimValueRecord(double v, uint8_t dot, uint8_t ol, const QByteArray& unit)
{
    TValueRecord r;
    r.Value = std::isfinite(v) ? SimRoundTo(v, dot) : 0.0f;
    // Decimals go in the high nibble and the overload code in the low one, so dot 2 with code 3
    // packs to 0x23.
    r.Vst = static_cast<uint8_t>((dot << 4) | (ol & 0x0F));
    r.Unit = unit.left(8);
    return r;
}

double TSimMeasurement::Noise(int64_t t, int channel) const
{
    const uint64_t h = SplitMix(SplitMix(FSeed ^ (uint64_t(uint32_t(channel)) << 40)) ^ uint64_t(t));
    // The top 53 bits of the hash are scaled to [0, 1), then mapped to [-1, 1).
    return (static_cast<double>(h >> 11) / static_cast<double>(1ull << 53)) * 2.0 - 1.0;
}

// Channel 0: the main input; 1: the second quantity (frequency of an AC
// signal, or the T2 probe); 2: peak ripple.
double TSimMeasurement::Input(const TSimFunction& f, int64_t t, int channel) const
{
    // A fixed input is exact on every channel, so tests can predict values.
    if (FInput) {
        // T2 reads 2.5 degrees below T1. Other functions see 50 on channel 1 and a ripple of
        // exactly 1, which makes their peaks symmetric.
        if (f.IsTemperature)
            return channel == 1 ? *FInput - 2.5 : *FInput;
        return channel == 1 ? 50.0 : channel == 2 ? 1.0 : *FInput;
    }
    const double phase = f.Function * 0.37 + channel * 1.3;
    const double slow = std::sin(2 * Pi * static_cast<double>(t) / 20000.0 + phase);
    const double noise = Noise(t, f.Function * 8 + channel);
    if (f.IsTemperature)
        return f.Nominal + (channel == 1 ? 0.2 * slow - 2.5 : 0.3 * slow) + 0.02 * noise;
    if (channel == 1)
        return 50.0 + 0.02 * slow + 0.005 * noise;
    if (channel == 2)
        return 1.0 + 0.002 * noise;
    // The main input stays within 0.44% of Nominal: with Nominal 10 it lies between 9.956 and
    // 10.044.
    return f.Nominal * (1.0 + 0.004 * slow + 0.0004 * noise);
}

TSimMeasured TSimMeasurement::Measure(const TSimMode& m, int64_t t) const
{
    TSimMeasured out;
    TReading& r = out.Reading;
    r.MeasureCode = m.Code;
    r.Range = m.Range;
    r.Variant = TReadingVariant::Plain;
    if (m.Auto)
        r.Flags |= ReadingFlag::Auto;
    out.Range = m.Range;

    const TSimFunction* f = FindSimFunction(static_cast<uint8_t>(m.Code >> 8));
    if (!f) {
        // A code no function of ours knows (set directly by a test): a
        // reading without a value.
        r.Main = SimValueRecord(0, 0, 3, QByteArray());
        return out;
    }
    TSimModeKind kind = TSimModeKind::Plain;
    // A kind known for the whole code wins. Otherwise the code's second nibble picks a primary,
    // 1-based: 0x3121 gives primary 2, which is Primaries[1]. A nibble outside the list leaves
    // Plain.
    if (const auto k = SimModeOf(m.Code))
        kind = *k;
    else {
        const unsigned primary = (m.Code >> 4) & 0x0F;
        if (primary >= 1 && primary <= f->Primaries.size())
            kind = f->Primaries[primary - 1];
    }

    const double x = Input(*f, t, 0);
    const bool ac = IsAcFunction(f->Function);

    // Quantities in base units; temperatures in the display's degrees.
    auto toDisplayDeg = [f](double c) { return f->Fahrenheit ? c * 9.0 / 5.0 + 32.0 : c; };
    double q = x;
    double peakMax = 0, peakMin = 0;
    double t1 = 0, t2 = 0;
    switch (kind) {
    case TSimModeKind::LowPass:
        q = x * 0.997;
        break;
    case TSimModeKind::AcDc:
        q = x * 1.015;
        break;
    // For AC, x 10 with ripple 1 gives peaks ±14.142. For DC, x 5 gives 5.05 and 4.95. q takes the
    // larger magnitude so the range holds either peak.
    case TSimModeKind::Peak: {
        const double ripple = Input(*f, t, 2);
        if (ac) {
            peakMax = x * std::sqrt(2.0) * ripple;
            peakMin = -x * std::sqrt(2.0) * (2.0 - ripple);
        } else {
            peakMax = x + std::abs(x) * 0.01 * ripple;
            peakMin = x - std::abs(x) * 0.01 * (2.0 - ripple);
        }
        q = std::max(std::abs(peakMax), std::abs(peakMin));
        break;
    }
    case TSimModeKind::T1T2:
    case TSimModeKind::T2T1:
    case TSimModeKind::T1MinusT2:
    case TSimModeKind::T2MinusT1:
        t1 = toDisplayDeg(x);
        t2 = toDisplayDeg(Input(*f, t, 1));
        q = std::max(std::abs(t1), std::abs(t2));
        break;
    default:
        break;
    }

    // Range: the first that holds the value when Auto, else the one chosen.
    const int count = static_cast<int>(f->Ranges.size());
    int index = std::clamp<int>(m.Range, 1, count);
    // Auto range picks the first range whose Max holds |q| and falls back to the last. If the
    // first two ranges hold 6 and 60 base units, q 7 picks range 2. Temperatures never auto-range.
    if (m.Auto && !m.RangeLocked && !f->IsTemperature) {
        index = count;
        for (int i = 1; i <= count; ++i) {
            if (std::abs(q) / f->Ranges[i - 1].Factor <= f->Ranges[i - 1].Max) {
                index = i;
                break;
            }
        }
    }
    if (m.Auto && !m.RangeLocked)
        out.Range = static_cast<uint8_t>(index);
    r.Range = out.Range;
    const TSimRange& range = f->Ranges[index - 1];
    const QByteArray unit(range.Unit);
    out.Factor = range.Factor;

    uint16_t flags = ReadingFlag::Bar;
    TValueRecord bar;
    switch (kind) {
    case TSimModeKind::Plain:
    case TSimModeKind::LowPass:
        r.Main = RangeRecord(q, *f, range, false, unit);
        out.MainBase = q;
        bar = r.Main;
        break;
    case TSimModeKind::AcDc:
        r.Main = RangeRecord(q, *f, range, false, unit + "ac+dc");
        out.MainBase = q;
        bar = RangeRecord(q, *f, range, false, unit);
        break;
    case TSimModeKind::Hz:
        r.Main = RangeRecord(q, *f, range, false, unit);
        r.Aux1 = SimValueRecord(Input(*f, t, 1), 2, Overload::Valid, "Hz");
        flags |= ReadingFlag::Aux1;
        out.MainBase = q;
        bar = r.Main;
        break;
    case TSimModeKind::Peak:
        r.Main = RangeRecord(peakMax, *f, range, true, unit);
        r.Aux2 = RangeRecord(peakMin, *f, range, true, unit);
        flags |= ReadingFlag::Peak | ReadingFlag::Aux2;
        out.MainBase = peakMax;
        bar = r.Main;
        break;
    case TSimModeKind::DBV:
    case TSimModeKind::DBm: {
        const TValueRecord volts = RangeRecord(q, *f, range, false, unit);
        // The floor keeps log10 away from 0, so 1e-6 V gives -120 dBV. For dBm, 0.7746 V gives 0.6
        // / 600 / 0.001 = 1, which is 0 dBm.
        const double v = std::max(std::abs(q), 1e-6);
        const double db = kind == TSimModeKind::DBV ? 20.0 * std::log10(v)
                                                    : 10.0 * std::log10(v * v / 600.0 / 0.001);
        r.Main = SimValueRecord(db, 2, volts.OL(), kind == TSimModeKind::DBV ? "dBV" : "dBm");
        r.Aux1 = volts;
        flags |= ReadingFlag::Aux1;
        out.MainBase = r.Main.Value;
        out.Factor = 1;
        bar = volts;
        break;
    }
    case TSimModeKind::T1T2:
    case TSimModeKind::T2T1:
    case TSimModeKind::T1MinusT2:
    case TSimModeKind::T2MinusT1: {
        const TValueRecord r1 = RangeRecord(t1, *f, range, false, unit);
        const TValueRecord r2 = RangeRecord(t2, *f, range, false, unit);
        if (kind == TSimModeKind::T1T2 || kind == TSimModeKind::T2T1) {
            const bool first = kind == TSimModeKind::T1T2;
            r.Main = first ? r1 : r2;
            r.Aux2 = first ? r2 : r1;
            out.MainBase = first ? t1 : t2;
            flags |= ReadingFlag::Aux2;
        } else {
            const double diff = kind == TSimModeKind::T1MinusT2 ? t1 - t2 : t2 - t1;
            r.Main = RangeRecord(diff, *f, range, true, unit);
            // If either probe is overloaded, the difference gets code 3 with its decimals kept.
            if (r1.OL() || r2.OL())
                r.Main.Vst = static_cast<uint8_t>((r.Main.Vst & 0xF0) | 3); // no difference without both probes
            r.Aux2 = r1;
            r.Aux3 = r2;
            out.MainBase = diff;
            flags |= ReadingFlag::Aux2 | ReadingFlag::Aux3;
        }
        bar = r.Main;
        break;
    }
    }

    if (SimCodeIsRel(m.Code)) {
        // REL: the difference to the reference, with the reference and the
        // measurement itself as second and third values.
        const TValueRecord measured = r.Main;
        // REL works in the range's unit. With Factor 1, reference 5 and measurement 5.2 give main
        // 0.2, second value 5 and third 5.2.
        const double ref = m.RelRefBase / out.Factor;
        const double rel = out.MainBase / out.Factor - ref;
        r.Main = SimValueRecord(rel, measured.Dot(), measured.OL(), measured.Unit);
        r.Aux2 = SimValueRecord(ref, measured.Dot(), Overload::Valid, measured.Unit);
        r.Aux3 = measured;
        // Every aux flag the mode set, Aux1 included, is cleared before Rel, Aux2 and Aux3 are
        // set.
        flags = static_cast<uint16_t>((flags & ~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3))
            | ReadingFlag::Rel | ReadingFlag::Aux2 | ReadingFlag::Aux3);
        bar = r.Main;
        bar.Unit = QByteArray(range.Unit);
    }

    // The test uses q, the magnitude before REL or dB, so 31 V with REL to 30 V still sets Hv.
    if (f->IsVoltage && std::abs(q) >= 30.0)
        flags |= ReadingFlag::Hv;
    r.Flags |= flags;
    // The bar stays inside the scale: an overload pins it to the end.
    if (bar.OL() == Overload::Positive)
        r.BarValue = range.Max;
    else if (bar.OL() == Overload::Negative)
        r.BarValue = static_cast<float>(SimRangeLower(*f, range));
    else
        r.BarValue = bar.Value;
    r.BarUnit = bar.Unit.left(8);
    return out;
}
