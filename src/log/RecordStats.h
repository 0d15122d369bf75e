#pragma once
// Statistics of the record log's main value over one run of rows: count,
// extremes with their times, mean, standard deviation and span, for the unit
// in use. Each row costs constant time (Welford's running mean and sum of
// squared deviations, which stay accurate where the naive sums cancel);
// OL/-OL rows and rows without a number are counted apart.
#include "RecordLimits.h" // SplitUnit
#include "RecordStore.h"

#include <QString>

#include <cstdint>
#include <vector>

// Welford's running mean and variance, with the extremes and the X (time)
// where each was first reached.
class TRunningStats {
public:
    void Clear() { *this = TRunningStats(); }
    void Add(double Value, double Time)
    {
        ++FCount;
        const double d = Value - FMean;
        FMean += d / double(FCount);
        FM2 += d * (Value - FMean);
        if (FCount == 1 || Value < FMin) {
            FMin = Value;
            FMinTime = Time;
        }
        if (FCount == 1 || Value > FMax) {
            FMax = Value;
            FMaxTime = Time;
        }
    }
    int64_t Count() const { return FCount; }
    double Mean() const { return FMean; }
    // Sample variance (n - 1); 0 for fewer than two values.
    double Variance() const { return FCount > 1 ? FM2 / double(FCount - 1) : 0.0; }
    double StdDev() const;
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Span() const { return FMax - FMin; }
    double MinTime() const { return FMinTime; }
    double MaxTime() const { return FMaxTime; }

private:
    int64_t FCount = 0;
    double FMean = 0;
    double FM2 = 0;
    double FMin = 0, FMax = 0;
    double FMinTime = 0, FMaxTime = 0;
};


class TRecordStats {
public:
    // The table was emptied: the run starts at its first row.
    void Clear();
    // "Reset": a new run from the next row on; the table stays.
    void Reset(const TRecordStore& Store);
    // Row Index of Store was appended. Constant time.
    void Add(const TRecordStore& Store, int Index);
    // Everything again from the run's first row (after a load).
    void Recompute(const TRecordStore& Store);

    int RunStart() const { return FRunStart; }
    // Numbers, in the unit in use.
    int64_t Count() const { return FValues.Count(); }
    double Min() const { return FValues.Min() / FScale; }
    double Max() const { return FValues.Max() / FScale; }
    double Mean() const { return FValues.Mean() / FScale; }
    double StdDev() const { return FValues.StdDev() / FScale; }
    double Span() const { return FValues.Span() / FScale; }
    double MinTime() const { return FValues.MinTime(); }
    double MaxTime() const { return FValues.MaxTime(); }
    // Rows left out: OL and -OL, and rows whose main value is no number.
    int64_t Overloads() const { return FOverloads; }
    int64_t NonNumeric() const { return FNonNumeric; }
    // The unit of the latest row and the decimals of the latest number.
    QString Unit() const { return FUnit; }
    // The quantity the run covers: its function and whether REL was on
    // (with Unit, e.g. "VDC", REL, "V"). Empty before the first row.
    QString Function() const { return FFunction; }
    bool Rel() const { return FRel; }
    int Decimals() const { return FDecimals; }

private:
    struct TUnitInfo {
        bool Known = false;
        int Base = -1; // index into FBases; -1 for no unit
        double Factor = 1;
    };
    const TUnitInfo& Info(const TRecordStore& Store, uint32_t UnitId);
    bool RelOf(const TRecordStore& Store, uint32_t OtherId);
    void StartRun(int Index);

    int FRunStart = 0;
    TRunningStats FValues; // in base units
    int64_t FOverloads = 0;
    int64_t FNonNumeric = 0;
    int FBase = -1; // base unit of the run
    int64_t FFunctionId = -1; // interned function name of the run
    QString FFunction;
    bool FRel = false;
    QString FUnit;
    double FScale = 1;
    int FDecimals = 0;
    // Per interned unit id, what it means; filled as units appear.
    std::vector<TUnitInfo> FUnits;
    std::vector<QString> FBases;
    // Per interned "Other" text: -1 not looked at yet, else whether it says Rel.
    std::vector<int8_t> FRelOf;
};
