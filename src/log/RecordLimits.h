#pragma once
// High and low limits of the main reading, and where a row stands against
// them. Limits are in the base unit of the reading (V, A, Ω, Hz, °C ...), so
// a reading shown as 500 mV meets a high limit of 0.4 (V) whatever range the
// meter chose. OL lies beyond a high limit and -OL beyond a low one: the
// meter could not even measure it.
#include "RecordStore.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// A unit text split into its SI prefix and base ("mV" = 0.001 "V"); units
// without a known prefix are their own base.
struct TUnitScale {
    QString Base;
    double Factor = 1;
};
TUnitScale SplitUnit(const QString& Unit);
// The base unit of the quantity a unit measures, its prefix and coupling
// left out: "mVac+dc" and "Vdc" give "V", "kΩ" gives "Ω".
QString QuantityBase(const QString& Unit);

enum class TLimitState { Within, High, Low };

struct TLimits {
    std::optional<double> High;
    std::optional<double> Low;
    bool Any() const { return High || Low; }
    bool operator==(const TLimits&) const = default;
};

// Where a main value stands: Value in the unit Unit ("mV"), or an overload
// ("OL", "-OL") when Overload is set. Rows without a value are within.
TLimitState CheckLimit(const TLimits& Limits, double Value, const QString& Unit);
TLimitState CheckOverload(const TLimits& Limits, bool Negative);
// The same for a row of the record table.
TLimitState CheckRowLimit(const TLimits& Limits, const TRecordStore& Store, const TRecordRow& Row);

// "HIGH", "LOW" or empty: the limit column of the CSV forms.
QString LimitText(TLimitState State);

// The quantities that can have limits, by the base unit of the reading.
struct TQuantity {
    const char* Key; // in the settings file: "V" gives VHigh, VLow
    QString Base; // the base unit as shown ("Ω", "°C")
};
const std::vector<TQuantity>& LimitQuantities();

// Limits per quantity, as the options keep them.
class TLimitSet {
public:
    // The limits of the quantity a unit ("mV", "kΩ") belongs to; none for a
    // unit of no listed quantity.
    TLimits For(const QString& Unit) const;
    TLimits Of(const QString& Key) const { return FByKey.value(Key); }
    void Set(const QString& Key, const TLimits& Limits);
    bool Any() const;
    bool operator==(const TLimitSet&) const = default;

private:
    QMap<QString, TLimits> FByKey;
};
