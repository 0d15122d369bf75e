#pragma once
// Turns the plain reading of the measurement model into what the meter
// sends: Max/Min statistics, the comparison's verdict, a recording's
// progress, the frozen values of Hold, and extra flags set by a test.
#include "protocol/Reading.h"

#include <cstdint>
#include <optional>

// Comparison setup made on the meter's own keys (no command sets it).
struct TSimCompare {
    uint8_t Mode = 0; // 0 inside, 1 outside, 2 below Value1, 3 above Value1
    float Value1 = 0; // upper limit, or the single limit of modes 2 and 3
    float Value2 = 0; // lower limit (modes 0 and 1)
};

// How far a running recording is, for the reading's record variant.
struct TSimRecordingProgress {
    int64_t StartMs = 0;
    int64_t EndMs = 0;
    uint32_t Samples = 0;
    uint32_t StartTime = 0; // packed
};

class TSimReadingBuilder {
public:
    // The reading at t from the measured one; Max/Min statistics take it in.
    TReading Build(const TReading& Measured, int64_t t, const std::optional<TSimRecordingProgress>& Recording);

    // A new mode: Max/Min and Hold end.
    void Reset();
    void SetMaxMin(bool on, int64_t now);
    bool MaxMin() const { return FMaxMin.Active; }
    // The Hold key: freezes Last, or lets go.
    void ToggleHold(const TReading& Last);
    bool Hold() const { return FHold; }

    void SetCompare(std::optional<TSimCompare> Compare) { FCompare = Compare; }
    void SetExtraFlags(uint16_t Flags) { FExtraFlags = Flags; }

private:
    struct TMaxMinStats {
        bool Active = false;
        int64_t StartMs = 0;
        uint32_t Count = 0;
        double Sum = 0;
        float Max = 0, Min = 0;
        uint32_t MaxAt = 0, MinAt = 0;
        bool MaxOL = false, MinOL = false;
    };
    void TakeIntoMaxMin(const TValueRecord& v, int64_t t);

    bool FHold = false;
    std::optional<TReading> FHeld;
    TMaxMinStats FMaxMin;
    std::optional<TSimCompare> FCompare;
    uint16_t FExtraFlags = 0;
};
