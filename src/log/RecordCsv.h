#pragma once
// Comma-separated export of the record table (RFC 4180, UTF-8): a header,
// one column per field, ISO 8601 local times with milliseconds, numbers
// with "." whatever the locale.
#include "RecordStore.h"

#include <QFile>
#include <QString>

QByteArray CsvHeaderLine();
void AppendCsvLine(QByteArray& out, const TRecordStore& store, const TRecordRow& row);
// Writes the whole table through a QSaveFile.
bool WriteCsvFile(const TRecordStore& store, const QString& fileName);

// A CSV file that grows by one flushed line per row, for logs that run
// unattended: a crash or an unplugged meter loses at most the line being
// written, and the log never has to be held in memory to be kept.
class TRecordCsvLog {
public:
    ~TRecordCsvLog() { Close(); }
    // Creates (or empties) the file and writes the header.
    bool Open(const QString& fileName, QString* error = nullptr);
    // Appends and flushes one line; false when the file could not take it.
    bool Append(const TRecordStore& store, const TRecordRow& row);
    void Close();
    bool IsOpen() const { return FFile.isOpen(); }
    QString FileName() const { return FFile.fileName(); }
    QString ErrorString() const { return FFile.errorString(); }

private:
    QFile FFile;
    QByteArray FLine;
};
