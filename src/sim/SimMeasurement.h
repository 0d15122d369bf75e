#pragma once
// The simulated meter's measurement model: what its input sees at a moment
// (a slowly wandering signal, or a value fixed by a test) and the reading a
// mode makes of it, with the range, overloads, sub-mode values and REL.
// Pure: the same seed, mode and moment give the same reading.
#include "SimCatalog.h"

#include "protocol/Reading.h"

#include <cstdint>
#include <optional>

// The meter's measuring state as its keys and commands set it.
struct TSimMode {
    uint16_t Code = 0x3111;
    uint8_t Range = 1;
    bool Auto = true;
    bool RangeLocked = false; // auto range frozen (Max/Min, recording)
    double RelRefBase = 0; // REL reference in base units (dB for the dB modes)
};

struct TSimMeasured {
    TReading Reading;
    uint8_t Range = 1; // the range used, chosen by auto range where on
    double MainBase = 0; // main quantity in base units, before REL
    double Factor = 1; // base units per unit of the range used
};

class TSimMeasurement {
public:
    explicit TSimMeasurement(uint32_t Seed) : FSeed(Seed) { }

    // Fixes the input in base units; nullopt brings back the wandering signal.
    void SetInput(std::optional<double> BaseValue) { FInput = BaseValue; }

    // The plain reading (no Hold, Max/Min, comparison or recording state)
    // of mode m at t ms after power-up.
    TSimMeasured Measure(const TSimMode& m, int64_t t) const;

private:
    double Input(const TSimFunction& f, int64_t t, int channel) const;
    double Noise(int64_t t, int channel) const;

    const uint32_t FSeed;
    std::optional<double> FInput;
};

// A value rounded to the decimals shown, with its decimals/overload byte.
TValueRecord SimValueRecord(double v, uint8_t dot, uint8_t ol, const QByteArray& unit);
float SimRoundTo(double v, uint8_t dot);
