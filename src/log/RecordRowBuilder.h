#pragma once
// Turns live readings into rows of the record table, with the names, scale
// bounds and value cells the record log gives them, for programs that log
// without the record log's window.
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

    // The value cells, units and "Other" of Row for a reading, beside the
    // names and bounds the caller keeps. False for a live reading with a
    // value that is no reading at all.
    static bool FillValues(TRecordStore& Store, const TReading& r, bool Live, TRecordRow& Row);

private:
    bool Fill(const TReading& r, bool Live, TRecordRow& row);
    static void PutValue(TRecordStore& Store, TRecordRow& row, int slot, float value, uint8_t vst);
    static void PutUnit(TRecordStore& Store, TRecordRow& row, int slot, const QByteArray& unit);

    TRecordStore& FStore;
    int FCount = 0;
    // Names and bounds carry over when a reading does not settle them.
    QString FPriMode, FSecMode;
    int FRangeMin = 0, FRangeMax = 0, FPortions = 0;
};
