#pragma once
#include <cstdint>

// A view that takes replies routed to it by the protocol engine. Data points
// at the reply-code byte of the frame body; Size is the frame's length field
// (code, payload and the two checksum bytes). The bytes belong to the engine
// and are valid only during the call.
class TReceiver {
public:
    virtual ~TReceiver() = default;
    virtual void Receive(const uint8_t* Data, uint32_t Size) = 0;
};

// What the engine needs of the setting panel: the count notifications.
class TPanelReceiver {
public:
    virtual ~TPanelReceiver() = default;
    virtual void SaveCount(uint16_t Count) = 0; // WM_SAVECOUNT
    virtual void TrendCount(uint16_t Count) = 0; // WM_TRENDCOUNT
};

// Indices of the six receiving views.
enum TDockIndex : int {
    DockLCD = 0,
    DockRecord = 1,
    DockSetting = 2,
    DockChart = 3,
    DockSave = 4,
    DockTrend = 5,
    DockCount = 6
};

// The table of receiving views. Entries may be null (no view there yet).
struct TDockForms {
    TReceiver* Forms[DockCount] = {};
    TPanelReceiver* Panel = nullptr; // the setting panel's side of DockForms[2]
    TReceiver*& operator[](int i) { return Forms[i]; }
    TReceiver* operator[](int i) const { return Forms[i]; }
};
