#pragma once
// The one place where a reading becomes a row of the record table: names,
// scale bounds, value cells, units and "Other". The record log's window,
// the saved-readings view and the command-line program all build their rows
// here; what they add (admission, numbering, the chart) is their own.
#include "RecordStore.h"

#include "protocol/Reading.h"

#include <QString>

// "OL", "-OL" or "-----" for an overload code.
QString RecordOverloadText(uint8_t ol);

class TRecordRowBuilder {
public:
    explicit TRecordRowBuilder(TRecordStore& Store)
        : FStore(Store)
    {
    }

    // Fills Row for a live reading taken at Time (days since 1899-12-30).
    // False when the reading holds a value that is no reading at all (the
    // meter is between ranges) or reports a lead error: such readings are
    // not logged.
    bool Build(const TReading& r, double Time, TRecordRow& Row);
    // Fills Row for a reading stored on the meter under Index, dated by its
    // stored time. Every stored reading gives a row: a lead error reads
    // "Lead Error", a value without reading "-----".
    void BuildSaved(const TReading& r, uint16_t Index, TRecordRow& Row);
    // Rows built so far; the next row's number is one more.
    int Count() const { return FCount; }

    // The two steps of Build, for a caller that decides in between whether
    // the row is wanted (and may empty the store meanwhile):
    // Settle takes the reading's names and scale bounds. A function or
    // sub-mode without a name, or a range the scale table does not list,
    // keeps those of the reading before.
    void Settle(const TReading& r);
    const QString& PriMode() const { return FPriMode; }
    int RangeMin() const { return FRangeMin; }
    int RangeMax() const { return FRangeMax; }
    // Fill makes Row (number and time aside) of the reading last settled.
    // False for a live reading with a value that is no reading at all.
    bool Fill(const TReading& r, bool Live, TRecordRow& Row);
    // A live value with this state is logged (a valid value, "OL", "-OL").
    static bool HoldsReading(const TValueRecord& v) { return v.OL() <= Overload::Negative; }
    // The stored time of a saved reading; a date that does not exist gives 0.
    static double SavedTime(const TReading& r);

private:
    bool FillValues(const TReading& r, bool Live, TRecordRow& Row);
    void PutValue(TRecordRow& row, int slot, float value, uint8_t vst);
    void PutUnit(TRecordRow& row, int slot, const QByteArray& unit);

    TRecordStore& FStore;
    int FCount = 0;
    // Names and bounds carry over when a reading does not settle them.
    QString FPriMode, FSecMode;
    int FRangeMin = 0, FRangeMax = 0, FPortions = 0;
};
