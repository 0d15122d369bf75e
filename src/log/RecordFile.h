#pragma once
// Record files: a header line and one tab-separated line of 16 items per
// row (the 15 fields and the time again as a day count), lines ending CR LF.
// Written as UTF-8 with a byte-order mark so units like "kΩ" survive; read
// as UTF-8 (or UTF-16) after a byte-order mark, else as Windows-1252, which
// is what files without one were written in.
#include "RecordStore.h"

#include <QIODevice>
#include <QString>

#include <functional>

// The extension rule: ".xml", ".xls" and ".txt" (any case) are kept,
// anything else gets ".xls" appended.
QString RecordFileName(const QString& chosen);

// The whole file's bytes for a table; decimalPoint is the user's locale's.
QByteArray RecordFileHeader();
void AppendRecordLine(QByteArray& out, const TRecordStore& store, const TRecordRow& row, char decimalPoint);

// A failed save leaves an existing file whole; error gets the system's reason.
[[nodiscard]] bool WriteRecordFile(
    const TRecordStore& store, const QString& fileName, char decimalPoint, QString* error = nullptr);

// Reads the rows of a file in order, piece by piece, so memory stays near
// the rows kept; each complete row is handed to onRow (texts interned into
// store). A first line that is no record header fails at once. Returns false
// at the first bad line; the rows handed over before it stay handed over.
bool ReadRecordFile(const QString& fileName, TRecordStore& store, char decimalPoint,
    const std::function<void(const TRecordRow&)>& onRow);
// The same from any device, and from bytes already in memory.
bool ReadRecordStream(QIODevice& in, TRecordStore& store, char decimalPoint,
    const std::function<void(const TRecordRow&)>& onRow);
bool ParseRecordFile(const QByteArray& raw, TRecordStore& store, char decimalPoint,
    const std::function<void(const TRecordRow&)>& onRow);
