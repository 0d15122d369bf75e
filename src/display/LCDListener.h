#pragma once
// What the LCD view tells the setting panel so the panel follows the meter.
// The panel implements it; the LCD calls it only when one is installed.
#include <QString>

#include <cstdint>

class TLCDListener {
public:
    virtual ~TLCDListener() = default;

    // The meter reports a new measure code (also sent when Max/Min ends).
    virtual void ChangeMeasureCode(uint16_t MeasureCode) = 0;
    // The meter reports a new range or Auto state (also sent when Max/Min ends).
    virtual void ChangeRange(uint8_t ARange, bool AAuto) = 0;
    // The meter's REL flag.
    virtual void SetRel(bool v) = 0;
    // True when the panel's active sheet has a REL edit.
    virtual bool HasRelEdit() const = 0;
    // The main display's text when REL switches on, then the meter's
    // reference from each REL reading that carries it; must not send anything.
    virtual void SetRelValue(const QString& v) = 0;
    // The meter's Max/Min flag.
    virtual void SetMaxMin(bool v) = 0;
    // Max/Min started: the "Max Min" sheet becomes the only visible and active one.
    virtual void ShowMaxMinSheet() = 0;
};
