/*
 * Shapes each outgoing reading from the measured one. Build first feeds the main value into the
 * Max/Min statistics, then sets the state flags. It fills at most one variant, in the order
 * Max/Min, comparison, recording. Under Hold it finally swaps the value fields for the frozen
 * copy. Reset, SetMaxMin and ToggleHold change the Max/Min and Hold state that later Build calls
 * read.
 */
#include "SimReadingBuilder.h"

#include "SimMeasurement.h"

#include <algorithm>

// Clears the statistics and Hold together, so a later Build neither reports nor freezes values
// from the previous mode.
void TSimReadingBuilder::Reset()
{
    FMaxMin = TMaxMinStats();
    FHold = false;
    FHeld.reset();
}

void TSimReadingBuilder::SetMaxMin(bool on, int64_t now)
{
    // The statistics are cleared even when on is true, so switching Max/Min on again restarts the
    // count, the extremes and the time base at now.
    FMaxMin = TMaxMinStats();
    if (on) {
        FMaxMin.Active = true;
        FMaxMin.StartMs = now;
    }
    // Dropping the held copy makes Build capture a fresh one, since the Max/Min variant changes
    // the values on display.
    FHeld.reset();
}

void TSimReadingBuilder::ToggleHold(const TReading& Last)
{
    FHold = !FHold;
    FHeld.reset();
    // Off leaves no held copy; on freezes Last, which Build replaces if the variant it builds
    // differs.
    if (FHold)
        FHeld = Last;
}

void TSimReadingBuilder::TakeIntoMaxMin(const TValueRecord& v, int64_t t)
{
    // Overloads only set a flag and are left out of Count, Sum and the extremes.
    if (v.OL() == Overload::Positive)
        FMaxMin.MaxOL = true;
    else if (v.OL() == Overload::Negative)
        FMaxMin.MinOL = true;
    else if (v.OL() == Overload::Valid) {
        // Whole seconds since Max/Min started, truncated: t 2500 ms after StartMs gives 2.
        const uint32_t at = static_cast<uint32_t>((t - FMaxMin.StartMs) / 1000);
        // The first valid sample sets both Max and Min, whatever their zeroed starting values.
        if (FMaxMin.Count == 0 || v.Value > FMaxMin.Max) {
            FMaxMin.Max = v.Value;
            FMaxMin.MaxAt = at;
        }
        if (FMaxMin.Count == 0 || v.Value < FMaxMin.Min) {
            FMaxMin.Min = v.Value;
            FMaxMin.MinAt = at;
        }
        FMaxMin.Sum += v.Value;
        ++FMaxMin.Count;
    }
}

TReading TSimReadingBuilder::Build(const TReading& Measured, int64_t t, const std::optional<TSimRecordingProgress>& Recording)
{
    TReading r = Measured;
    r.Flags |= FExtraFlags;
    // The statistics take in the measured value before Hold is applied, so they keep running while
    // the display is frozen.
    if (FMaxMin.Active)
        TakeIntoMaxMin(r.Main, t);

    if (FHold)
        r.Flags |= ReadingFlag::Hold;
    if (Recording)
        r.Flags |= ReadingFlag::Record_;
    if (FCompare)
        r.Flags |= ReadingFlag::COMP;

    const uint8_t dot = r.Main.Dot();
    if (FMaxMin.Active) {
        r.Flags |= ReadingFlag::MaxMin | ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3;
        r.Flags &= static_cast<uint16_t>(~ReadingFlag::Bar);
        r.Variant = TReadingVariant::MaxMin;
        const bool any = FMaxMin.Count > 0;
        // Before any valid sample the records carry code 3 instead of Valid, with zeroed values; a
        // recorded overload takes precedence for Max and Min.
        const uint8_t none = any ? Overload::Valid : 3;
        r.Aux1 = SimValueRecord(FMaxMin.Max, dot, FMaxMin.MaxOL ? Overload::Positive : none, r.Main.Unit);
        r.Aux2 = SimValueRecord(any ? FMaxMin.Sum / FMaxMin.Count : 0, dot, none, r.Main.Unit);
        r.Aux3 = SimValueRecord(FMaxMin.Min, dot, FMaxMin.MinOL ? Overload::Negative : none, r.Main.Unit);
        r.MaxMinAux1Time = FMaxMin.MaxAt;
        r.MaxMinAux2Time = static_cast<uint32_t>(std::max<int64_t>(0, t - FMaxMin.StartMs) / 1000);
        r.MaxMinAux3Time = FMaxMin.MinAt;
        r.MaxMinUnit = r.Main.Unit;
    } else if (FCompare) {
        r.Flags &= static_cast<uint16_t>(~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3));
        r.Variant = TReadingVariant::Comp;
        r.COMPMode = FCompare->Mode & 0x0F;
        r.COMPDot = dot;
        r.COMPValue1 = FCompare->Value1;
        r.COMPValue2 = FCompare->Value2;
        const float v = r.Main.Value;
        bool pass = false;
        switch (r.COMPMode) {
        case 0: pass = v >= FCompare->Value2 && v <= FCompare->Value1; break;
        case 1: pass = v < FCompare->Value2 || v > FCompare->Value1; break;
        case 2: pass = v < FCompare->Value1; break;
        case 3: pass = v > FCompare->Value1; break;
        default: break;
        }
        // The result is 2 when the main value is overloaded or the mode, masked to 0..15, is above
        // 3; otherwise it is 0 for pass and 1 for fail.
        r.COMPResult = r.Main.OL() != Overload::Valid || r.COMPMode > 3 ? 2 : (pass ? 0 : 1);
    } else if (Recording) {
        r.Flags &= static_cast<uint16_t>(
            ~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar));
        r.Variant = TReadingVariant::Record;
        r.RecordElapse = static_cast<uint32_t>(std::max<int64_t>(0, t - Recording->StartMs) / 1000);
        // Remaining seconds round up and never go negative: 1500 ms left gives 2, and 0 or less
        // gives 0.
        const int64_t left = std::max<int64_t>(0, (Recording->EndMs - t + 999) / 1000);
        r.RecordRemainning = static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX));
        r.RecordSamples = Recording->Samples;
        r.RecordStartTime = Recording->StartTime;
    }

    if (FHold) {
        // The display is frozen: the values stay, the state around them not.
        if (!FHeld || FHeld->Variant != r.Variant)
            FHeld = r;
        const TReading& h = *FHeld;
        // Only the value flags come from the held copy; Hold, Record and the other state flags
        // stay as built now.
        const uint16_t valueFlags = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar;
        r.Flags = static_cast<uint16_t>((r.Flags & ~valueFlags) | (h.Flags & valueFlags));
        r.Main = h.Main;
        r.Aux1 = h.Aux1;
        r.Aux2 = h.Aux2;
        r.Aux3 = h.Aux3;
        r.BarValue = h.BarValue;
        r.BarUnit = h.BarUnit;
        r.COMPResult = h.COMPResult;
        r.MaxMinAux1Time = h.MaxMinAux1Time;
        r.MaxMinAux2Time = h.MaxMinAux2Time;
        r.MaxMinAux3Time = h.MaxMinAux3Time;
        r.MaxMinUnit = h.MaxMinUnit;
    }
    return r;
}
