#pragma once
// What the live chart reads of the record log for its indicator read-out.
// The record log implements it; row numbers are 0-based and correspond one
// to one with the chart's points.
#include <QString>

class TRecordRowSource {
public:
    virtual ~TRecordRowSource() = default;
    virtual int RecordCount() const = 0;
    // The row's AMainValue and AMainUnit texts; false when there is no such row.
    virtual bool MainValueOfRow(int Row, QString& MainValue, QString& MainUnit) const = 0;
};
