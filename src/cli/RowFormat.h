#pragma once
// The lines zr417a-cli writes for rows of the record table: CSV with the
// record log's columns, tab-separated, or one JSON object a line. All three
// write a value the meter could not measure ("OL", "-OL") as that text; JSON
// keeps "main" a number (or null) and says so in "mainStatus".
#include "log/RecordStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class TRowFormat {
public:
    virtual ~TRowFormat() = default;
    // Written once before the first row (may be empty).
    virtual QByteArray Header() const = 0;
    // Zone: what follows the row's time, "+01:00" or "Z", or nothing for a
    // time from the meter's clock, which knows no time zone.
    // Limit: the row's limit column ("HIGH", "LOW" or empty), written only
    // with SetLimitColumn.
    virtual QByteArray Line(const TRecordStore& Store, const TRecordRow& Row, const QByteArray& Zone = {},
        const QString& Limit = {}) const = 0;

    // With limits: a last column "Limit", in JSON a "limit" field.
    void SetLimitColumn(bool on) { FLimitColumn = on; }
    bool LimitColumn() const { return FLimitColumn; }

protected:
    bool FLimitColumn = false;
};

// "csv", "tsv" or "json"; null for anything else.
std::unique_ptr<TRowFormat> MakeRowFormat(const QString& Name);

// ISO 8601 time with milliseconds, and the zone when given.
QByteArray IsoTime(double Ole, const QByteArray& Zone = {});
// The zone of a moment as ISO 8601 writes it: "Z" for UTC, else its offset
// from UTC, "+01:00", "-03:30".
QByteArray IsoZone(const QDateTime& Moment);
