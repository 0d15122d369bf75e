#pragma once
// The lines zr417a-cli writes for rows of the record table: CSV as the
// record log exports it, tab-separated, or one JSON object a line.
#include "log/RecordStore.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TRowFormat {
public:
    virtual ~TRowFormat() = default;
    // Written once before the first row (may be empty).
    virtual QByteArray Header() const = 0;
    virtual QByteArray Line(const TRecordStore& Store, const TRecordRow& Row) const = 0;
};

// "csv", "tsv" or "json"; null for anything else.
std::unique_ptr<TRowFormat> MakeRowFormat(const QString& Name);

// ISO 8601 local time with milliseconds, as in the CSV export.
QByteArray IsoTime(double Ole);
