#pragma once
// Record files: a header line and one tab-separated line of 16 items per
// row (the 15 fields and the time again as a day count), lines ending CR LF.
// Written as UTF-8 with a byte-order mark so units like "kΩ" survive; read
// as UTF-8 (or UTF-16) after a byte-order mark, else as Windows-1252, which
// is what files without one were written in.
#include "RecordStore.h"

#include <QString>

#include <functional>

// The extension rule: ".xml", ".xls" and ".txt" (any case) are kept,
// anything else gets ".xls" appended.
QString RecordFileName(const QString& chosen);

// The whole file's bytes for a table; decimalPoint is the user's locale's.
QByteArray RecordFileHeader();
void AppendRecordLine(QByteArray& out, const TRecordStore& store, const TRecordRow& row, char decimalPoint);

// Writes through a QSaveFile: a failed save leaves an existing file whole.
bool WriteRecordFile(const TRecordStore& store, const QString& fileName, char decimalPoint);

// Text of a record file as UTF-8, by its byte-order mark (none: Windows-1252).
QByteArray RecordFileTextAsUtf8(const QByteArray& raw);

// Reads the rows of a file in order; each complete row is handed to onRow
// (texts interned into store). Returns false at the first bad line; the rows
// handed over before it stay handed over.
bool ReadRecordFile(const QString& fileName, TRecordStore& store, char decimalPoint,
    const std::function<void(const TRecordRow&)>& onRow);
// The same from bytes already in memory.
bool ParseRecordFile(const QByteArray& raw, TRecordStore& store, char decimalPoint,
    const std::function<void(const TRecordRow&)>& onRow);
