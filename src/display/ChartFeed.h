#pragma once
// What the record log tells the live chart: one point for every row it
// logs, an empty chart whenever its table empties, and the scale bounds,
// value format and unit of the reading it plots. The live chart implements
// it; the main window hands it to the live record log.
#include <QString>

#include <cstdint>

class TChartFeed {
public:
    virtual ~TChartFeed() = default;
    // One point: Time in days since 1899-12-30, Marks PointMark bits of the
    // waveform (an overload, the first point after a gap in the readings).
    virtual void AddPoint(double Time, float Value, uint8_t Marks) = 0;
    virtual void ClearPoints() = 0;
    virtual void SetRange(int RangeMin, int RangeMax) = 0;
    // "%.<decimals>f", the format of the value axis.
    virtual void SetYLabelFormat(const QString& Format) = 0;
    virtual void SetAUnit(const QString& Unit) = 0;
};
