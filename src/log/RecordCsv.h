#pragma once
// Comma-separated export of the record table (RFC 4180, UTF-8): a header,
// one column per field, ISO 8601 local times with milliseconds, numbers
// with "." whatever the locale.
#include "RecordStore.h"

#include "fileio/SafeFile.h"

#include <QString>

// limitColumn: a last column "Limit" with "HIGH", "LOW" or nothing (only
// while limits are set, so the usual file keeps its shape).
QByteArray CsvHeaderLine(bool limitColumn = false);
void AppendCsvLine(QByteArray& out, const TRecordStore& store, const TRecordRow& row, bool limitColumn = false);
// Writes the whole table; a failed save leaves an existing file whole and
// error gets the system's reason.
[[nodiscard]] bool WriteCsvFile(const TRecordStore& store, const QString& fileName, QString* error = nullptr,
    bool limitColumn = false);

// A CSV file that grows by one flushed line per row, for logs that run
// unattended: a crash or an unplugged meter loses at most the line being
// written, and the log never has to be held in memory to be kept.
class TRecordCsvLog {
public:
    ~TRecordCsvLog() { Close(); }
    // Creates (or empties) the file and writes the header.
    [[nodiscard]] bool Open(const QString& fileName, QString* error = nullptr, bool limitColumn = false);
    // Appends one line; false when the file could not take all of it (it
    // then ends with the last complete line and is closed).
    [[nodiscard]] bool Append(const TRecordStore& store, const TRecordRow& row);
    void Close() { FFile.Close(); }
    bool IsOpen() const { return FFile.IsOpen(); }
    QString FileName() const { return FFile.FileName(); }
    QString ErrorString() const { return FFile.ErrorString(); }

private:
    TLineFile FFile;
    QByteArray FLine;
    bool FLimitColumn = false;
};
