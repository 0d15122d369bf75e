#pragma once
// What the LCD view tells the setting panel so the panel follows the meter.
// The panel implements it; the LCD calls it only when one is installed.
#include <QString>

#include <cstdint>

// The meter as the panel follows it, after one reading.
struct TMeterState {
    uint16_t MeasureCode = 0;
    uint8_t Range = 0;
    bool Auto = false;
    bool Rel = false;
    bool MaxMin = false;
    // The REL reference as the display knows it: the meter's own reference
    // from a REL reading that carries it, else the main display's text when
    // REL has just come on; empty when this reading tells nothing of it.
    QString RelValue;
    bool operator==(const TMeterState&) const = default;
};

class TLCDListener {
public:
    virtual ~TLCDListener() = default;
    // After every reading: the listener tells what changed by comparing
    // with the state it had before.
    virtual void FollowMeter(const TMeterState& Now) = 0;
};
